// The Shipping Details report written headless to PDF and read back: the header's invoice data
// and totals, each container's header, lines and sums, the grand sums, the page footer, and the
// outcomes that stop a run. Expected figures come from plain SQL over the fixture's tables.
#include <QApplication>
#include <QChildEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include "plugin/headless_pdf.h"
#include "session/U_Datamodule_Library.h"
#include "shipping_test_support.h"
#include "support/both_drivers.h"

namespace kavro::reports::test {
namespace {

using plugin::TPdfOutcome;
using plugin::WriteShippingDetailsPdf;

// Sums of one container (or of the invoice) computed from the product lines themselves.
struct Sums {
    // Sum of the shipped cartons (quantidade_expedido) over the lines; a line with none shipped is
    // NULL in SQL and adds nothing.
    double cartons = 0;
    double net = 0;
    double gross = 0;
    // Sum of the lines' valor times 1000, the scale the report prints its unit price column in; a
    // valor of 1.98 prints as 1,980.00.
    double unitPrice = 0;
    // Sum of each line's price times its weight or cartons, rounded to cents per line before
    // adding, so it can differ by cents from rounding the overall sum.
    double total = 0;
};

// On both drivers: the report a server database gives is the one an embedded database gives.
class ShippingPdfTest : public ShippingTest, public ::testing::WithParamInterface<Driver> {
  protected:
    // The driver parameter goes to the fixture's constructor, so every TEST_P below runs once per
    // driver that KAVRO_ON_BOTH_DRIVERS instantiates.
    ShippingPdfTest() : ShippingTest(GetParam()) {}
    // Sums per container of an invoice, in container order.
    std::vector<Sums> ContainerSums(std::int64_t invoice) {
        // The inner join drops containers with no product lines, and ordering by id_container
        // gives the order the containers are compared in. The last column prices a line by shipped
        // weight when tipo_unidade is 'P'. Otherwise it uses shipped cartons, falling back to the
        // ordered quantidade when none were shipped.
        const auto rows = db().query(
            "select c.id_container, sum(cp.quantidade_expedido), sum(cp.peso_expedido), "
            "sum(cp.peso_bruto_expedido), sum(cp.valor) * 1000, "
            "sum(round(case when cp.tipo_unidade = 'P' then cp.peso_expedido "
            "               when cp.quantidade_expedido is not null then cp.quantidade_expedido "
            "               else cp.quantidade end * cp.valor, 2)) "
            "  from kavro_ven.container c, kavro_ven.container_produto cp "
            " where cp.id_container = c.id_container and c.id_invoice = :invoice "
            " group by c.id_container order by c.id_container",
            {{"invoice", engine::Value(invoice)}});
        std::vector<Sums> sums;
        // SQL sum yields NULL when every value is NULL, so NULL counts as 0. An integer result is
        // widened to double so all five columns compare the same way.
        const auto number = [](const engine::Value& v) {
            return v.isNull() ? 0.0 : v.isInteger() ? double(v.asInteger()) : v.asFloat();
        };
        for (const auto& row : rows) {
            // Columns 1 to 5 line up with the Sums fields in declaration order; column 0, the
            // container id, only groups and orders the rows.
            sums.push_back(
                {number(row[1]), number(row[2]), number(row[3]), number(row[4]), number(row[5])});
        }
        return sums;
    }
    // Only movements flagged adiantamento = 1 count as advances. An invoice without any makes
    // sum() NULL, which becomes 0.0, so the balance then equals the total.
    double Advances(std::int64_t invoice) {
        const engine::Value v = db().scalar(
            "select sum(valor) from kavro_fin.movimento_contrato_cambio "
            " where id_invoice = :invoice and adiantamento = 1",
            {{"invoice", engine::Value(invoice)}});
        return v.isNull() ? 0.0 : v.asFloat();
    }
    // Adds every field, the unit price included, because the report's grand total line adds that
    // column too.
    static Sums Total(const std::vector<Sums>& containers) {
        Sums all;
        for (const Sums& s : containers) {
            all.cartons += s.cartons;
            all.net += s.net;
            all.gross += s.gross;
            all.unitPrice += s.unitPrice;
            all.total += s.total;
        }
        return all;
    }
    // Decimals per column are 2, 3, 3, 2, 2 for cartons, net, gross, unit price and total. That is
    // the order Figures returns from a footer line, so the two lists compare directly.
    static QStringList Printed(const Sums& s) {
        return {Shown(s.cartons, 2), Shown(s.net, 3), Shown(s.gross, 3), Shown(s.unitPrice, 2),
                Shown(s.total, 2)};
    }

