// Case "report": what the report kit costs. A report of the Shipping Details shape (page header
// with the invoice's fields, a group per container with its header and sums, detail lines, a
// summary and a page footer with the date and "Pag.: N") runs over 5,000 rows held in memory and
// is written to a PDF file. The floor is the time of drawing the same texts and lines straight
// onto a QPdfWriter, without the band engine, in the same run. A second report of 1,000 pages
// shows the memory its kept display list takes.
#include <sys/resource.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench_case.h"
#include "drawing_floor.h"
#include "platform/report/definition/graphics.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"
#include "platform/report/pages/page_list.h"
#include "timing.h"

namespace kavro::bench {
namespace {

using namespace kavro::platform;

constexpr int kRows = 5000;
constexpr int kRowsPerContainer = 25;
constexpr int kRuns = kMinRatioRounds;
constexpr int kMemoryPages = 1000;

const QStringList kFields = {
    "RAZAOSOCIAL", "INVOICE",       "CONTRACT",  "IMPORTER",    "CONSIGNEE",    "DESTINATION",
    "VESSEL",      "TOTAL_INVOICE", "ETD",       "IDCONTAINER", "NUMCONTAINER", "CODE",
    "PRODUCT",     "CARTONS",       "NETWEIGHT", "GROSSWEIGHT", "UNITPRICE",    "TOTAL"};

struct Shape {
    TppReport report;
    TppRowsPipeline* pipeline = new TppRowsPipeline(&report);

    TppLabel* Label(TppBand& band, const QString& caption, double left, double top, double width,
                    double size, bool bold = false,
                    TppAlignment alignment = TppAlignment::taLeftJustify) {
        auto* label = band.Add<TppLabel>(QStringLiteral("ppLabel%1").arg(++names));
        label->SetCaption(caption);
        label->SetBounds(left, top, width, 3.44);
        label->SetFont({QStringLiteral("Arial"), size, bold});
        label->SetAlignment(alignment);
        return label;
    }
    TppDBText* Field(TppBand& band, const QString& field, double left, double top, double width,
                     double size, const QString& format = {},
                     TppAlignment alignment = TppAlignment::taLeftJustify, bool bold = false) {
        auto* text = band.Add<TppDBText>(QStringLiteral("ppDBText%1").arg(++names));
        text->SetDataPipeline(pipeline);
        text->SetDataField(field);
        text->SetDisplayFormat(format);
        text->SetBounds(left, top, width, 3.44);
        text->SetFont({QStringLiteral("Arial"), size, bold});
        text->SetAlignment(alignment);
        return text;
    }
    void Sum(TppBand& band, const QString& field, double left, const QString& format,
             TppGroup* reset) {
        auto* calc = band.Add<TppDBCalc>(QStringLiteral("ppDBCalc%1").arg(++names));
        calc->SetDataPipeline(pipeline);
        calc->SetDataField(field);
        calc->SetDisplayFormat(format);
        calc->SetResetGroup(reset);
        calc->SetBounds(left, 0.529, 19, 4.233);
        calc->SetFont({QStringLiteral("Arial"), 8, true});
        calc->SetAlignment(TppAlignment::taRightJustify);
    }
    void Line(TppBand& band, double top, double width) {
        band.Add<TppLine>(QStringLiteral("ppLine%1").arg(++names))->SetBounds(0, top, width, 0.265);
    }

