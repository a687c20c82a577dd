#include "reports/shipping_details_layout.h"

#include <span>

#include "platform/report/definition/band.h"
#include "platform/report/definition/graphics.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"

namespace kavro::reports {

using namespace kavro::platform;

namespace {

constexpr const char* kMoney = "#,0.00;(#,0.00)";
constexpr const char* kWeight = "#,0.000;(#,0.000)";
constexpr const char* kDate = "dd/mm/yyyy";

enum class Kind { Label, AutoLabel, Field, GroupSum, ReportSum, Line, Image, PrintTime, PageCount };

constexpr TppAlignment L = TppAlignment::taLeftJustify;
constexpr TppAlignment R = TppAlignment::taRightJustify;

// One element as the layout places it: millimetres from the band's top left corner, font in
// points. `text` is a label's caption or a field's name.
struct Element {
    Kind kind;
    const char* name;
    const char* text;
    double left, top, width, height;
    double size = 0;
    bool bold = false;
    TppAlignment alignment = L;
    const char* format = nullptr;
    const char* font = "Arial";
};

// clang-format off
constexpr Element kPageHeader[] = {
    {Kind::Image,     "ppImage1",    nullptr,             1.323,   0.265,  38.1,    15.346},
    {Kind::AutoLabel, "ppLabel1",    "Shipping Details",  124.619, 9.525,  66.675,  6.085, 16, true, R},
    {Kind::Line,      "ppLine4",     nullptr,             0.794,   16.404, 198.173, 2.381},
    {Kind::Field,     "ppDBText31",  "RAZAOSOCIAL",       19.05,   18.785, 140.494, 3.969, 10},
    {Kind::Label,     "ppLabel14",   "Invoice:",          8.202,   24.342, 14.023,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText13",  "INVOICE",           23.019,  24.342, 77.788,  3.44, 8},
    {Kind::Label,     "ppLabel17",   "Contract:",         8.202,   28.84,  14.023,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText3",   "CONTRACT",          23.019,  28.84,  78.052,  3.44, 8},
    {Kind::Label,     "ppLabel52",   "Destination:",      103.452, 28.84,  26.194,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText40",  "DESTINATION",       130.44,  28.84,  64.823,  3.44, 8},
    {Kind::Label,     "ppLabel24",   "Importer:",         8.202,   33.073, 14.023,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText14",  "IMPORTER",          23.019,  33.073, 78.052,  3.44, 8},
    {Kind::Label,     "ppLabel53",   "Port of Destination:", 103.452, 33.073, 26.194, 3.44, 8, false, R},
    {Kind::Field,     "ppDBText41",  "PORTOFDESTINATION", 130.44,  33.073, 64.823,  3.44, 8},
    {Kind::Label,     "ppLabel5",    "Consignee:",        7.144,   37.306, 15.081,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText2",   "CONSIGNEE",         23.019,  37.306, 78.052,  3.44, 8},
    {Kind::Label,     "ppLabel49",   "Vessel:",           118.534, 37.306, 11.113,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText42",  "VESSEL",            130.44,  37.306, 64.029,  3.44, 8},
    {Kind::Label,     "ppLabel19",   "Dead Line Draft:",  1.323,   41.804, 20.902,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText5",   "DEAD_LINE_DRAFT",   23.019,  41.804, 32.279,  3.44, 8},
    {Kind::Label,     "ppLabel45",   "Total (",           5.027,   46.038, 8.202,   3.44, 8},
    {Kind::Field,     "ppDBText38",  "MOEDA",             13.494,  46.038, 5.821,   3.44, 8},
    {Kind::Label,     "ppLabel47",   ") :",               19.579,  46.038, 2.646,   3.44, 8},
    {Kind::Field,     "ppDBText36",  "TOTAL_INVOICE",     23.019,  46.038, 34.66,   3.44, 8, false, L, kMoney},
    {Kind::Label,     "ppLabel18",   "Shipping Marks:",   108.744, 46.038, 20.902,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText4",   "SHIPPINGMARKS",     130.44,  46.038, 63.5,    3.44, 8},
    {Kind::Label,     "ppLabel46",   "Advanced:",         7.673,   50.271, 14.552,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText37",  "ADVANCED",          23.019,  50.271, 34.925,  3.44, 8, false, L, kMoney},
    {Kind::Label,     "ppLabel48",   "Balanced:",         60.59,   50.271, 13.494,  3.44, 8, false, R},
    {Kind::Field,     "ppDBText39",  "BALLANCED",         75.142,  50.271, 25.4,    3.44, 8, false, L, kMoney},
    {Kind::Label,     "ppLabel50",   "ETD:",              103.188, 50.271, 7.408,   3.44, 8, false, R},
    {Kind::Field,     "ppDBText43",  "ETD",               115.359, 50.271, 19.315,  3.44, 8, false, L, kDate},
    {Kind::Label,     "ppLabel51",   "ETA:",              146.05,  50.271, 7.144,   3.44, 8, false, R},
    {Kind::Field,     "ppDBText44",  "ETA",               153.988, 50.271, 19.315,  3.44, 8, false, L, kDate},
    {Kind::Line,      "ppLine5",     nullptr,             0,       54.504, 197.379, 0.265},
};

constexpr Element kContainerHeader[] = {
    {Kind::Label, "ppLabel11", "Container",    2.381,   1.588, 15.875, 3.969, 9, true},
    {Kind::Field, "ppDBText1", "NUMCONTAINER", 19.05,   1.588, 155.84, 3.969, 9},
    {Kind::Label, "ppLabel6",  "Code",         5.821,   8.202, 14.817, 4.233, 8, true, R},
    {Kind::Label, "ppLabel10", "Product",      23.283,  8.202, 16.14,  4.233, 8, true},
    {Kind::Label, "ppLabel7",  "Cartons",      91.546,  8.202, 15.081, 4.233, 8, true, R},
    {Kind::Label, "ppLabel12", "Net Weight",   109.802, 8.202, 17.992, 4.233, 8, true, R},
    {Kind::Label, "ppLabel8",  "Gross Weight", 129.117, 8.202, 23.283, 4.233, 8, true, R},
    {Kind::Label, "ppLabel9",  "Unit Price",   155.046, 8.202, 20.638, 4.233, 8, true, R},
    {Kind::Label, "ppLabel15", "Total",        182.298, 8.202, 14.817, 4.233, 8, true, R},
    {Kind::Line,  "ppLine2",   nullptr,        0,       12.171, 197.379, 0.265},
};

constexpr Element kDetail[] = {
    {Kind::Field, "ppDBText7",  "CODE",        1.058,   0, 19.579, 4.233, 8, false, R},
    {Kind::Field, "ppDBText11", "PRODUCT",     23.283,  0, 66.146, 4.233, 8},
    {Kind::Field, "ppDBText8",  "CARTONS",     91.546,  0, 15.081, 4.233, 8, false, R, kMoney},
    {Kind::Field, "ppDBText15", "NETWEIGHT",   109.273, 0, 18.521, 4.233, 8, false, R, kWeight},
    {Kind::Field, "ppDBText9",  "GROSSWEIGHT", 130.175, 0, 22.225, 4.233, 8, false, R, kWeight},
    {Kind::Field, "ppDBText10", "UNITPRICE",   154.517, 0, 21.167, 4.233, 8, false, R, kMoney},
    {Kind::Field, "ppDBText16", "TOTAL",       177.007, 0, 19.579, 4.233, 8, false, R, kMoney},
};

constexpr Element kContainerFooter[] = {
    {Kind::Line,     "ppLine3",    nullptr,           0,       0,     198.173, 1.058},
    {Kind::Label,    "ppLabel16",  "Total Container", 2.381,   0.529, 24.342,  3.704, 8, true},
    {Kind::GroupSum, "ppDBCalc1",  "CARTONS",         91.546,  0.529, 15.081,  4.233, 8, true, R, kMoney},
    {Kind::GroupSum, "ppDBCalc3",  "NETWEIGHT",       109.273, 0.529, 18.521,  4.233, 8, true, R, kWeight},
    {Kind::GroupSum, "ppDBCalc5",  "GROSSWEIGHT",     130.175, 0.529, 22.225,  4.233, 8, true, R, kWeight},
    {Kind::GroupSum, "ppDBCalc6",  "UNITPRICE",       154.517, 0.529, 21.167,  4.233, 8, true, R, kMoney},
    {Kind::GroupSum, "ppDBCalc7",  "TOTAL",           177.271, 0.529, 19.579,  4.233, 8, true, R, kMoney},
};

constexpr Element kSummary[] = {
    {Kind::Label,     "ppLabel13",  "Total Geral", 3.175,   0.529, 19.05,  3.704, 8, true},
    {Kind::ReportSum, "ppDBCalc2",  "CARTONS",     91.546,  0.529, 15.081, 4.233, 8, true, R, kMoney},
    {Kind::ReportSum, "ppDBCalc4",  "NETWEIGHT",   109.273, 0.529, 18.521, 4.233, 8, true, R, kWeight},
    {Kind::ReportSum, "ppDBCalc8",  "GROSSWEIGHT", 130.175, 0.529, 22.225, 4.233, 8, true, R, kWeight},
    {Kind::ReportSum, "ppDBCalc9",  "UNITPRICE",   154.517, 0.529, 21.167, 4.233, 8, true, R, kMoney},
    {Kind::ReportSum, "ppDBCalc10", "TOTAL",       177.271, 0.529, 19.579, 4.233, 8, true, R, kMoney},
};

constexpr Element kPageFooter[] = {
    {Kind::Line,      "ppLine1",           nullptr,                         0,       0,     203.2,  1.058},
    {Kind::AutoLabel, "ppLabel3",          "Emissão:",                      130.969, 0,     14.552, 4.233, 10},
    {Kind::PrintTime, "ppSystemVariable2", nullptr,                         147.373, 0,     32.131, 4.022, 10},
    {Kind::AutoLabel, "ppLabel4",          "Pag.:",                         185.738, 0,     8.202,  4.233, 10},
    {Kind::PageCount, "ppSystemVariable3", nullptr,                         195.527, 0,     1.852,  4.233, 10},
    {Kind::AutoLabel, "ppLabel2",          "Kavro - Sistemas Corporativos", 0,       0.529, 54.24,  3.969, 9, false, L, nullptr, "Verdana"},
    {Kind::AutoLabel, "ppNomeUsuario",     "NomeUsuario",                   85.725,  0.529, 20.638, 3.704, 9},
};
// clang-format on

void Style(TppCustomText& text, const Element& e) {
    text.SetBounds(e.left, e.top, e.width, e.height);
    TppFont font;
    font.Name = QString::fromLatin1(e.font);
    font.Size = e.size;
    font.Bold = e.bold;
    text.SetFont(font);
    text.SetAlignment(e.alignment);
}

void Bind(TppDBText& text, const Element& e, TppDataPipeline& pipeline) {
    Style(text, e);
    text.SetDataPipeline(&pipeline);
    text.SetDataField(QString::fromLatin1(e.text));
    if (e.format != nullptr) {
        text.SetDisplayFormat(QString::fromLatin1(e.format));
    }
}

void Place(TppBand& band, std::span<const Element> elements, TppDataPipeline& pipeline,
           TppGroup* group) {
    for (const Element& e : elements) {
        const QString name = QString::fromLatin1(e.name);
        switch (e.kind) {
            case Kind::Label:
            case Kind::AutoLabel: {
                auto* label = band.Add<TppLabel>(name);
                Style(*label, e);
                label->SetCaption(QString::fromUtf8(e.text));
                label->SetAutoSize(e.kind == Kind::AutoLabel);
                break;
            }
            case Kind::Field:
                Bind(*band.Add<TppDBText>(name), e, pipeline);
                break;
            case Kind::GroupSum:
            case Kind::ReportSum: {
                auto* sum = band.Add<TppDBCalc>(name);
                Bind(*sum, e, pipeline);
                sum->SetResetGroup(e.kind == Kind::GroupSum ? group : nullptr);
                break;
            }
            case Kind::Line: {
                auto* line = band.Add<TppLine>(name);
                line->SetBounds(e.left, e.top, e.width, e.height);
                line->SetWeight(0.75);
                break;
            }
            case Kind::Image: {
                auto* image = band.Add<TppImage>(name);
                image->SetBounds(e.left, e.top, e.width, e.height);
                image->SetStretch(true);
                image->SetCenter(true);
                break;
            }
            case Kind::PrintTime:
            case Kind::PageCount: {
                auto* variable = band.Add<TppSystemVariable>(name);
                Style(*variable, e);
                variable->SetVarType(e.kind == Kind::PrintTime ? TppVarType::vtPrintDateTime
                                                               : TppVarType::vtPageCount);
                break;
            }
        }
    }
}

}  // namespace

void BuildShippingDetailsLayout(TppReport& report, TppDataPipeline& pipeline) {
    TppPageSettings& page = report.PrinterSetup();
    page.PaperName = QStringLiteral("A4");
    page.PaperWidth = 210.079;
    page.PaperHeight = 297.127;
    page.Orientation = TppOrientation::poPortrait;
    page.MarginTop = page.MarginBottom = page.MarginLeft = page.MarginRight = 6.35;
    report.SetTwoPass(true);  // the footer prints the total number of pages
    report.SetDataPipeline(&pipeline);
    report.SetDocumentName(QStringLiteral("Report"));
    report.SetAllowPrintToFile(true);

    report.HeaderBand().SetHeight(55.033);
    Place(report.HeaderBand(), kPageHeader, pipeline, nullptr);

    // A new container starts a new group, not a new page.
    TppGroup* containers =
        report.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("IDCONTAINER"));
    containers->HeaderBand().SetHeight(12.435);
    Place(containers->HeaderBand(), kContainerHeader, pipeline, containers);
    report.DetailBand().SetHeight(4.233);
    Place(report.DetailBand(), kDetail, pipeline, containers);
    containers->FooterBand().SetHeight(6.085);
    Place(containers->FooterBand(), kContainerFooter, pipeline, containers);

    report.SummaryBand().SetHeight(7.144);
    Place(report.SummaryBand(), kSummary, pipeline, nullptr);
    report.FooterBand().SetHeight(5.821);
    Place(report.FooterBand(), kPageFooter, pipeline, nullptr);
}

}  // namespace kavro::reports