    // EXPECT rather than ASSERT lets the test go on to read whatever file exists. Pages are joined
    // with form feeds, so a single search can span pages while page breaks remain visible.
    QString Write(const TestInvoice& invoice) {
        const plugin::TPdfResult result = WriteShippingDetailsPdf(
            invoice.company, QString::fromStdString(invoice.number), PdfPath());
        EXPECT_EQ(result.outcome, TPdfOutcome::Written) << result.message.toStdString();
        const QStringList pages = PdfPages(PdfPath());
        return pages.join(QLatin1Char('\f'));
    }
};

// The pattern is not anchored, so it matches anywhere in the text unless it carries its own ^ or
// $. It is compiled anew on every call.
bool Matches(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).hasMatch();
}

TEST_P(ShippingPdfTest, PageHeaderShowsTheInvoiceAndItsTotals) {
    const TestInvoice invoice = TwoContainerInvoice();
    const auto keys = db().addInvoice(invoice);
    const QString text = Write(invoice);
    const QString company = QString::fromStdString(
        db().scalar("select razao_social from kavro_fis.empresa where codigo_empresa = 1")
            .asText());

    EXPECT_TRUE(text.contains(QStringLiteral("Shipping Details")));
    EXPECT_TRUE(text.contains(company)) << text.toStdString();
    // Values are regular expressions, hence the escaped dots. Each one must follow its label after
    // at least one whitespace character, so a value printed under a different label fails.
    const std::pair<const char*, const char*> fields[] = {
        {"Invoice:", "SD-77/2024"},
        {"Contract:", "CT-2024/0999 TEST FOODS"},
        {"Destination:", "Japão"},
        {"Importer:", "Nippon Foods Trading Co\\., Ltd\\."},
        {"Port of Destination:", "Yokohama"},
        {"Consignee:", "Mitsuwa Shoji K\\.K\\."},
        {"Vessel:", "MSC ANNA"},
        {"Shipping Marks:", "NFT / YOKOHAMA"},
        {"ETD:", "08/03/2024"},
        {"ETA:", "22/04/2024"},
    };
    for (const auto& [label, value] : fields) {
        EXPECT_TRUE(Matches(
            text, QString::fromUtf8(label) + QStringLiteral("\\s+") + QString::fromUtf8(value)))
            << label << " " << value << "\n"
            << text.toStdString();
    }
    // The draft deadline has no display format: the library's short date format.
    EXPECT_TRUE(Matches(text, QStringLiteral("Dead Line Draft:\\s+04/03/2024")));

    const std::vector<Sums> containers = ContainerSums(keys.invoice);
    const double total = Total(containers).total;
    const double advanced = Advances(keys.invoice);
    // The fixture's advance must be nonzero, or the Balanced check below could pass with a report
    // that ignores advances.
    ASSERT_DOUBLE_EQ(advanced, 12345.67);
    const QString totals = LineWith(text, QStringLiteral("Total ("));
    // The line holding "Total (" must show the sum of every container's rounded line totals.
    // Shown's output is escaped because it contains dots and may contain parentheses.
    EXPECT_TRUE(Matches(totals, QStringLiteral("Total \\(\\s*US\\$\\s*\\) :\\s+") +
                                    QRegularExpression::escape(Shown(total, 2))))
        << totals.toStdString();
    const QString balance = LineWith(text, QStringLiteral("Advanced:"));
    // Balanced must equal the total minus the advances, printed on the same line right after
    // Advanced.
    EXPECT_TRUE(Matches(balance, QStringLiteral("Advanced:\\s+") +
                                     QRegularExpression::escape(Shown(advanced, 2)) +
                                     QStringLiteral("\\s+Balanced:\\s+") +
                                     QRegularExpression::escape(Shown(total - advanced, 2))))
        << balance.toStdString();
}

TEST_P(ShippingPdfTest, ContainersHaveTheirHeadersLinesAndOwnSums) {
    const TestInvoice invoice = TwoContainerInvoice();
    const auto keys = db().addInvoice(invoice);
    const QString text = Write(invoice);
    const std::vector<Sums> sums = ContainerSums(keys.invoice);
    ASSERT_EQ(sums.size(), 2u);

    // One pass over all lines gathers the footers and the container headers in the order they are
    // printed. That order must match the id order ContainerSums uses.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<QStringList> footers;
    QStringList containerNumbers;
    for (const QString& line : lines) {
        if (line.contains(QStringLiteral("Total Container"))) {
            footers << Figures(line);
        }
        // Anchoring at the line start with only whitespace before it keeps "Total Container"
        // footers from counting as headers.
        if (Matches(line, QStringLiteral("^\\s*Container\\s+MSKU"))) {
            containerNumbers << line.simplified();
        }
    }
    EXPECT_EQ(containerNumbers, (QStringList{QStringLiteral("Container MSKU 100001-1"),
                                             QStringLiteral("Container MSKU 100002-2")}));
    // ASSERT, because indexing footers[1] below would be out of range with fewer than two.
    ASSERT_EQ(footers.size(), 2);
    // The second container has a line without shipped cartons: its cartons add nothing.
    EXPECT_EQ(footers[0], Printed(sums[0]));
    EXPECT_EQ(footers[1], Printed(sums[1]));
    // The grand total line must equal the field-by-field sum of both containers.
    EXPECT_EQ(Figures(LineWith(text, QStringLiteral("Total Geral"))), Printed(Total(sums)));

    // Column titles under each container, and a detail line with its formats.
    EXPECT_EQ(text.count(QRegularExpression(
                  QStringLiteral("Code\\s+Product\\s+Cartons\\s+Net Weight\\s+Gross Weight\\s+"
                                 "Unit Price\\s+Total"))),
              2);
    // The detail line is found by the product text and must also carry its code 10.0202.
    const QString wings = LineWith(text, QStringLiteral("WINGS A-GRADE"));
    EXPECT_TRUE(wings.contains(QStringLiteral("10.0202")));
    // mid(1) drops the first figure the line yields, leaving the five column figures. Unit price
    // 1,980.00 means a valor of 1.98, and the total 18,770.40 is 9,480 net × 1.98. So this line is
    // priced by weight, not by its 790 cartons.
    EXPECT_EQ(Figures(wings).mid(1),
              (QStringList{QStringLiteral("790.00"), QStringLiteral("9,480.000"),
                           QStringLiteral("10,120.400"), QStringLiteral("1,980.00"),
                           QStringLiteral("18,770.40")}));
}

TEST_P(ShippingPdfTest, OneLineContainerIsStillFootedAndNegativesArePrintedInParentheses) {
    TestInvoice invoice = TwoContainerInvoice();
    invoice.number = "SD-NEG/2024";
    // The only line has a negative value. Its unit price column is -1234.5 × 1000 and its total is
    // -1,234.50, both of which must print in parentheses.
    const TestLine refund = Line("99.0001", "PRICE ADJUSTMENT", 1, 1, 0, 0, -1234.5);
    // Replacing both containers with one container of one line tests that a one-line container
    // still gets its footer.
    invoice.containers = {TestContainer{"TGHU 555000-1", {refund}}};
    // Clearing the advances makes Advanced print 0.00.
    invoice.advances = {};
    const auto keys = db().addInvoice(invoice);
    const QString text = Write(invoice);

    const QString footer = LineWith(text, QStringLiteral("Total Container"));
    EXPECT_EQ(Figures(footer), Printed(ContainerSums(keys.invoice)[0]));
    EXPECT_TRUE(footer.contains(QStringLiteral("(1,234.50)"))) << footer.toStdString();
    EXPECT_TRUE(footer.contains(QStringLiteral("(1,234,500.00)"))) << footer.toStdString();
    // No figure may print a minus sign.
    EXPECT_FALSE(text.contains(QStringLiteral("-1,234"))) << text.toStdString();
    // No advance payments: Advanced is zero and Balanced equals the invoice total.
    EXPECT_TRUE(
        Matches(text, QStringLiteral("Advanced:\\s+0\\.00\\s+Balanced:\\s+\\(1,234\\.50\\)")))
        << text.toStdString();
}

TEST_P(ShippingPdfTest, EveryPageShowsTheTotalPageCountAndTheFooter) {
    TestInvoice invoice = TwoContainerInvoice();
    invoice.number = "SD-LONG/2024";
    TestContainer big{"MSKU 300000-3", {}};
    // 130 default lines in one container are expected to span at least three pages. Each line gets
    // a distinct code so every line can be counted once across pages.
    for (int i = 0; i < 130; ++i) {
        TestLine line;
        // Codes run 20.0000 to 20.0129, zero-padded to four digits, so each matches the
        // \b20\.\d{4}\b count below exactly once.
        line.productCode = QStringLiteral("20.%1").arg(i, 4, 10, QLatin1Char('0')).toStdString();
        line.product = "CUT " + std::to_string(i);
        big.lines.push_back(line);
    }
    invoice.containers = {big};
    db().addInvoice(invoice);
    const plugin::TPdfResult result =
        WriteShippingDetailsPdf(1, QStringLiteral("SD-LONG/2024"), PdfPath());
    ASSERT_EQ(result.outcome, TPdfOutcome::Written) << result.message.toStdString();

    const QStringList pages = PdfPages(PdfPath());
    // At least three pages are needed so that there are middle pages whose header and footer
    // repeat.
    ASSERT_GE(pages.size(), 3);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString user = QString::fromStdString(db().user());
    for (const QString& page : pages) {
        // Each page must show the total page count, not its own page number. The \b keeps a count
        // of 3 from matching a printed 30.
        EXPECT_TRUE(Matches(page, QStringLiteral("Pag\\.:\\s*%1\\b").arg(pages.size())))
            << page.toStdString();
        EXPECT_TRUE(Matches(page, QStringLiteral("Emissão:\\s+%1 \\d\\d:\\d\\d").arg(today)));
        EXPECT_TRUE(page.contains(QStringLiteral("Kavro - Sistemas Corporativos")));
        EXPECT_TRUE(page.contains(QStringLiteral("Usuário: ") + user)) << page.toStdString();
        // Every page repeats the invoice's header.
        EXPECT_TRUE(Matches(page, QStringLiteral("Invoice:\\s+SD-LONG/2024")));
    }
    // The literal NomeUsuario must not appear on any page, only the session user's name.
    EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("NomeUsuario")));
    // One container over three pages: one header, one footer, every line once.
    const QString text = pages.join(QLatin1Char('\n'));
    // A container split across pages still gets exactly one footer.
    EXPECT_EQ(text.count(QStringLiteral("Total Container")), 1);
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\b20\\.\\d{4}\\b"))), 130);
    // The expected grand totals are 130 times one default line: 10 cartons, 100 net, 110 gross,
    // unit price 1,000.00 and total 10.00.
    EXPECT_EQ(Figures(LineWith(text, QStringLiteral("Total Geral"))),
              (QStringList{QStringLiteral("1,300.00"), QStringLiteral("13,000.000"),
                           QStringLiteral("14,300.000"), QStringLiteral("130,000.00"),
                           QStringLiteral("1,300.00")}));
}

