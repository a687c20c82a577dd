// Navigation of a data set over a source that counts what it is asked for.
#include <gtest/gtest.h>

#include "platform/core/qstring_printer.h"

#include <stdexcept>

#include "platform/db/data_source.h"
#include "platform/db/database_error.h"
#include "platform/db/dataset.h"

namespace kavro::platform {
namespace {

struct SourceLog {
    int fetches = 0;
    int opens = 0;
    int closes = 0;
};

class CountingDataSet : public TDataSet {
  public:
    CountingDataSet(int rows, SourceLog& log) : rows_(rows), log_(log) {
        setObjectName(QStringLiteral("Counting"));
    }
    ~CountingDataSet() override { Close(); }
    bool failOpen = false;

  protected:
    std::vector<Column> OpenCursor() override {
        if (failOpen) {
            throw std::runtime_error("cannot open");
        }
        ++log_.opens;
        next_ = 0;
        return {{QStringLiteral("ID"), TFieldType::Integer},
                {QStringLiteral("Name"), TFieldType::String}};
    }
    bool FetchRow(std::vector<Variant>& row) override {
        ++log_.fetches;
        if (next_ >= rows_) {
            return false;
        }
        ++next_;
        row = {Variant(next_), next_ % 2 ? Variant(QStringLiteral("odd")) : Variant()};
        return true;
    }
    void CloseCursor() noexcept override { ++log_.closes; }

  private:
    int rows_;
    int next_ = 0;
    SourceLog& log_;
};

std::vector<std::int64_t> ReadIds(TDataSet& data) {
    std::vector<std::int64_t> ids;
    for (data.First(); !data.Eof(); data.Next()) {
        ids.push_back(data.FieldByName(QStringLiteral("id")).AsInteger());
    }
    return ids;
}

TEST(DataSet, OpeningReadsOnlyTheFirstRowAndEachNextOneMore) {
    SourceLog log;
    CountingDataSet data(1000, log);
    int afterOpen = 0;
    data.AfterOpen = [&](TDataSet* sender) {
        EXPECT_EQ(sender, &data);
        EXPECT_EQ(sender->Fields(0).AsInteger(), 1);  // the first row is there already
        ++afterOpen;
    };
    data.Open();
    EXPECT_EQ(log.fetches, 1);
    EXPECT_EQ(afterOpen, 1);
    EXPECT_TRUE(data.Bof());
    EXPECT_FALSE(data.Eof());
    data.Next();
    data.Next();
    EXPECT_EQ(log.fetches, 3);
    EXPECT_EQ(data.RecNo(), 3);
    EXPECT_FALSE(data.Bof());
    data.Open();  // already open: nothing happens
    EXPECT_EQ(log.opens, 1);
    EXPECT_EQ(afterOpen, 1);
}

TEST(DataSet, FirstGoesBackOverKeptRowsWithoutReadingAgain) {
    SourceLog log;
    CountingDataSet data(3, log);
    data.Open();
    EXPECT_EQ(ReadIds(data), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(log.fetches, 4);  // three rows and the end
    EXPECT_TRUE(data.Eof());
    EXPECT_EQ(data.Fields(0).AsInteger(), 3);  // Eof stays on the last row
    data.Next();
    EXPECT_EQ(log.fetches, 4);
    EXPECT_EQ(ReadIds(data), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(log.fetches, 4);
    data.First();
    EXPECT_TRUE(data.Bof());
    EXPECT_EQ(data.Fields(1).AsString(), QStringLiteral("odd"));
    data.SetRecNo(2);
    EXPECT_TRUE(data.Fields(1).IsNull());
    EXPECT_THROW(data.SetRecNo(4), EDatabaseError);
}

TEST(DataSet, AnEmptyResultIsAtBothEnds) {
    SourceLog log;
    CountingDataSet data(0, log);
    data.Open();
    EXPECT_TRUE(data.Active());
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_TRUE(data.Eof());
    EXPECT_TRUE(data.Bof());
    EXPECT_EQ(data.RecNo(), 0);
    EXPECT_TRUE(data.FieldByName(QStringLiteral("Name")).IsNull());
    EXPECT_EQ(data.FieldByName(QStringLiteral("ID")).AsInteger(), 0);
    EXPECT_TRUE(ReadIds(data).empty());
}

TEST(DataSet, FieldsByNameWithoutRegardToCase) {
    SourceLog log;
    CountingDataSet data(1, log);
    EXPECT_EQ(data.FindField(QStringLiteral("ID")), nullptr);
    EXPECT_THROW(data.FieldByName(QStringLiteral("ID")), EDatabaseError);  // closed
    data.Open();
    EXPECT_EQ(&data.FieldByName(QStringLiteral("name")), &data.Fields(1));
    EXPECT_EQ(data.Fields(1).Index(), 1);
    EXPECT_EQ(data.FindField(QStringLiteral("nope")), nullptr);
    try {
        data.FieldByName(QStringLiteral("nope"));
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Counting: Field 'nope' not found"));
    }
    TField& field = data.Fields(0);
    EXPECT_TRUE(field.Visible());
    EXPECT_EQ(field.DisplayLabel(), QStringLiteral("ID"));
    field.SetDisplayLabel(QStringLiteral("Código"));
    EXPECT_EQ(field.DisplayName(), QStringLiteral("Código"));
}

TEST(DataSet, CloseReleasesTheSourceOnceAndForgetsFields) {
    SourceLog log;
    {
        CountingDataSet data(5, log);
        data.Open();
        data.Close();
        data.Close();
        EXPECT_EQ(log.closes, 1);
        EXPECT_EQ(data.FieldCount(), 0);
        EXPECT_TRUE(data.Eof());
        EXPECT_THROW(data.Next(), EDatabaseError);
        data.Open();
    }
    EXPECT_EQ(log.closes, 2);  // freed while open
}

TEST(DataSet, AFailedOpenLeavesItClosed) {
    SourceLog log;
    CountingDataSet data(5, log);
    data.failOpen = true;
    EXPECT_THROW(data.Open(), std::runtime_error);
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(data.FieldCount(), 0);
    EXPECT_EQ(log.closes, 0);
}

TEST(DataSource, ForgetsAFreedDataSet) {
    SourceLog log;
    TDataSource source;
    int changes = 0;
    QObject::connect(&source, &TDataSource::DataSetChanged, [&] { ++changes; });
    {
        CountingDataSet data(1, log);
        source.SetDataSet(&data);
        EXPECT_EQ(source.DataSet(), &data);
    }
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace kavro::platform
