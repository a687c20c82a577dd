#include <gtest/gtest.h>
#include <sqlite3.h>

#include "connection_impl.h"  // the raw handle, to count the steps SQLite takes
#include "host_database_fixture.h"
#include "platform/core/date_time.h"
#include "platform/core/qstring_printer.h"
#include "platform/core/settings_helpers.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

namespace kavro::platform {
namespace {

using test::ErrorOf;

// Items with one row of every column type; row 3 has Nulls.
class QueryTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Host().execute(
            "create table kavro.item (id number, name varchar2(40), price number, "
            "created date, qty integer, photo blob)");
        Insert(1, "Café", 1.5, EncodeDate(2024, 3, 5) + EncodeTime(13, 7, 9, 0), 10,
               engine::Bytes{0x42, 0x4d, 0x00, 0xff});
        Insert(2, "Tea", 2.25, EncodeDate(2023, 12, 31), 20, engine::Bytes{0x01});
        Host().execute("insert into kavro.item (id) values (3)");
        database_.setObjectName(QStringLiteral("Database1"));
        database_.SetDatabaseName(QStringLiteral("Data_Base"));
        database_.AttachHandle(Host().handle());
        query_.setObjectName(QStringLiteral("Q_Item"));
        query_.SetDatabaseName(QStringLiteral("data_base"));
    }

    void Insert(int id, const char* name, double price, TDateTime created, int qty,
                engine::Bytes photo) {
        Host().execute(
            "insert into kavro.item (id, name, price, created, qty, photo) "
            "values (:id, :name, :price, :created, :qty, :photo)",
            {{"id", id},
             {"name", name},
             {"price", price},
             {"created", engine::DateTime{created}},
             {"qty", qty},
             {"photo", std::move(photo)}});
    }

    std::int64_t Count(const char* where) {
        TQuery count;
        count.SetDatabaseName(QStringLiteral("Data_Base"));
        count.SQL().Add(QStringLiteral("select count(*) n from kavro.item where %1")
                            .arg(QString::fromUtf8(where)));
        count.Open();
        return count.Fields(0).AsInteger();
    }

    ScopedFormatSettings settings_{test::Brazilian()};
    TDatabase database_;
    TQuery query_;
};

TEST_F(QueryTest, FieldsCarryTheColumnTypesAndFormattedText) {
    query_.SQL().Add(QStringLiteral("select id, name, price, created, qty, photo,"));
    query_.SQL().Add(QStringLiteral("       name \"Quoted Name\""));
    query_.SQL().Add(QStringLiteral("  from kavro.item order by id"));
    query_.Open();
    ASSERT_EQ(query_.FieldCount(), 7);
    const TFieldType types[] = {TFieldType::Float,    TFieldType::String,  TFieldType::Float,
                                TFieldType::DateTime, TFieldType::Integer, TFieldType::Blob,
                                TFieldType::String};
    const char* names[] = {"ID", "NAME", "PRICE", "CREATED", "QTY", "PHOTO", "Quoted Name"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(query_.Fields(i).DataType(), types[i]) << i;
        EXPECT_EQ(query_.Fields(i).FieldName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(query_.Fields(i).Index(), i);
    }

    EXPECT_EQ(query_.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("Café"));
    EXPECT_EQ(query_.FieldByName(QStringLiteral("price")).AsFloat(), 1.5);
    EXPECT_EQ(query_.FieldByName(QStringLiteral("price")).DisplayText(), QStringLiteral("1,5"));
    EXPECT_EQ(query_.FieldByName(QStringLiteral("created")).AsDateTime(),
              EncodeDate(2024, 3, 5) + EncodeTime(13, 7, 9, 0));
    EXPECT_EQ(query_.FieldByName(QStringLiteral("created")).DisplayText(),
              QStringLiteral("05/03/2024 13:07:09"));
    EXPECT_EQ(query_.FieldByName(QStringLiteral("qty")).AsInteger(), 10);
    EXPECT_EQ(query_.FieldByName(QStringLiteral("photo")).AsBytes(),
              QByteArray("\x42\x4d\x00\xff", 4));
    EXPECT_EQ(query_.FieldByName(QStringLiteral("photo")).DisplayText(), QStringLiteral("(BLOB)"));
    EXPECT_EQ(query_.FieldByName(QStringLiteral("Quoted Name")).AsVariant(), Variant("Café"));

    query_.Next();
    query_.Next();
    for (int i = 1; i < 7; ++i) {
        EXPECT_TRUE(query_.Fields(i).IsNull()) << i;
    }
    EXPECT_EQ(query_.FieldByName(QStringLiteral("qty")).AsInteger(), 0);
    EXPECT_EQ(query_.FieldByName(QStringLiteral("price")).AsFloat(), 0.0);
    EXPECT_EQ(query_.FieldByName(QStringLiteral("name")).AsString(), QString());
}

TEST_F(QueryTest, FirstNextEofAndBackToFirst) {
    query_.SQL().Add(QStringLiteral("select id from kavro.item order by id desc"));
    query_.Open();
    std::vector<std::int64_t> ids;
    for (int pass = 0; pass < 2; ++pass) {
        query_.First();
        EXPECT_TRUE(query_.Bof());
        while (!query_.Eof()) {
            ids.push_back(query_.Fields(0).AsInteger());
            query_.Next();
        }
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 2, 1, 3, 2, 1}));
    EXPECT_FALSE(query_.IsEmpty());

    query_.SQL().SetString(0, QStringLiteral("select id from kavro.item where id > 99"));
    EXPECT_FALSE(query_.Active());  // changing the statement closed it
    query_.Open();
    EXPECT_TRUE(query_.IsEmpty());
    EXPECT_TRUE(query_.Eof());
}