// A word of a PDF page with its box in points, as poppler's pdftotext reads it.
struct PdfWord {
    // Pages are counted from 1; a word matched before any <page tag would keep 0.
    int page = 0;
    // In points, with y growing downward, as pdftotext -bbox writes xMin, yMin, xMax and yMax.
    QRectF box;
    QString text;
};

// Runs pdftotext -bbox with output to standard output, waiting up to 60 seconds. On failure it
// records a non-fatal failure and returns no words, which the caller's ASSERT_FALSE then stops on.
std::vector<PdfWord> PdfWords(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << path.toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression kPageOrWord(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    // Matches come in document order, so each <page tag raises the page number of the words that
    // follow it.
    for (auto it = kPageOrWord.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Capture 0 starts with "<page" only for the first alternative; every other match is a
        // word with five captures.
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({page, QRectF(from, to), m.captured(5)});
    }
    return words;
}

// Every word must end inside the right margin, and no two words on one page may overlap. Overlong
// values must therefore be clipped, not wrapped over or past their neighbours.
TEST_P(ShippingPdfTest, OverLongValuesStayInTheirBoxesAndPrintOverNothing) {
    TestInvoice invoice = TwoContainerInvoice();
    invoice.number = "SD-WIDE/2024";
    invoice.importer =
        "IMPORTADORA E EXPORTADORA DE ALIMENTOS CONGELADOS DO EXTREMO ORIENTE "
        "LIMITADA";
    invoice.consignee = "CONSIGNATARIA GERAL DE CARGAS REFRIGERADAS E CONGELADAS DE YOKOHAMA";
    invoice.port = "PORTO INTERNACIONAL DE CONTEINERES REFRIGERADOS YOKOHAMA";
    invoice.vessel = "MSC MEDITERRANEAN SHIPPING COMPANY GRAND VESSEL ANNA";
    invoice.shippingMarks = std::string(
        "NFT / YOKOHAMA / LOT 2024-03 / FROZEN CHICKEN / KEEP FROZEN AT -18 C / PRODUCT OF BRAZIL "
        "/ HALAL / NET WEIGHT AS PER PACKING LIST / MADE FOR NIPPON FOODS TRADING CO");
    invoice.containers[0].lines[1].customerDescription =
        "WINGS A-GRADE MID JOINT AND DRUMETTE MIXED IQF PACKED IN POLYETHYLENE BAGS OF 2 KG";
    db().addInvoice(invoice);
    const plugin::TPdfResult result =
        WriteShippingDetailsPdf(1, QString::fromStdString(invoice.number), PdfPath());
    ASSERT_EQ(result.outcome, TPdfOutcome::Written) << result.message.toStdString();

    const std::vector<PdfWord> words = PdfWords(PdfPath());
    ASSERT_FALSE(words.empty());
    // A4 is 595.5 points wide; the right margin is 6.35 mm (18 points).
    constexpr double kRightEdge = 595.5 - 18.0;
    // Boxes that only touch, or overlap by less than half a point in either direction, are not
    // counted as printing over each other.
    constexpr double kTolerance = 0.5;
    // Every pair of words is compared once (j > i). Words on different pages are skipped, since
    // their coordinates share one page space.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const PdfWord& a = words[i];
        EXPECT_LE(a.box.right(), kRightEdge + kTolerance) << a.text.toStdString();
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord& b = words[j];
            if (a.page != b.page) {
                continue;
            }
            // An empty intersection has zero width and height, so disjoint words pass.
            const QRectF both = a.box.intersected(b.box);
            EXPECT_FALSE(both.width() > kTolerance && both.height() > kTolerance)
                << a.text.toStdString() << " prints over " << b.text.toStdString();
        }
    }
    // The long values show their starts, cut to their boxes.
    const QString text = PdfPages(PdfPath()).join(QLatin1Char('\n'));
    // The start of each long value must print and its tail must be cut off; checking both shows
    // the field was clipped, not dropped.
    EXPECT_TRUE(text.contains(QStringLiteral("IMPORTADORA E EXPORTADORA")));
    EXPECT_FALSE(text.contains(QStringLiteral("EXTREMO ORIENTE LIMITADA")));
    EXPECT_TRUE(text.contains(QStringLiteral("WINGS A-GRADE MID JOINT"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("BAGS OF 2 KG")));
    EXPECT_TRUE(text.contains(QStringLiteral("NFT / YOKOHAMA / LOT")));
    EXPECT_FALSE(text.contains(QStringLiteral("NIPPON FOODS TRADING CO")));
}