    Shape() {
        const QString money = QStringLiteral("#,0.00;(#,0.00)");
        const QString weight = QStringLiteral("#,0.000;(#,0.000)");
        pipeline->SetFields(kFields);
        report.SetDataPipeline(pipeline);

        TppBand& header = report.HeaderBand();
        header.SetHeight(55.033);
        Label(header, QStringLiteral("Shipping Details"), 124.619, 9.525, 66.675, 16, true,
              TppAlignment::taRightJustify)
            ->SetAutoSize(true);
        Line(header, 16.404, 198.173);
        Field(header, QStringLiteral("RAZAOSOCIAL"), 19.05, 18.785, 140.494, 10);
        const struct {
            const char* caption;
            const char* field;
            double left;
            double top;
        } pairs[] = {{"Invoice:", "INVOICE", 8.202, 24.342},
                     {"Contract:", "CONTRACT", 8.202, 28.84},
                     {"Destination:", "DESTINATION", 103.452, 28.84},
                     {"Importer:", "IMPORTER", 8.202, 33.073},
                     {"Consignee:", "CONSIGNEE", 7.144, 37.306},
                     {"Vessel:", "VESSEL", 118.534, 37.306},
                     {"Total (US$) :", "TOTAL_INVOICE", 5.027, 46.038},
                     {"ETD:", "ETD", 103.188, 50.271}};
        for (const auto& pair : pairs) {
            Label(header, QString::fromLatin1(pair.caption), pair.left, pair.top, 14, 8, false,
                  TppAlignment::taRightJustify);
            Field(header, QString::fromLatin1(pair.field), pair.left + 15, pair.top, 70, 8,
                  QString::fromLatin1(pair.field) == u"TOTAL_INVOICE" ? money
                  : QString::fromLatin1(pair.field) == u"ETD"         ? QStringLiteral("dd/mm/yyyy")
                                                                      : QString());
        }
        Line(header, 54.504, 197.379);

        TppGroup* group =
            report.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("IDCONTAINER"));
        TppBand& groupHeader = group->HeaderBand();
        groupHeader.SetHeight(12.435);
        Label(groupHeader, QStringLiteral("Container"), 2.381, 1.588, 15.875, 9, true);
        Field(groupHeader, QStringLiteral("NUMCONTAINER"), 19.05, 1.588, 155.84, 9);
        const struct {
            const char* caption;
            double left;
        } titles[] = {{"Code", 5.821},         {"Product", 23.283},       {"Cartons", 91.546},
                      {"Net Weight", 109.802}, {"Gross Weight", 129.117}, {"Unit Price", 155.046},
                      {"Total", 182.298}};
        for (const auto& title : titles) {
            Label(groupHeader, QString::fromLatin1(title.caption), title.left, 8.202, 15, 8, true);
        }
        Line(groupHeader, 12.171, 197.379);

        TppBand& detail = report.DetailBand();
        detail.SetHeight(4.233);
        Field(detail, QStringLiteral("CODE"), 1.058, 0, 19.579, 8, {},
              TppAlignment::taRightJustify);
        Field(detail, QStringLiteral("PRODUCT"), 23.283, 0, 66.146, 8);
        Field(detail, QStringLiteral("CARTONS"), 91.546, 0, 15.081, 8, money,
              TppAlignment::taRightJustify);
        Field(detail, QStringLiteral("NETWEIGHT"), 109.273, 0, 18.521, 8, weight,
              TppAlignment::taRightJustify);
        Field(detail, QStringLiteral("GROSSWEIGHT"), 130.175, 0, 22.225, 8, weight,
              TppAlignment::taRightJustify);
        Field(detail, QStringLiteral("UNITPRICE"), 154.517, 0, 21.167, 8, money,
              TppAlignment::taRightJustify);
        Field(detail, QStringLiteral("TOTAL"), 177.007, 0, 19.579, 8, money,
              TppAlignment::taRightJustify);

        for (TppBand* band : {&group->FooterBand(), &report.SummaryBand()}) {
            const bool perContainer = band == &group->FooterBand();
            band->SetHeight(perContainer ? 6.085 : 7.144);
            Line(*band, 0, 198.173);
            Label(*band,
                  perContainer ? QStringLiteral("Total Container") : QStringLiteral("Total Geral"),
                  2.381, 0.529, 24.342, 8, true);
            TppGroup* reset = perContainer ? group : nullptr;
            Sum(*band, QStringLiteral("CARTONS"), 91.546, money, reset);
            Sum(*band, QStringLiteral("NETWEIGHT"), 109.273, weight, reset);
            Sum(*band, QStringLiteral("GROSSWEIGHT"), 130.175, weight, reset);
            Sum(*band, QStringLiteral("UNITPRICE"), 154.517, money, reset);
            Sum(*band, QStringLiteral("TOTAL"), 177.271, money, reset);
        }