TEST_F(QueryTest, TypedParametersByName) {
    query_.SQL().Add(
        QStringLiteral("select id from kavro.item where price > :Price and qty >= :QTY"));
    query_.SQL().Add(QStringLiteral(" and created < :when and name <> :name and id = :1"));
    ASSERT_EQ(query_.Params().Count(), 5);
    EXPECT_EQ(query_.Params()[0].Name(), QStringLiteral("Price"));
    query_.ParamByName(QStringLiteral("price")).SetAsFloat(1.25);
    query_.ParamByName(QStringLiteral("qty")).SetAsInteger(10);
    query_.ParamByName(QStringLiteral("WHEN")).SetAsDateTime(EncodeDate(2024, 3, 6));
    query_.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("Tea"));
    query_.ParamByName(QStringLiteral("1")).SetAsString(QStringLiteral("1"));
    EXPECT_EQ(query_.ParamByName(QStringLiteral("qty")).DataType(), TFieldType::Integer);
    query_.Open();
    ASSERT_FALSE(query_.IsEmpty());
    EXPECT_EQ(query_.Fields(0).AsInteger(), 1);
    query_.Next();
    EXPECT_TRUE(query_.Eof());

    // Reopening with another value gives that value's rows.
    query_.Close();
    query_.ParamByName(QStringLiteral("when")).SetAsDateTime(EncodeDate(2024, 3, 5));
    query_.Open();
    EXPECT_TRUE(query_.IsEmpty());
}

TEST_F(QueryTest, EmptyTextAndClearedParametersAreNull) {
    query_.SQL().Add(
        QStringLiteral("insert into kavro.item (id, name, price) values (:id, :name, :price)"));
    query_.ParamByName(QStringLiteral("id")).SetAsInteger(10);
    query_.ParamByName(QStringLiteral("name")).SetAsString(QString());
    query_.ParamByName(QStringLiteral("price")).SetAsFloat(5);
    query_.ParamByName(QStringLiteral("price")).Clear();
    EXPECT_TRUE(query_.ParamByName(QStringLiteral("price")).IsNull());
    query_.ExecSQL();
    EXPECT_EQ(query_.RowsAffected(), 1);
    EXPECT_EQ(Count("id = 10 and name is null and price is null"), 1);
}

TEST_F(QueryTest, ChangingTheStatementKeepsValuesOfParametersThatStay) {
    query_.SQL().Add(QStringLiteral("select id from kavro.item where id = :id"));
    query_.ParamByName(QStringLiteral("id")).SetAsFloat(2);
    // One change (the whole text replaced) keeps the values of names that stay.
    query_.SQL().SetText(
        QStringLiteral("select name from kavro.item\nwhere id = :ID and name <> :other"));
    EXPECT_EQ(query_.Params().Count(), 2);
    EXPECT_EQ(query_.ParamByName(QStringLiteral("id")).Name(), QStringLiteral("ID"));
    EXPECT_EQ(query_.ParamByName(QStringLiteral("id")).AsFloat(), 2.0);
    EXPECT_FALSE(query_.ParamByName(QStringLiteral("other")).Bound());
    // An unbound parameter stops the statement before it runs.
    EXPECT_EQ(ErrorOf([&] { query_.Open(); }),
              QStringLiteral("Q_Item: No value for parameter 'other'"));
    EXPECT_FALSE(query_.Active());
    query_.ParamByName(QStringLiteral("other")).SetAsString(QStringLiteral("x"));
    query_.Open();
    EXPECT_EQ(query_.Fields(0).AsString(), QStringLiteral("Tea"));
}