// With no country, port, importer or consignee, the report must still be written with both
// containers. The fields stay blank rather than the run failing.
TEST_P(ShippingPdfTest, MissingPartiesLeaveTheirFieldsEmpty) {
    TestInvoice invoice = TwoContainerInvoice();
    invoice.number = "SD-SPOT/2024";
    invoice.country = std::nullopt;
    invoice.port = std::nullopt;
    invoice.importer = std::nullopt;
    invoice.consignee = std::nullopt;
    db().addInvoice(invoice);
    const QString text = Write(invoice);
    // Nothing may stand between "Importer:" and "Port of Destination:", and nothing may follow
    // that label on the line.
    EXPECT_TRUE(Matches(LineWith(text, QStringLiteral("Importer:")),
                        QStringLiteral("Importer:\\s+Port of Destination:\\s*$")))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Total Container")), 2);
}

// One refused run: title names the generated test, company and invoice are the request, and
// message is text the result's message must contain.
struct OutcomeCase {
    // Used as the test name suffix by the instantiation's name generator, so it must be a valid
    // identifier and distinct across cases.
    const char* title;
    int company;
    QString invoice;
    TPdfOutcome outcome;
    const char* message;
};

class ShippingPdfOutcomeTest : public ShippingTest,
                               public ::testing::WithParamInterface<OutcomeCase> {};

