// kavro-host --xlsx run as a program: the report query's rows in a workbook read back by openpyxl
// and compared cell by cell with a plain query over the same tables; the refusals of --pdf.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "host_process.h"
#include "support/xlsx_reader.h"

namespace {

using kavro::host_tests::HostRun;
namespace engine = kavro::engine;

// The ISO text openpyxl gives a date-time of the platform's day count.
QString isoOf(engine::DateTime value) {
    const double day = std::floor(value.days);
    const auto seconds = qint64(std::llround((value.days - day) * 86400));
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(day)), QTime(0, 0))
        .addSecs(seconds)
        .toString(Qt::ISODate);
}

class HostXlsxTest : public ::testing::Test {
  protected:
    HostRun Host(const QString& invoice) {
        return kavro::host_tests::runHost(
            db_, {QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--invoice"),
                  invoice, QStringLiteral("--xlsx"), Xlsx()});
    }
    QString Xlsx() const { return out_.filePath(QStringLiteral("shipping.xlsx")); }

    kavro::test::TestDatabase db_{kavro::test::Content::Demo};
    QTemporaryDir out_;
};

TEST_F(HostXlsxTest, WritesTheReportRowsAsTheTablesHoldThem) {
    kavro::test::TestInvoice invoice;
    invoice.number = "XL-1/2024";
    invoice.departure = engine::DateTime{45359};  // 8 March 2024
    invoice.arrival.reset();                      // a Null date
    kavro::test::TestLine chicken;
    kavro::test::TestLine wings;
    wings.productCode = "10.0202";
    wings.product = "FROZEN CHICKEN WINGS";
    wings.customerDescription = "WINGS A-GRADE";
    wings.netWeight.reset();  // a Null number
    wings.unitValue = 1.98;
    kavro::test::TestLine feet;
    feet.productCode = "0099";  // digits with a leading zero stay text
    feet.product = "FROZEN CHICKEN FEET";
    invoice.containers = {{"MSKU 100001-1", {chicken, wings}}, {"MSKU 100002-2", {feet}}};
    const auto keys = db_.addInvoice(invoice);

    const HostRun run = Host(QStringLiteral("XL-1/2024"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto book = kavro::test::readXlsx(Xlsx());
    ASSERT_EQ(kavro::test::sheetNames(book),
              QStringList({QStringLiteral("Relatório"), QStringLiteral("Sheet2")}));
    const auto& sheet = book[0];

    const QStringList header = {
        "IMPORTER",          "CONSIGNEE",       "MOEDA",       "DESTINATION",
        "PORTOFDESTINATION", "NUMCONTAINER",    "IDCONTAINER", "RAZAOSOCIAL",
        "INVOICE",           "VESSEL",          "ETD",         "ETA",
        "ID_INVOICE",        "DEAD_LINE_DRAFT", "CONTRACT",    "CODE",
        "PRODUCT",           "NETWEIGHT",       "GROSSWEIGHT", "UNITPRICE",
        "SHIPPINGMARKS",     "ID_ORDEM_VENDA",  "ADVANCED",    "TOTAL",
        "CARTONS",           "TOTAL_INVOICE",   "BALLANCED"};
    ASSERT_FALSE(sheet.rows.empty());
    QStringList read;
    for (const auto& cell : sheet.rows[0]) {
        EXPECT_EQ(cell.kind, "s");
        read << cell.text;
    }
    EXPECT_EQ(read, header);
    const auto col = [&](const char* name) { return int(header.indexOf(QLatin1String(name))); };

    const kavro::test::Table expected = db_.select(
        "select con.numero_container, pro.codigo_produto, "
        "       nvl(conp.descricao_cliente, pro.descricao) produto, conp.peso_expedido, "
        "       conp.peso_bruto_expedido, conp.valor, conp.quantidade_expedido, "
        "       i.numero_invoice, i.data_expectativa_saida, i.data_expectativa_chegada "
        "  from kavro_ven.container_produto conp, kavro_ven.container con, "
        "       kavro_ven.produto pro, kavro_ven.invoice i "
        " where con.id_container = conp.id_container "
        "   and pro.sequencial_produto = conp.sequencial_produto "
        "   and i.id_invoice = con.id_invoice and i.id_invoice = :id "
        " order by con.id_container, pro.codigo_produto",
        {{"id", engine::Value(keys.invoice)}});
    ASSERT_EQ(expected.rows.size(), 3u);
    ASSERT_EQ(sheet.rows.size(), expected.rows.size() + 1);
    const auto number = [](const engine::Value& v) {
        return v.isNull() ? 0.0 : v.isInteger() ? double(v.asInteger()) : v.asFloat();
    };
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        const auto& want = expected.rows[i];
        const int row = int(i) + 1;
        const auto text = [&](const char* name, const engine::Value& v) {
            const auto& cell = sheet.at(row, col(name));
            EXPECT_EQ(cell.kind, "s") << name << " row " << row;
            EXPECT_EQ(cell.text.toStdString(), v.asText()) << name << " row " << row;
        };
        const auto numeric = [&](const char* name, double v) {
            const auto& cell = sheet.at(row, col(name));
            EXPECT_EQ(cell.kind, "n") << name << " row " << row;
            EXPECT_NEAR(cell.number, v, 1e-9) << name << " row " << row;
        };
        text("NUMCONTAINER", want[0]);
        text("CODE", want[1]);
        text("PRODUCT", want[2]);
        numeric("NETWEIGHT", number(want[3]));  // Null is written as 0
        numeric("GROSSWEIGHT", number(want[4]));
        numeric("UNITPRICE", number(want[5]) * 1000);
        numeric("CARTONS", number(want[6]));
        text("INVOICE", want[7]);
        const auto& etd = sheet.at(row, col("ETD"));
        EXPECT_EQ(etd.kind, "d");
        EXPECT_EQ(etd.text, isoOf(want[8].asDateTime()));
        ASSERT_TRUE(want[9].isNull());
        EXPECT_EQ(sheet.at(row, col("ETA")).kind, "") << "a Null date is an empty cell";
    }
}

TEST_F(HostXlsxTest, RefusalsExitNonZeroAndKeepTheEarlierFile) {
    QFile earlier(Xlsx());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    struct Case {
        QString invoice;
        const char* message;
    } cases[] = {
        {QStringLiteral("9999/2099"), "Invoice não localizada para Impressão do Relatório!"},
        {QStringLiteral(" "), "Informar o número do Invoice para Impressão do Relatório!"},
    };
    for (const Case& c : cases) {
        const HostRun run = Host(c.invoice);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        QFile file(Xlsx());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("earlier"));
    }
    // A company the user may not see, and a folder that does not exist.
    HostRun run = kavro::host_tests::runHost(
        db_, {QStringLiteral("--company"), QStringLiteral("5"), QStringLiteral("--invoice"),
              QStringLiteral("1001/2024"), QStringLiteral("--xlsx"), Xlsx()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Company 5 is not among")))
        << run.err.toStdString();
    run = kavro::host_tests::runHost(
        db_, {QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--invoice"),
              QStringLiteral("1001/2024"), QStringLiteral("--xlsx"),
              out_.filePath(QStringLiteral("missing/shipping.xlsx"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("does not exist"))) << run.err.toStdString();
}

}  // namespace