TEST_F(QueryTest, ErrorsAreClear) {
    EXPECT_EQ(ErrorOf([&] { query_.ParamByName(QStringLiteral("nope")); }),
              QStringLiteral("Q_Item: Parameter 'nope' not found"));

    query_.SQL().Add(QStringLiteral("select * from kavro.no_such_table"));
    try {
        query_.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.ErrorCode(), 942);
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ORA-00942"))) << e.what();
    }
    EXPECT_FALSE(query_.Active());
    EXPECT_EQ(database_.DataSetCount(), 0);

    query_.SQL().SetText(QStringLiteral("select id from kavro.item"));
    query_.Open();
    EXPECT_EQ(ErrorOf([&] { query_.FieldByName(QStringLiteral("NOPE")); }),
              QStringLiteral("Q_Item: Field 'NOPE' not found"));
    EXPECT_EQ(query_.FindField(QStringLiteral("nope")), nullptr);
    EXPECT_THROW(query_.ExecSQL(), EDatabaseError);  // open: run nothing
}

TEST_F(QueryTest, OpenRefusesAStatementWithoutRowsBeforeRunningIt) {
    query_.SQL().Add(QStringLiteral("delete kavro.item where id = 1"));
    const QString error = ErrorOf([&] { query_.Open(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Q_Item: The statement returns no rows")))
        << error.toStdString();
    EXPECT_FALSE(query_.Active());
    EXPECT_EQ(Count("id = 1"), 1);
    query_.ExecSQL();
    EXPECT_EQ(query_.RowsAffected(), 1);
    EXPECT_EQ(Count("id = 1"), 0);
}

TEST_F(QueryTest, AfterOpenSeesTheFirstRow) {
    std::vector<QString> seen;
    query_.AfterOpen = [&](TDataSet* sender) {
        seen.push_back(sender->FieldByName(QStringLiteral("name")).AsString());
    };
    query_.SQL().Add(QStringLiteral("select name from kavro.item order by id"));
    query_.Open();
    query_.Close();
    query_.Open();
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Café"), QStringLiteral("Café")}));
}

// Counts the virtual machine steps SQLite runs on the host connection, to tell a read of one row
// from a read of the whole table without timing anything.
class StepCounter {
  public:
    explicit StepCounter(sqlite3* db) : db_(db) { sqlite3_progress_handler(db_, 1, &Tick, this); }
    ~StepCounter() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    long long Take() { return std::exchange(steps_, 0); }

  private:
    static int Tick(void* self) {
        ++static_cast<StepCounter*>(self)->steps_;
        return 0;
    }
    sqlite3* db_;
    long long steps_ = 0;
};

TEST_F(QueryTest, RowsAreReadOnDemand) {
    Host().execute("create table kavro.digit (d number)");
    for (int d = 0; d < 10; ++d) {
        Host().execute("insert into kavro.digit (d) values (:d)", {{"d", d}});
    }
    Host().execute(
        "insert into kavro.item (id) select 100 + a.d * 1000 + b.d * 100 + c.d * 10 + e.d "
        "from kavro.digit a, kavro.digit b, kavro.digit c, kavro.digit e");
    query_.SQL().Add(QStringLiteral("select id from kavro.item where id >= 100"));

    query_.Open();  // once first, so preparing and the schema's loading are not counted
    query_.Close();
    StepCounter counter(Host().impl().db());
    query_.Open();
    const long long openSteps = counter.Take();
    std::int64_t rows = 0;
    for (query_.First(); !query_.Eof(); query_.Next()) {
        ++rows;
    }
    const long long allSteps = counter.Take();
    EXPECT_EQ(rows, 10000);
    EXPECT_LT(openSteps * 100, allSteps)
        << openSteps << " steps to open, " << allSteps << " to read";

    // Going back to the first row reads nothing again.
    query_.First();
    EXPECT_EQ(query_.Fields(0).AsInteger(), 100);
    EXPECT_EQ(counter.Take(), 0);
}

TEST_F(QueryTest, AQueryFreedWhileOpenReleasesItsCursor) {
    {
        TQuery reader;
        reader.SetDatabaseName(QStringLiteral("Data_Base"));
        reader.SQL().Add(QStringLiteral("select id from kavro.item"));
        reader.Open();
        EXPECT_EQ(database_.DataSetCount(), 1);
    }
    EXPECT_EQ(database_.DataSetCount(), 0);
    // SQLite refuses to drop a table that an unfinished statement still reads.
    EXPECT_NO_THROW(Host().execute("drop table kavro.item"));
}

}  // namespace
}  // namespace kavro::platform