// Every refused case must leave a pre-existing file at the target path byte for byte. It must also
// leave no other file, hidden ones included, in the output directory.
TEST_P(ShippingPdfOutcomeTest, RunStopsWithItsMessageAndWritesNothing) {
    // AddRefusedInvoices supplies the other invoices the cases name, such as SD-OTHER/2024 and
    // SD-EMPTY/2024.
    db().addInvoice(TwoContainerInvoice());  // SD-77/2024 of company 1
    AddRefusedInvoices(db());

    // An earlier document at the path stays as it was.
    QFile earlier(PdfPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    const OutcomeCase& c = GetParam();
    const plugin::TPdfResult result = WriteShippingDetailsPdf(c.company, c.invoice, PdfPath());
    EXPECT_EQ(result.outcome, c.outcome) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.message)))
        << result.message.toStdString();
    QFile after(PdfPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("earlier"));
    // Exactly one entry, the earlier file, so the run left behind no temporary or partial file.
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The "Spaces" case shows the number is not trimmed: " SD-77/2024 " finds nothing although
// SD-77/2024 exists. The "Quotes" case must find no invoice rather than matching any. Companies 5
// and 42 are refused with the company number in the message, whether or not the company exists.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ShippingPdfOutcomeTest,
    ::testing::Values(OutcomeCase{"Blank", 1, QStringLiteral("   "), TPdfOutcome::NoInvoiceNumber,
                                  "Informar o número do Invoice"},
                      OutcomeCase{"Empty", 1, QString(), TPdfOutcome::NoInvoiceNumber,
                                  "Informar o número do Invoice"},
                      OutcomeCase{"Unknown", 1, QStringLiteral("9999/2099"),
                                  TPdfOutcome::InvoiceNotFound, "Invoice não localizada"},
                      OutcomeCase{"OtherCompanys", 1, QStringLiteral("SD-OTHER/2024"),
                                  TPdfOutcome::InvoiceNotFound, "Invoice não localizada"},
                      OutcomeCase{"Quotes", 1, QStringLiteral("1' or '1'='1"),
                                  TPdfOutcome::InvoiceNotFound, "Invoice não localizada"},
                      OutcomeCase{"Spaces", 1, QStringLiteral(" SD-77/2024 "),
                                  TPdfOutcome::InvoiceNotFound, "Invoice não localizada"},
                      // Blank means characters up to U+0020: control characters are blank, a
                      // no-break space is a character of the number.
                      OutcomeCase{"ControlCharacters", 1, QStringLiteral("\t\r\n "),
                                  TPdfOutcome::NoInvoiceNumber, "Informar o número do Invoice"},
                      OutcomeCase{"NoBreakSpace", 1, QString(QChar(0x00A0)),
                                  TPdfOutcome::InvoiceNotFound, "Invoice não localizada"},
                      OutcomeCase{"Long", 1, QString(200, QLatin1Char('9')),
                                  TPdfOutcome::InvoiceNotFound, "Invoice não localizada"},
                      OutcomeCase{"NoContainers", 1, QStringLiteral("SD-EMPTY/2024"),
                                  TPdfOutcome::NoData, "Não há dados"},
                      OutcomeCase{"CompanyNotSeen", 5, QStringLiteral("SD-77/2024"),
                                  TPdfOutcome::CompanyNotAllowed, "Company 5"},
                      OutcomeCase{"NoSuchCompany", 42, QStringLiteral("SD-77/2024"),
                                  TPdfOutcome::CompanyNotAllowed, "Company 42"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.title; });