        TppBand& footer = report.FooterBand();
        footer.SetHeight(5.821);
        Line(footer, 0, 203.2);
        Label(footer, QStringLiteral("Emissão:"), 130.969, 0, 14.552, 10)->SetAutoSize(true);
        auto* when = footer.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable2"));
        when->SetBounds(147.373, 0, 32.131, 4.022);
        Label(footer, QStringLiteral("Pag.:"), 185.738, 0, 8.202, 10)->SetAutoSize(true);
        auto* pages = footer.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable3"));
        pages->SetVarType(TppVarType::vtPageCount);
        pages->SetBounds(195.527, 0, 1.852, 4.233);
        auto* brand =
            Label(footer, QStringLiteral("Kavro - Sistemas Corporativos"), 0, 0.529, 54.24, 9);
        brand->SetFont({QStringLiteral("Verdana"), 9});
        Label(footer, QStringLiteral("Usuário: BENCH"), 85.725, 0.529, 20.638, 9);
    }

    void AddRows(int count) {
        pipeline->Clear();
        for (int i = 0; i < count; ++i) {
            const int container = i / kRowsPerContainer;
            pipeline->AddRow(
                {Variant("BRIVANTA ALIMENTOS S.A."), Variant("EXP-2026/0042"),
                 Variant("CONTRACT 778 - FROZEN CHICKEN"), Variant("AL SAFI TRADING LLC"),
                 Variant("AL SAFI TRADING LLC"), Variant("UNITED ARAB EMIRATES"),
                 Variant("MSC ANNA"), Variant(1234567.89), Variant::FromDateTime(46100),
                 Variant(container), Variant(QStringLiteral("MSCU %1-0").arg(container)),
                 Variant(QStringLiteral("10.%1").arg(i % 997)),
                 Variant(QStringLiteral("FROZEN WHOLE CHICKEN %1 KG").arg(1 + i % 3)),
                 Variant(1000.0 + i % 50), Variant(24000.5 + i), Variant(25100.25 + i),
                 Variant(1850.0 + i % 7), Variant(i % 11 == 0 ? -150.5 : 44400.0 + i)});
        }
    }

    int names = 0;
};

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void Run() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::unique_ptr<QApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char arg0[] = "kavro-bench";
        static char* argv[] = {arg0, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    const QString reportFile = dir.filePath(QStringLiteral("report.pdf"));
    const QString floorFile = dir.filePath(QStringLiteral("floor.pdf"));

    Shape shape;
    shape.AddRows(kRows);
    shape.report.SetDeviceType(kDevicePdfFile);
    shape.report.SetTextFileName(reportFile);
    // The floor draws the pages of a first run; the report and the floor then run in turn.
    shape.report.Print();
    const auto pages = shape.report.Pages();
    const std::vector<FloorPage> floor = FloorOf(*pages);
    const InterleavedTimes times =
        interleavedRuns(kRuns, {timedSide([&] { shape.report.Print(); }),
                                timedSide([&] { DrawFloor(floor, *pages, floorFile); })});
    const double reportUs = times.medianOf(0);
    const double floorUs = times.medianOf(1);

    const double seconds = reportUs / 1e6;
    printFigure("rows", kRows, "rows", 0);
    printFigure("pages", pages->Count(), "pages", 0);
    printFigure("report_ms", reportUs / 1000, "ms", 1);
    printFigure("floor_ms", floorUs / 1000, "ms", 1);
    printFigure("rows_per_second", kRows / seconds, "rows/s", 0);
    printFigure("pages_per_second", pages->Count() / seconds, "pages/s", 1);
    printFigure("pdf_kb_per_page", QFileInfo(reportFile).size() / 1024.0 / pages->Count(), "KB", 2);
    printFigure("report_vs_floor_ratio", times.medianRatio({0}, {1}), "x", 2);

    // Memory: a report of about 1,000 pages kept on screen.
    const int rowsPerPage = kRows / pages->Count() + 1;
    shape.AddRows(rowsPerPage * kMemoryPages);
    shape.report.SetDeviceType(kDeviceScreen);
    shape.report.Print();
    const auto big = shape.report.Pages();
    printFigure("memory_report_pages", big->Count(), "pages", 0);
    printFigure("display_list_mb", big->MemoryBytes() / 1024.0 / 1024.0, "MB", 1);
    printFigure("peak_rss_mb", PeakRssMb(), "MB", 1);
}

const CaseRegistration registration{{"report",
                                     "Shipping Details shape over 5,000 rows to PDF against "
                                     "drawing the same items straight, and the display list's "
                                     "memory for 1,000 pages",
                                     Run}};

}  // namespace
}  // namespace kavro::bench
