// The Shipping Details layout as built, element by element, against the printed document's own
// table: band, kind, position and size, font, alignment, content, display format, sums and their
// reset, and which texts grow to their text.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>

#include "platform/report/definition/band.h"
#include "platform/report/definition/graphics.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"
#include "reports/shipping_details_layout.h"

namespace kavro::reports::test {
namespace {

using namespace kavro::platform;

// Each value's position is used as an index into the six-slot count in
// EveryElementAsTheDocumentLaysItOut, so the order runs Header = 0 to Footer = 5, and a new band
// would need a larger count array there.
enum class Band { Header, GroupHeader, Detail, GroupFooter, Summary, Footer };
// Decides which checks a row gets: Line and Image rows stop after their own check, while the
// others also have their font and alignment compared.
enum class Kind { Label, Field, Sum, Line, Image, PrintTime, PageCount };
// Short names so each table row fits on one line; L is also used for lines and the image, whose
// alignment is never checked.
constexpr TppAlignment L = TppAlignment::taLeftJustify;
constexpr TppAlignment R = TppAlignment::taRightJustify;

// One row of the printed document's table, found in the layout by `name`.
struct Expected {
    Band band;
    const char* name;
    Kind kind;
    const char16_t* content;  // a label's caption, a field's or a sum's field
    // Millimetres, with top measured from the band's own top: in the header, ppLine5 sits at
    // 54.504 and ends at 54.769, inside the 55.033 header height that PageAndBands checks.
    double left, top, width, height;
    // Left empty, with size 0, for lines and the image, whose font is never read.
    const char* font;
    int size;
    bool bold;
    TppAlignment alignment;
    // Null means the element must have no display format, which is compared as an empty QString.
    const char* format;
};

// clang-format off
const Expected kElements[] = {
{Band::Header, "ppImage1", Kind::Image, u"", 1.323, 0.265, 38.1, 15.346, "", 0, false, L, nullptr},
        {Band::Header, "ppLabel1", Kind::Label, u"Shipping Details", 124.619, 9.525, 66.675, 6.085, "Arial", 16, true, R, nullptr},
        {Band::Header, "ppLine4", Kind::Line, u"", 0.794, 16.404, 198.173, 2.381, "", 0, false, L, nullptr},
        {Band::Header, "ppDBText31", Kind::Field, u"RAZAOSOCIAL", 19.05, 18.785, 140.494, 3.969, "Arial", 10, false, L, nullptr},
        {Band::Header, "ppLabel14", Kind::Label, u"Invoice:", 8.202, 24.342, 14.023, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText13", Kind::Field, u"INVOICE", 23.019, 24.342, 77.788, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel17", Kind::Label, u"Contract:", 8.202, 28.84, 14.023, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText3", Kind::Field, u"CONTRACT", 23.019, 28.84, 78.052, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel52", Kind::Label, u"Destination:", 103.452, 28.84, 26.194, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText40", Kind::Field, u"DESTINATION", 130.44, 28.84, 64.823, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel24", Kind::Label, u"Importer:", 8.202, 33.073, 14.023, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText14", Kind::Field, u"IMPORTER", 23.019, 33.073, 78.052, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel53", Kind::Label, u"Port of Destination:", 103.452, 33.073, 26.194, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText41", Kind::Field, u"PORTOFDESTINATION", 130.44, 33.073, 64.823, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel5", Kind::Label, u"Consignee:", 7.144, 37.306, 15.081, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText2", Kind::Field, u"CONSIGNEE", 23.019, 37.306, 78.052, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel49", Kind::Label, u"Vessel:", 118.534, 37.306, 11.113, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText42", Kind::Field, u"VESSEL", 130.44, 37.306, 64.029, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel19", Kind::Label, u"Dead Line Draft:", 1.323, 41.804, 20.902, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText5", Kind::Field, u"DEAD_LINE_DRAFT", 23.019, 41.804, 32.279, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel45", Kind::Label, u"Total (", 5.027, 46.038, 8.202, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppDBText38", Kind::Field, u"MOEDA", 13.494, 46.038, 5.821, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel47", Kind::Label, u") :", 19.579, 46.038, 2.646, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppDBText36", Kind::Field, u"TOTAL_INVOICE", 23.019, 46.038, 34.66, 3.44, "Arial", 8, false, L, "#,0.00;(#,0.00)"},
        {Band::Header, "ppLabel18", Kind::Label, u"Shipping Marks:", 108.744, 46.038, 20.902, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText4", Kind::Field, u"SHIPPINGMARKS", 130.44, 46.038, 63.5, 3.44, "Arial", 8, false, L, nullptr},
        {Band::Header, "ppLabel46", Kind::Label, u"Advanced:", 7.673, 50.271, 14.552, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText37", Kind::Field, u"ADVANCED", 23.019, 50.271, 34.925, 3.44, "Arial", 8, false, L, "#,0.00;(#,0.00)"},
        {Band::Header, "ppLabel48", Kind::Label, u"Balanced:", 60.59, 50.271, 13.494, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText39", Kind::Field, u"BALLANCED", 75.142, 50.271, 25.4, 3.44, "Arial", 8, false, L, "#,0.00;(#,0.00)"},
        {Band::Header, "ppLabel50", Kind::Label, u"ETD:", 103.188, 50.271, 7.408, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText43", Kind::Field, u"ETD", 115.359, 50.271, 19.315, 3.44, "Arial", 8, false, L, "dd/mm/yyyy"},
        {Band::Header, "ppLabel51", Kind::Label, u"ETA:", 146.05, 50.271, 7.144, 3.44, "Arial", 8, false, R, nullptr},
        {Band::Header, "ppDBText44", Kind::Field, u"ETA", 153.988, 50.271, 19.315, 3.44, "Arial", 8, false, L, "dd/mm/yyyy"},
        {Band::Header, "ppLine5", Kind::Line, u"", 0, 54.504, 197.379, 0.265, "", 0, false, L, nullptr},
        {Band::GroupHeader, "ppLabel11", Kind::Label, u"Container", 2.381, 1.588, 15.875, 3.969, "Arial", 9, true, L, nullptr},
        {Band::GroupHeader, "ppDBText1", Kind::Field, u"NUMCONTAINER", 19.05, 1.588, 155.84, 3.969, "Arial", 9, false, L, nullptr},
        {Band::GroupHeader, "ppLabel6", Kind::Label, u"Code", 5.821, 8.202, 14.817, 4.233, "Arial", 8, true, R, nullptr},
        {Band::GroupHeader, "ppLabel10", Kind::Label, u"Product", 23.283, 8.202, 16.14, 4.233, "Arial", 8, true, L, nullptr},
        {Band::GroupHeader, "ppLabel7", Kind::Label, u"Cartons", 91.546, 8.202, 15.081, 4.233, "Arial", 8, true, R, nullptr},
        {Band::GroupHeader, "ppLabel12", Kind::Label, u"Net Weight", 109.802, 8.202, 17.992, 4.233, "Arial", 8, true, R, nullptr},
        {Band::GroupHeader, "ppLabel8", Kind::Label, u"Gross Weight", 129.117, 8.202, 23.283, 4.233, "Arial", 8, true, R, nullptr},
        {Band::GroupHeader, "ppLabel9", Kind::Label, u"Unit Price", 155.046, 8.202, 20.638, 4.233, "Arial", 8, true, R, nullptr},
        {Band::GroupHeader, "ppLabel15", Kind::Label, u"Total", 182.298, 8.202, 14.817, 4.233, "Arial", 8, true, R, nullptr},
        {Band::GroupHeader, "ppLine2", Kind::Line, u"", 0, 12.171, 197.379, 0.265, "", 0, false, L, nullptr},
        {Band::Detail, "ppDBText7", Kind::Field, u"CODE", 1.058, 0, 19.579, 4.233, "Arial", 8, false, R, nullptr},
        {Band::Detail, "ppDBText11", Kind::Field, u"PRODUCT", 23.283, 0, 66.146, 4.233, "Arial", 8, false, L, nullptr},
        {Band::Detail, "ppDBText8", Kind::Field, u"CARTONS", 91.546, 0, 15.081, 4.233, "Arial", 8, false, R, "#,0.00;(#,0.00)"},
        {Band::Detail, "ppDBText15", Kind::Field, u"NETWEIGHT", 109.273, 0, 18.521, 4.233, "Arial", 8, false, R, "#,0.000;(#,0.000)"},
        {Band::Detail, "ppDBText9", Kind::Field, u"GROSSWEIGHT", 130.175, 0, 22.225, 4.233, "Arial", 8, false, R, "#,0.000;(#,0.000)"},
        {Band::Detail, "ppDBText10", Kind::Field, u"UNITPRICE", 154.517, 0, 21.167, 4.233, "Arial", 8, false, R, "#,0.00;(#,0.00)"},
        {Band::Detail, "ppDBText16", Kind::Field, u"TOTAL", 177.007, 0, 19.579, 4.233, "Arial", 8, false, R, "#,0.00;(#,0.00)"},
        {Band::GroupFooter, "ppLine3", Kind::Line, u"", 0, 0, 198.173, 1.058, "", 0, false, L, nullptr},
        {Band::GroupFooter, "ppLabel16", Kind::Label, u"Total Container", 2.381, 0.529, 24.342, 3.704, "Arial", 8, true, L, nullptr},
        {Band::GroupFooter, "ppDBCalc1", Kind::Sum, u"CARTONS", 91.546, 0.529, 15.081, 4.233, "Arial", 8, true, R, "#,0.00;(#,0.00)"},
        {Band::GroupFooter, "ppDBCalc3", Kind::Sum, u"NETWEIGHT", 109.273, 0.529, 18.521, 4.233, "Arial", 8, true, R, "#,0.000;(#,0.000)"},
        {Band::GroupFooter, "ppDBCalc5", Kind::Sum, u"GROSSWEIGHT", 130.175, 0.529, 22.225, 4.233, "Arial", 8, true, R, "#,0.000;(#,0.000)"},
        {Band::GroupFooter, "ppDBCalc6", Kind::Sum, u"UNITPRICE", 154.517, 0.529, 21.167, 4.233, "Arial", 8, true, R, "#,0.00;(#,0.00)"},
        {Band::GroupFooter, "ppDBCalc7", Kind::Sum, u"TOTAL", 177.271, 0.529, 19.579, 4.233, "Arial", 8, true, R, "#,0.00;(#,0.00)"},
        {Band::Summary, "ppLabel13", Kind::Label, u"Total Geral", 3.175, 0.529, 19.05, 3.704, "Arial", 8, true, L, nullptr},
        {Band::Summary, "ppDBCalc2", Kind::Sum, u"CARTONS", 91.546, 0.529, 15.081, 4.233, "Arial", 8, true, R, "#,0.00;(#,0.00)"},
        {Band::Summary, "ppDBCalc4", Kind::Sum, u"NETWEIGHT", 109.273, 0.529, 18.521, 4.233, "Arial", 8, true, R, "#,0.000;(#,0.000)"},
        {Band::Summary, "ppDBCalc8", Kind::Sum, u"GROSSWEIGHT", 130.175, 0.529, 22.225, 4.233, "Arial", 8, true, R, "#,0.000;(#,0.000)"},
        {Band::Summary, "ppDBCalc9", Kind::Sum, u"UNITPRICE", 154.517, 0.529, 21.167, 4.233, "Arial", 8, true, R, "#,0.00;(#,0.00)"},
        {Band::Summary, "ppDBCalc10", Kind::Sum, u"TOTAL", 177.271, 0.529, 19.579, 4.233, "Arial", 8, true, R, "#,0.00;(#,0.00)"},
        {Band::Footer, "ppLine1", Kind::Line, u"", 0, 0, 203.2, 1.058, "", 0, false, L, nullptr},
        {Band::Footer, "ppLabel3", Kind::Label, u"Emissão:", 130.969, 0, 14.552, 4.233, "Arial", 10, false, L, nullptr},
        {Band::Footer, "ppSystemVariable2", Kind::PrintTime, u"", 147.373, 0, 32.131, 4.022, "Arial", 10, false, L, nullptr},
        {Band::Footer, "ppLabel4", Kind::Label, u"Pag.:", 185.738, 0, 8.202, 4.233, "Arial", 10, false, L, nullptr},
        {Band::Footer, "ppSystemVariable3", Kind::PageCount, u"", 195.527, 0, 1.852, 4.233, "Arial", 10, false, L, nullptr},
        {Band::Footer, "ppLabel2", Kind::Label, u"Kavro - Sistemas Corporativos", 0, 0.529, 54.24, 3.969, "Verdana", 9, false, L, nullptr},
        {Band::Footer, "ppNomeUsuario", Kind::Label, u"NomeUsuario", 85.725, 0.529, 20.638, 3.704, "Arial", 9, false, L, nullptr},
};
// clang-format on

class ShippingLayoutTest : public ::testing::Test {
  protected:
    // The pipeline offers only IDCONTAINER before the layout is built, and that is the field the
    // single group must break on.
    void SetUp() override {
        pipeline_.SetFields({QStringLiteral("IDCONTAINER")});
        BuildShippingDetailsLayout(report_, pipeline_);
        // If this fails, gtest skips the test body, so group_ is never used while it is still
        // null.
        ASSERT_EQ(report_.Groups().size(), 1u);
        group_ = report_.Groups().front();
    }

    // Turns a table band into the report's band object; both group bands come from the single
    // group found in SetUp.
    TppBand& BandOf(Band band) const {
        switch (band) {
            case Band::Header:
                return report_.HeaderBand();
            case Band::GroupHeader:
                return group_->HeaderBand();
            case Band::Detail:
                return report_.DetailBand();
            case Band::GroupFooter:
                return group_->FooterBand();
            case Band::Summary:
                return report_.SummaryBand();
            case Band::Footer:
                return report_.FooterBand();
        }
        // Any value outside the six gets the detail band.
        return report_.DetailBand();
    }

    TppReport report_;
    TppRowsPipeline pipeline_;
    // Owned by report_; it is set once in SetUp and compared by address against each sum's reset
    // group.
    TppGroup* group_ = nullptr;
};

// Checks the page and band frame the elements are placed in: paper size, four equal margins, two
// passes and the container group break.
TEST_F(ShippingLayoutTest, PageAndBands) {
    const TppPageSettings& page = report_.PrinterSetup();
    EXPECT_DOUBLE_EQ(page.PaperWidth, 210.079);
    EXPECT_DOUBLE_EQ(page.PaperHeight, 297.127);
    // Top, bottom, left and right must each be 6.35.
    for (double margin : {page.MarginTop, page.MarginBottom, page.MarginLeft, page.MarginRight}) {
        EXPECT_DOUBLE_EQ(margin, 6.35);
    }
    EXPECT_TRUE(report_.TwoPass());
    EXPECT_EQ(group_->BreakName(), QStringLiteral("IDCONTAINER"));
    // Heights use the same millimetre units as the element table.
    const struct {
        Band band;
        double height;
    } heights[] = {{Band::Header, 55.033},     {Band::GroupHeader, 12.435}, {Band::Detail, 4.233},
                   {Band::GroupFooter, 6.085}, {Band::Summary, 7.144},      {Band::Footer, 5.821}};
    for (const auto& h : heights) {
        // The band's number, 0 to 5, names the failing band in the message.
        EXPECT_DOUBLE_EQ(BandOf(h.band).Height(), h.height) << int(h.band);
    }
}

// Checks every table row against the built element, then checks that each band holds exactly as
// many elements as the table lists for it.
TEST_F(ShippingLayoutTest, EveryElementAsTheDocumentLaysItOut) {
    // Counts table rows per band, indexed by the Band value; these counts become the expected
    // element totals at the end.
    std::size_t perBand[6] = {};
    for (const Expected& e : kElements) {
        SCOPED_TRACE(e.name);
        ++perBand[std::size_t(e.band)];
        // An ASSERT here ends the whole test, not just this row, so one missing element also skips
        // the later rows and the per-band totals.
        TppComponent* element = report_.FindComponent<TppComponent>(QString::fromLatin1(e.name));
        ASSERT_NE(element, nullptr);
        // Compared by address, so the element must sit in that exact band object, not just in a
        // band with the same height.
        EXPECT_EQ(&element->Band(), &BandOf(e.band));
        // The layout keeps thousandths of a millimetre.
        EXPECT_NEAR(element->Left(), e.left, 5e-4);
        EXPECT_NEAR(element->Top(), e.top, 5e-4);
        EXPECT_NEAR(element->Width(), e.width, 5e-4);
        EXPECT_NEAR(element->Height(), e.height, 5e-4);
        // The table keeps its contents as UTF-16 literals, so accented captions such as "Emissão:"
        // are compared character for character.
        const QString content = QString::fromUtf16(e.content);
        switch (e.kind) {
            case Kind::Line: {
                // A line only has its weight checked; the continue skips the text checks, which do
                // not apply to lines.
                auto* line = qobject_cast<TppLine*>(element);
                ASSERT_NE(line, nullptr);
                EXPECT_DOUBLE_EQ(line->Weight(), 0.75);
                continue;
            }
            case Kind::Image: {
                // The logo must stretch to its 38.1 by 15.346 box; continue skips the text checks
                // here as well.
                auto* image = qobject_cast<TppImage*>(element);
                ASSERT_NE(image, nullptr);
                EXPECT_TRUE(image->Stretch());
                continue;
            }
            case Kind::Label: {
                auto* label = qobject_cast<TppLabel*>(element);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->Caption(), content);
                // The title and the page footer's labels grow to their text; no other label does.
                const bool grows = e.band == Band::Footer || content == u"Shipping Details";
                EXPECT_EQ(label->AutoSize(), grows);
                break;
            }
            case Kind::Field:
            case Kind::Sum: {
                // Sums go through the same cast as fields, so a TppDBCalc must also be a TppDBText
                // and share the field, pipeline and format checks.
                auto* field = qobject_cast<TppDBText*>(element);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->DataField(), content);
                EXPECT_EQ(field->DataPipeline(), &pipeline_);
                EXPECT_EQ(field->DisplayFormat(),
                          e.format ? QString::fromLatin1(e.format) : QString());
                // The second cast separates the two kinds: a Field row fails if its element is a
                // sum, and a Sum row fails if it is a plain field.
                auto* sum = qobject_cast<TppDBCalc*>(element);
                EXPECT_EQ(sum != nullptr, e.kind == Kind::Sum);
                if (sum != nullptr) {
                    // Container sums start again with each container; the grand sums never do.
                    EXPECT_EQ(sum->ResetGroup(), e.band == Band::GroupFooter ? group_ : nullptr);
                }
                // No field or sum grows to its text, so wide values are held to their table width.
                EXPECT_FALSE(field->AutoSize());
                break;
            }
            case Kind::PrintTime:
            case Kind::PageCount: {
                // The print-time and page-count variables have no content to check; only their
                // kind is compared before the shared text checks below.
                auto* variable = qobject_cast<TppSystemVariable*>(element);
                ASSERT_NE(variable, nullptr);
                EXPECT_EQ(variable->VarType(), e.kind == Kind::PrintTime
                                                   ? TppVarType::vtPrintDateTime
                                                   : TppVarType::vtPageCount);
                break;
            }
        }
        // Reached only by labels, fields, sums and system variables, each of which must be a
        // custom text element to carry a font and alignment.
        auto* text = qobject_cast<TppCustomText*>(element);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Font().Name, QString::fromLatin1(e.font));
        // The table's whole-number point size is compared as a double against the font's size.
        EXPECT_DOUBLE_EQ(text->Font().Size, e.size);
        EXPECT_EQ(text->Font().Bold, e.bold);
        EXPECT_EQ(text->Alignment(), e.alignment);
    }
    // Nothing more is laid out than the document shows.
    for (Band band : {Band::Header, Band::GroupHeader, Band::Detail, Band::GroupFooter,
                      Band::Summary, Band::Footer}) {
        // Equal counts catch any extra element the layout adds to a band; a missing element has
        // already failed at the lookup above.
        EXPECT_EQ(BandOf(band).Elements().size(), perBand[std::size_t(band)]) << int(band);
    }
}

}  // namespace
}  // namespace kavro::reports::test