// Sees every event the application delivers while it lives and notes every widget that did not
// exist when it started: a widget made meanwhile is in QApplication::allWidgets() while it lives,
// its parent is told of it (ChildAdded), and it gets events of its own.
class NewWidgetWatch : public QObject {
  public:
    // Widgets alive now are recorded before the filter goes in, so only widgets that appear
    // afterwards are noted.
    NewWidgetWatch() {
        for (QWidget* widget : QApplication::allWidgets()) {
            before_.insert(widget);
        }
        qApp->installEventFilter(this);
    }
    // The filter is removed when the watch dies, so it never sees events after the test's scope
    // ends.
    ~NewWidgetWatch() override { qApp->removeEventFilter(this); }

    int Events() const { return events_; }
    QStringList NewWidgets() const { return newWidgets_; }

  protected:
    // Every event counts. On each one, the watched object, any child just added and every widget
    // then alive are checked. A widget made and destroyed between events is still caught if it
    // received or caused at least one. Returning false lets every event go on to its target
    // unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        ++events_;
        Note(watched);
        if (event->type() == QEvent::ChildAdded) {
            Note(static_cast<QChildEvent*>(event)->child());
        }
        for (QWidget* widget : QApplication::allWidgets()) {
            Note(widget);
        }
        return false;
    }

  private:
    // noted_ keeps each new widget to one entry however many events it shows up in. The entry is
    // its class name and object name.
    void Note(QObject* object) {
        if (object != nullptr && object->isWidgetType() && !before_.contains(object) &&
            !noted_.contains(object)) {
            noted_.insert(object);
            newWidgets_ << QString::fromLatin1(object->metaObject()->className()) + u' ' +
                               object->objectName();
        }
    }

    QSet<QObject*> before_;
    QSet<QObject*> noted_;
    int events_ = 0;
    QStringList newWidgets_;
};

