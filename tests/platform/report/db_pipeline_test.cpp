#include <gtest/gtest.h>

#include "platform/core/date_time.h"
#include "platform/core/format_settings.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/engine_fixture.h"
#include "platform/db/query.h"
#include "platform/report/definition/report_error.h"
#include "platform/report/pages/page_list.h"
#include "report_fixture.h"

namespace kavro::platform {
namespace {

// A report whose pipeline reads a real query on the host's connection.
class DBPipelineTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Host().execute(
            "create table kavro.line (id number, container varchar2(20), product varchar2(40), "
            "total number, etd date)");
        Host().execute(
            "insert into kavro.line values (1, 'MSCU 1', 'Wings', 1500.25, "
            "to_date('2026-03-09', 'yyyy-mm-dd'))");
        Host().execute("insert into kavro.line values (2, 'MSCU 1', 'Legs', -2, null)");
        Host().execute("insert into kavro.line values (3, 'MSCU 2', null, 4, null)");
        database_.SetDatabaseName(QStringLiteral("Data_Base"));
        database_.AttachHandle(Host().handle());
        query_.SetDatabaseName(QStringLiteral("Data_Base"));
        query_.SQL().Add(
            QStringLiteral("select container, product, total, etd from kavro.line order by id"));
        source_.SetDataSet(&query_);
        pipeline_ = new TppDBPipeline(&report_);
        pipeline_->SetDataSource(&source_);
        report_.SetDataPipeline(pipeline_);

        auto* group = report_.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("CONTAINER"));
        group->HeaderBand().SetHeight(5);
        Field(group->HeaderBand(), QStringLiteral("CONTAINER"), 0, QString());
        report_.DetailBand().SetHeight(5);
        Field(report_.DetailBand(), QStringLiteral("PRODUCT"), 0, QString());
        Field(report_.DetailBand(), QStringLiteral("TOTAL"), 60, QStringLiteral("#,0.00;(#,0.00)"));
        Field(report_.DetailBand(), QStringLiteral("ETD"), 100, QStringLiteral("dd/mm/yyyy"));
        group->FooterBand().SetHeight(5);
        auto* sum = group->FooterBand().Add<TppDBCalc>(QStringLiteral("ppDBCalc1"));
        sum->SetDataField(QStringLiteral("TOTAL"));
        sum->SetDisplayFormat(QStringLiteral("#,0.00;(#,0.00)"));
        sum->SetResetGroup(group);
        sum->SetBounds(60, 0, 30, 5);
    }

    void Field(TppBand& band, const QString& field, double left, const QString& format) {
        auto* text = band.Add<TppDBText>(QStringLiteral("ppDBText") + field);
        text->SetDataPipeline(pipeline_);
        text->SetDataField(field);
        text->SetDisplayFormat(format);
        text->SetBounds(left, 0, 30, 5);
    }

    ScopedFormatSettings settings_{[] {
        FormatSettings settings;
        settings.DecimalSeparator = u',';
        settings.ThousandSeparator = u'.';
        return settings;
    }()};
    TDatabase database_;
    TQuery query_;
    TDataSource source_;
    TppReport report_;
    TppDBPipeline* pipeline_ = nullptr;
};

TEST_F(DBPipelineTest, RowsOfARealQueryMakeTheSamePagesEachTime) {
    query_.Open();
    report_.Print();
    const QStringList expected = {"MSCU 1", "Wings",    "1.500,25", "09/03/2026", "Legs",
                                  "(2,00)", "1.498,25", "MSCU 2",   "4,00",       "4,00"};
    EXPECT_EQ(report_.Pages()->Texts(1), expected);
    // A second generation goes back to the first row of the open query.
    report_.Print();
    EXPECT_EQ(report_.Pages()->Texts(1), expected);
}

TEST_F(DBPipelineTest, AClosedQueryIsAClearError) {
    pipeline_->setObjectName(QStringLiteral("ppDBPipeline1"));
    try {
        report_.Print();
        ADD_FAILURE() << "no error";
    } catch (const EReportError& e) {
        EXPECT_STREQ(e.what(), "The data set of pipeline ppDBPipeline1 is not open");
    }
}

}  // namespace
}  // namespace kavro::platform