// The pictures a PDF embeds, in the order pdfimages lists them, as they are stored in the file.
std::vector<QImage> PdfImages(const QString& pdf) {
    // The temporary directory and its PNG files go away when the function returns, so every image
    // is loaded into memory first.
    QTemporaryDir dir;
    QProcess process;
    process.start(QStringLiteral("pdfimages"),
                  {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("image"))});
    // As with pdftotext, a failed or timed-out run records a non-fatal failure with pdfimages'
    // error output and yields no images.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdfimages failed on " << pdf.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    std::vector<QImage> images;
    const QDir folder(dir.path());
    for (const QString& name :
         folder.entryList({QStringLiteral("image-*.png")}, QDir::Files, QDir::Name)) {
        // Converted to RGB32 to match the format the logos are compared in, so MeanDifference
        // reads both alike.
        images.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
    }
    return images;
}

// The mean difference of two pictures of the same size, over every channel of every pixel, on the
// scale 0 to 255. The PDF device may store a picture compressed with loss, so the embedded logo
// is told apart from another by how near it is, not by equality.
double MeanDifference(const QImage& a, const QImage& b) {
    // Q_ASSERT checks the sizes only in debug builds; callers ASSERT_EQ the sizes first.
    Q_ASSERT(a.size() == b.size());
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Dividing by three channels times the pixel count gives an average per channel. Two pictures
    // off by 3 levels in every channel score 3.0.
    return sum / (3.0 * a.width() * a.height());
}

// A document carries the logo of the company whose invoice it is, whatever company the session
// is on; a company without a readable logo prints none, and the run does not fail for it.
TEST_P(ShippingPdfTest, DocumentCarriesTheLogoOfTheInvoicesCompany) {
    // The session is on company 1 while documents are written for companies 2, 1, 3 and 4. Company
    // 2 runs first, so a logo taken from the session's company would show as the wrong picture.
    session::DataModule_Library->SetEmpresa(1);
    ASSERT_FALSE(DemoLogo(1).isNull());
    ASSERT_FALSE(DemoLogo(2).isNull());
    // The two demo logos must differ, or the nearer-than-the-other check below could not tell them
    // apart.
    ASSERT_NE(DemoLogo(1).convertToFormat(QImage::Format_RGB32),
              DemoLogo(2).convertToFormat(QImage::Format_RGB32));
    struct Case {
        int company;
        bool hasLogo;  // 3 has a Null logo, 4 stores bytes that are not a bitmap
    };
    for (const Case& c : {Case{2, true}, Case{1, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.company);
        const TestInvoice invoice = InvoiceOfCompany(c.company);
        db().addInvoice(invoice);
        // A separate file per company, so one case's pictures are never read as another's.
        const QString path = PdfPath(QStringLiteral("company%1.pdf").arg(c.company));
        const plugin::TPdfResult result =
            WriteShippingDetailsPdf(c.company, QString::fromStdString(invoice.number), path);
        ASSERT_EQ(result.outcome, TPdfOutcome::Written) << result.message.toStdString();
        const std::vector<QImage> images = PdfImages(path);
        // Companies without a readable logo must still produce a document, with no picture
        // embedded at all.
        if (!c.hasLogo) {
            EXPECT_TRUE(images.empty());
            continue;
        }
        ASSERT_FALSE(images.empty());
        const QImage expected = DemoLogo(c.company).convertToFormat(QImage::Format_RGB32);
        const QImage other = DemoLogo(c.company == 1 ? 2 : 1).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(other.size(), expected.size());
        for (const QImage& image : images) {
            ASSERT_EQ(image.size(), expected.size());
            // Compression leaves a few levels of noise; the demo's two logos differ by about 80.
            const double own = MeanDifference(image, expected);
            EXPECT_LT(own, 16.0) << "the embedded picture is not the company's logo";
            // The own logo must be at least four times nearer than the other company's. An own
            // difference of 5 against 80 passes; 25 would already fail the check above.
            EXPECT_LT(own * 4, MeanDifference(image, other));
        }
    }
}

TEST_P(ShippingPdfTest, ExportMakesNoWidget) {
    db().addInvoice(TwoContainerInvoice());
    // Made after the invoice is added, so widgets made during setup count as pre-existing and only
    // the export itself is watched.
    NewWidgetWatch watch;
    const plugin::TPdfResult result =
        WriteShippingDetailsPdf(1, QStringLiteral("SD-77/2024"), PdfPath());
    ASSERT_EQ(result.outcome, TPdfOutcome::Written) << result.message.toStdString();
    // The watch was there during the run (making the request's queries and report tells their
    // owner), and no widget came or went.
    EXPECT_GT(watch.Events(), 0);
    EXPECT_TRUE(watch.NewWidgets().isEmpty()) << watch.NewWidgets().join(u',').toStdString();
}

TEST_P(ShippingPdfTest, WriteReplacesAnEarlierFileWhole) {
    const TestInvoice invoice = TwoContainerInvoice();
    db().addInvoice(invoice);
    QFile earlier(PdfPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    const plugin::TPdfResult result =
        WriteShippingDetailsPdf(1, QStringLiteral("SD-77/2024"), PdfPath());
    ASSERT_EQ(result.outcome, TPdfOutcome::Written) << result.message.toStdString();
    QFile after(PdfPath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The file must start with the PDF signature, not keep the earlier "earlier" bytes ahead of
    // it.
    EXPECT_TRUE(after.read(5).startsWith("%PDF-"));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("report.pdf")});
}

TEST_P(ShippingPdfTest, UnwritablePlacesFailWithAMessage) {
    db().addInvoice(TwoContainerInvoice());
    // A path in a directory that does not exist, the output directory itself and an empty path
    // must each give Failed with a non-empty message.
    for (const QString& path :
         {out_.filePath(QStringLiteral("missing/report.pdf")), out_.path(), QString()}) {
        const plugin::TPdfResult result =
            WriteShippingDetailsPdf(1, QStringLiteral("SD-77/2024"), path);
        EXPECT_EQ(result.outcome, TPdfOutcome::Failed) << path.toStdString();
        EXPECT_FALSE(result.message.isEmpty());
    }
}

TEST_P(ShippingPdfTest, DatabaseFailureComesBackAsAFailureWithTheDatabasesMessage) {
    db().addInvoice(TwoContainerInvoice());
    // Dropping the advances table makes the run's query fail on either driver. Both must report
    // Oracle's ORA-00942 in the message, write no file and leave script().Boxes() empty.
    db().execute("drop table kavro_fin.movimento_contrato_cambio");
    const plugin::TPdfResult result =
        WriteShippingDetailsPdf(1, QStringLiteral("SD-77/2024"), PdfPath());
    EXPECT_EQ(result.outcome, TPdfOutcome::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("ORA-00942")))
        << result.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PdfPath()));
    EXPECT_TRUE(script().Boxes().empty());
}

// Instantiates every ShippingPdfTest case once per driver.
KAVRO_ON_BOTH_DRIVERS(ShippingPdfTest);

}  // namespace
}  // namespace kavro::reports::test
