/*
 * Checks how the report kit turns the shipping report into pages, by printing ShippingShape and
 * reading back the text and image items of the page list the report keeps. LayoutTest sets comma
 * decimals, dot thousands and a fixed clock for every test. Each test then adds rows, calls
 * Generate and compares page texts, boxes or counts. The FitText and FontResolution tests call the
 * text fitting and measuring code directly, with no report. Positions and widths are in
 * millimetres and are compared with small tolerances.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "platform/core/date_time.h"
#include "platform/core/format_settings.h"
#include "platform/report/definition/report_error.h"
#include "platform/report/layout/text_fit.h"
#include "platform/report/layout/text_measure.h"
#include "platform/report/pages/page_list.h"
#include "report_fixture.h"

namespace kavro::platform {
namespace {

using test::ShippingShape;

// A comma for decimals and a dot for thousands, so 1000.0 under the "#,0.00;(#,0.00)" format
// prints as "1.000,00".
FormatSettings Brazilian() {
    FormatSettings settings;
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u'.';
    return settings;
}

// The first text item of a page with exactly this text.
std::optional<TppTextItem> FindText(const TppPageList& pages, int page, const QString& text) {
    // Walks the items in page order and skips those that are not text, so the first exact match
    // wins; no match gives nullopt, which callers check before dereferencing.
    for (const TppPageItem& item : pages.Page(page).items) {
        if (const auto* found = std::get_if<TppTextItem>(&item); found && found->text == text) {
            return *found;
        }
    }
    return std::nullopt;
}

class LayoutTest : public ::testing::Test {
  protected:
    // Print runs a whole generation and Pages hands back the list it kept; the check does not stop
    // the test, so a null list is still returned to the caller.
    std::shared_ptr<const TppPageList> Generate() {
        shape_.report.Print();
        auto pages = shape_.report.Pages();
        EXPECT_TRUE(pages);
        return pages;
    }

    // Declared before shape_, so the separators and clock are in place before the report is built
    // and stay until after it is gone.
    ScopedFormatSettings settings_{Brazilian()};
    // Every generation reads this one fixed moment, so the footer's issue time is known in
    // advance.
    ScopedLocalClock clock_{[] { return EncodeDate(2026, 12, 15) + EncodeTime(7, 5, 0, 0); }};
    ShippingShape shape_;
};

// Worked sums: group 1 has cartons 10 + 5 = 15 and totals 1000 + 250.5 = 1250.5; the grand total
// is 1000 + 250.5 − 1234.5 = 16; the negative takes the format's second section and prints in
// parentheses.
TEST_F(LayoutTest, GroupsPrintHeadersFootersAndTheirOwnSums) {
    shape_.AddRow(QStringLiteral("MSCU 1"), QStringLiteral("Wings"), 10.0, 1000.0);
    shape_.AddRow(QStringLiteral("MSCU 1"), QStringLiteral("Breast"), 5.0, 250.5);
    shape_.AddRow(QStringLiteral("MSCU 2"), QStringLiteral("Feet"), 2.0, -1234.5);
    auto pages = Generate();
    ASSERT_EQ(pages->Count(), 1);
    // The footer texts follow the order the fixture added them, so "Page 1 of 1" comes last even
    // though it sits left of the others.
    const QStringList texts = pages->Texts(1);
    // Header, group 1 (header, two details, footer with its sums), group 2 with one line and
    // still a footer, summary with the sums of all rows, page footer.
    const QStringList expected = {
        "Shipping Details",
        "Container",
        "MSCU 1",
        "Wings",
        "10,00",
        "1.000,00",
        "Breast",
        "5,00",
        "250,50",
        "Total Container",
        "15,00",
        "1.250,50",
        "Container",
        "MSCU 2",
        "Feet",
        "2,00",
        "(1.234,50)",
        "Total Container",
        "2,00",
        "(1.234,50)",
        "Total Geral",
        "16,00",
        "Emissão:",
        "15/12/2026 07:05:00",
        "Pag.:",
        "1",
        "Page 1 of 1",
    };
    // Comparing the whole list makes any extra, missing or reordered text fail.
    EXPECT_EQ(texts, expected);
}

// Wings has Null cartons and Legs a Null total; each prints nothing, and the sums skip the Null,
// so cartons add to 3 and totals to 7.
TEST_F(LayoutTest, NullValuesPrintNothingAndAddNothing) {
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), Variant(), 7.0);
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Legs"), 3.0, Variant());
    auto pages = Generate();
    const QStringList texts = pages->Texts(1);
    // Five texts from Wings on: a Null field leaves no empty text between its neighbours.
    const QStringList details = texts.mid(texts.indexOf(QStringLiteral("Wings")), 5);
    EXPECT_EQ(details, (QStringList{"Wings", "7,00", "Legs", "3,00", "Total Container"}));
    // "7,00" is Wings' total and also shows in the container and grand sums.
    EXPECT_TRUE(texts.contains(QStringLiteral("7,00")));
    EXPECT_EQ(texts.count(QStringLiteral("3,00")), 2);  // the line and the container's cartons
}

TEST_F(LayoutTest, BandsMoveWholeToTheNextPageAndEveryPageKnowsTheTotal) {
    // 150 rows with a new container every 40 rows gives four containers, enough for at least three
    // pages.
    shape_.AddRows(150, 40);
    auto pages = Generate();
    ASSERT_GE(pages->Count(), 3);
    // Each page must show the final count, so the count has to be known before any page's footer
    // is filled in.
    const QString total = QString::number(pages->Count());
    const TppPageSettings& paper = shape_.report.PrinterSetup();
    // Top of the page footer: the fixture makes that band 5.821 high, and it sits just above the
    // bottom margin.
    const double footerTop = paper.PageHeight() - paper.MarginBottom - 5.821;
    int details = 0;
    for (int page = 1; page <= pages->Count(); ++page) {
        const QStringList texts = pages->Texts(page);
        EXPECT_EQ(texts.first(), QStringLiteral("Shipping Details")) << page;
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of %2").arg(page).arg(total))) << page;
        ASSERT_GE(texts.indexOf(QStringLiteral("Pag.:")), 0);
        EXPECT_EQ(texts[texts.indexOf(QStringLiteral("Pag.:")) + 1], total) << page;
        for (const TppPageItem& item : pages->Page(page).items) {
            const auto* text = std::get_if<TppTextItem>(&item);
            // Only detail products start with "Product ", and each sits at its band's top, so its
            // top plus the detail height is the band's bottom.
            if (text != nullptr && text->text.startsWith(QStringLiteral("Product "))) {
                ++details;
                // A detail band fits whole above the page footer.
                EXPECT_LE(text->box.top() - paper.MarginTop + ShippingShape::kDetailHeight,
                          footerTop - paper.MarginTop + 1e-6)
                    << text->text.toStdString();
            }
        }
    }
    // Each of the 150 rows printed exactly once, so no band was lost or repeated at a page break.
    EXPECT_EQ(details, 150);
    // The second page continues where the first stopped: its first detail sits just under the
    // page header.
    const auto firstOfPage2 = std::find_if(
        pages->Page(2).items.begin(), pages->Page(2).items.end(), [](const TppPageItem& item) {
            const auto* text = std::get_if<TppTextItem>(&item);
            return text && (text->text.startsWith(QStringLiteral("Product ")) ||
                            text->text == QStringLiteral("Container"));
        });
    ASSERT_NE(firstOfPage2, pages->Page(2).items.end());
    // 20 is the page header's height; the extra 6.1 is just over the 6-high group header, so page
    // 2's first detail or group caption starts right below the header with no gap.
    EXPECT_LT(std::get<TppTextItem>(*firstOfPage2).box.top(), paper.MarginTop + 20 + 6.1);
}

// The note goes into the memo, which is 40 wide at Arial 8 in the fixture.
TEST_F(LayoutTest, AWrappedMemoGrowsItsBandAndPushesTheNextOneDown) {
    const QString longNote = QStringLiteral(
        "Keep frozen at minus eighteen degrees during the whole voyage and check the "
        "temperature log at every port of call");
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0, longNote);
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Legs"), 1.0, 1.0);
    auto pages = Generate();
    TppTextMeasure measure;
    const TppFont font{QStringLiteral("Arial"), 8};
    // Recomputes the memo's lines; WrapLines breaks at spaces so that no line is wider than 40.
    const QStringList lines = measure.WrapLines(font, longNote, 40);
    ASSERT_GE(lines.size(), 3);
    // Each line fits the memo's width and no word is split.
    for (const QString& line : lines) {
        EXPECT_LE(measure.TextWidth(font, line), 40 + 1e-6) << line.toStdString();
        EXPECT_TRUE(longNote.contains(line));
    }
    // Joining with single spaces gives the note back, so wrapping only drops the spaces where it
    // breaks.
    EXPECT_EQ(lines.join(u' '), longNote);
    const auto wings = FindText(*pages, 1, QStringLiteral("Wings"));
    const auto legs = FindText(*pages, 1, QStringLiteral("Legs"));
    ASSERT_TRUE(wings && legs);
    // Legs starts where Wings' band ends; that band grew to the memo's line count times its line
    // height.
    EXPECT_NEAR(legs->box.top() - wings->box.top(), lines.size() * measure.LineHeight(font), 1e-6);
    for (const QString& line : lines) {
        EXPECT_TRUE(FindText(*pages, 1, line).has_value()) << line.toStdString();
    }
}

TEST_F(LayoutTest, MemoKeepsLineBreaksAndEmptyLines) {
    TppTextMeasure measure;
    const TppFont font{QStringLiteral("Arial"), 8};
    // CR LF counts as one break, and the lone LF after it makes the empty line.
    EXPECT_EQ(measure.WrapLines(font, QStringLiteral("one\r\n\ntwo"), 100),
              (QStringList{"one", "", "two"}));
    // A word wider than the box gets lines of its own rather than being lost.
    const QStringList split = measure.WrapLines(font, QStringLiteral("WWWWWWWWWWWWWWWW"), 10);
    EXPECT_GT(split.size(), 1);
    // Joining with nothing between restores the word, so the pieces only split it and drop
    // nothing.
    EXPECT_EQ(split.join(QString()), QStringLiteral("WWWWWWWWWWWWWWWW"));
}

// The title is right-aligned and auto-sized in a box whose left is 124.619 and width 66.675.
TEST_F(LayoutTest, AutoSizedRightAlignedLabelKeepsItsRightEdge) {
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0);
    auto pages = Generate();
    const auto title = FindText(*pages, 1, QStringLiteral("Shipping Details"));
    ASSERT_TRUE(title);
    TppTextMeasure measure;
    // Bold Arial 16, the title's font in the fixture.
    const double width = measure.TextWidth({QStringLiteral("Arial"), 16, true}, title->text);
    // The right edge stays put: 124.619 + 66.675 = 191.294 in the band, plus the 6.35 the page
    // adds to band coordinates, as the image test also shows.
    EXPECT_NEAR(title->box.right(), 6.35 + 124.619 + 66.675, 1e-6);
    // width holds the measured text, and Start is right minus width, so the label grows to the
    // left.
    EXPECT_NEAR(title->width, width, 1e-9);
    EXPECT_NEAR(title->Start(), title->box.right() - width, 1e-9);
}

// FitText cuts a text to the whole characters that fit a width; left alignment keeps the start,
// right the end, centre the middle.
TEST(FitText, AFixedBoxKeepsTheWholeCharactersThatFitByItsAlignment) {
    // Every character is 1 wide, a W is 2; a combining accent and the second half of a surrogate
    // pair add nothing.
    const TppWidthOf widthOf = [](const QString& text) {
        double width = 0;
        for (const QChar c : text) {
            // A non-spacing mark and a low surrogate count 0, so each case can show that fitting
            // never splits them from the character before.
            const bool adds = c.category() != QChar::Mark_NonSpacing && !c.isLowSurrogate();
            width += c == u'W' ? 2 : adds ? 1 : 0;
        }
        return width;
    };
    const auto L = TppAlignment::taLeftJustify;
    const auto R = TppAlignment::taRightJustify;
    const auto C = TppAlignment::taCenter;
    // Worked cases: the 12 characters "1.234.567,89" in 6 keep the last six; "abcdef" in 4 centred
    // drops one at each end; "abWc" in 3 stops at the W, since 1 + 1 + 2 = 4, and c is not taken
    // after it; e plus accent counts 1, so "abe" with accent fills 3; the surrogate pair counts 1,
    // so a plus the pair fills 2.
    const struct {
        const char* name;
        QString text;
        double width;
        TppAlignment alignment;
        QString expected;
    } cases[] = {
        {"fits: unchanged", QStringLiteral("abcd"), 4, L, QStringLiteral("abcd")},
        {"left keeps the start", QStringLiteral("abcdef"), 4, L, QStringLiteral("abcd")},
        {"right keeps the end", QStringLiteral("1.234.567,89"), 6, R, QStringLiteral("567,89")},
        {"centre keeps the middle", QStringLiteral("abcdef"), 4, C, QStringLiteral("bcde")},
        {"a wide character is not cut in half", QStringLiteral("abWc"), 3, L, QStringLiteral("ab")},
        {"nothing fits", QStringLiteral("WW"), 1.5, L, QString()},
        {"an accent stays with its letter", QStringLiteral("abe\u0301f"), 3, L,
         QStringLiteral("abe\u0301")},
        {"a surrogate pair is one character", QStringLiteral("a\U0001F600bc"), 2, L,
         QStringLiteral("a\U0001F600")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitText(c.text, c.width, c.alignment, widthOf), c.expected);
        // A guess that is off either way only steers the search: the measure decides.
        for (const double bias : {0.8, 1.25}) {
            // The guess measures the range from..to scaled by 0.8 or 1.25; the results must match
            // the exact case all the same.
            const TppRunWidth guess = [&](qsizetype from, qsizetype to) {
                return bias * widthOf(c.text.mid(from, to - from));
            };
            EXPECT_EQ(FitText(c.text, c.width, c.alignment, widthOf, guess), c.expected) << bias;
        }
    }
}

// The product is 200 W's in a 66.146-wide box, the total 98765432109876 in a 19.579-wide
// right-aligned box, and the memo a 90-letter word.
TEST_F(LayoutTest, FixedBoxesNeverPrintOutsideThemselves) {
    const QString longProduct = QString(u'W').repeated(200);
    shape_.AddRow(QStringLiteral("C1"), longProduct, 12.0, 98765432109876.0,
                  QString(u'M').repeated(90) + QStringLiteral(" end"));
    auto pages = Generate();
    // Every text stays inside its box (an auto-sized box is the text's own width).
    QString product;
    for (const TppPageItem& item : pages->Page(1).items) {
        const auto* text = std::get_if<TppTextItem>(&item);
        if (text == nullptr) {
            continue;
        }
        SCOPED_TRACE(text->text.toStdString());
        // Start and its width must stay inside the box on both sides, within 1e-6.
        EXPECT_GE(text->Start(), text->box.left() - 1e-6);
        EXPECT_LE(text->Start() + text->width, text->box.right() + 1e-6);
        if (text->text.startsWith(u'W')) {
            product = text->text;
        }
    }
    // The product shows its start, as much as fits.
    EXPECT_GT(product.size(), 10);
    // Cut to fit, but not cut to nothing.
    EXPECT_LT(product.size(), longProduct.size());
    // A number too wide shows marks, never a figure missing digits; one that fits is whole; the
    // auto-sized title is whole.
    const QStringList texts = pages->Texts(1);
    // A right-aligned figure cut to fit would keep its end, "…109.876,00", so the absence of "876"
    // shows no digits were shown.
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                             [](const QString& t) { return t.contains(QStringLiteral("876")); }));
    const auto marks = std::find_if(texts.begin(), texts.end(), [](const QString& t) {
        // An item made only of '#' marks takes the number's place.
        return !t.isEmpty() && t.count(u'#') == t.size();
    });
    EXPECT_NE(marks, texts.end());
    // Cartons of 12 fit their box and print whole.
    EXPECT_TRUE(FindText(*pages, 1, QStringLiteral("12,00")).has_value());
    EXPECT_TRUE(FindText(*pages, 1, QStringLiteral("Shipping Details")).has_value());
}

TEST_F(LayoutTest, TheKitsOwnTextsSpeakTheReportsLanguage) {
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0);
    // A screen device that keeps the status lines it is given.
    struct Statuses : TppScreenDevice {
        QStringList lines;
        void ReportStatus(const QString& status) override { lines << status; }
        void ReceivePages(std::shared_ptr<const TppPageList>) override {}
    } device;
    // Set back to null before the test ends, because device is a local and the report outlives it.
    shape_.report.SetScreenDevice(&device);
    const struct {
        TppLanguage language;
        const char* page;
        const char* accessing;
        const char* calculating;
    } cases[] = {
        {TppLanguage::English, "Page 1 of 1", "Accessing data...", "Calculating page 1"},
        {TppLanguage::Portuguese, "Página 1 de 1", "Acessando dados...", "Calculando página 1"},
        {TppLanguage::Spanish, "Página 1 de 1", "Accediendo a los datos...", "Calculando página 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Cleared for each case so the checks see only this language's lines.
        device.lines.clear();
        shape_.report.SetLanguage(c.language);
        auto pages = Generate();
        EXPECT_TRUE(pages->Texts(1).contains(QString::fromUtf8(c.page)));
        EXPECT_TRUE(device.lines.contains(QString::fromUtf8(c.accessing)));
        EXPECT_TRUE(device.lines.contains(QString::fromUtf8(c.calculating)));
    }
    // Sessions 1, 2 and 3 map to Portuguese, Spanish and English, and 0 also gives Portuguese.
    EXPECT_EQ(LanguageOfSession(1), TppLanguage::Portuguese);
    EXPECT_EQ(LanguageOfSession(2), TppLanguage::Spanish);
    EXPECT_EQ(LanguageOfSession(3), TppLanguage::English);
    EXPECT_EQ(LanguageOfSession(0), TppLanguage::Portuguese);
    shape_.report.SetScreenDevice(nullptr);
}

// BeforePrint runs on every Print with the report as sender and before the pages are built, so a
// caption it sets reaches the page.
TEST_F(LayoutTest, BeforePrintRunsBeforeEachGeneration) {
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0);
    int runs = 0;
    shape_.report.BeforePrint = [&](QObject* sender) {
        EXPECT_EQ(sender, &shape_.report);
        ++runs;
        shape_.title->SetCaption(QStringLiteral("Run %1").arg(runs));
    };
    shape_.report.Print();
    shape_.report.Print();
    EXPECT_EQ(runs, 2);
    // "Run 2" shows that the second run's caption reached the kept pages.
    EXPECT_EQ(shape_.report.Pages()->Texts(1).first(), QStringLiteral("Run 2"));
}

// The product field and the container's group header are both hidden.
TEST_F(LayoutTest, InvisibleElementsAndBandsTakeNoRoom) {
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0);
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Legs"), 1.0, 1.0);
    shape_.product->SetVisible(false);
    shape_.container->HeaderBand().SetVisible(false);
    auto pages = Generate();
    const QStringList texts = pages->Texts(1);
    EXPECT_FALSE(texts.contains(QStringLiteral("Wings")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Container")));
    // The first "1,00" is a detail figure; with the group header hidden, its band starts right at
    // the page header's bottom.
    const auto firstTotal = FindText(*pages, 1, QStringLiteral("1,00"));
    ASSERT_TRUE(firstTotal);
    EXPECT_NEAR(firstTotal->box.top(), 6.35 + 20, 1e-6);  // right under the page header
}

TEST_F(LayoutTest, ImagesStretchToTheirBoxAndEmptyImagesPrintNothing) {
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0);
    // The image is added to the page header after the fixture has been built.
    auto* logo = shape_.report.HeaderBand().Add<TppImage>(QStringLiteral("ppImage1"));
    logo->SetBounds(1.323, 0.265, 38.1, 15.346);
    auto countImages = [](const TppPage& page) {
        return std::count_if(page.items.begin(), page.items.end(), [](const TppPageItem& item) {
            return std::holds_alternative<TppImageItem>(item);
        });
    };
    // With no picture set, the image puts no item on the page.
    EXPECT_EQ(countImages(Generate()->Page(1)), 0);
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    logo->SetPicture(picture);
    auto pages = Generate();
    ASSERT_EQ(countImages(pages->Page(1)), 1);
    for (const TppPageItem& item : pages->Page(1).items) {
        if (const auto* image = std::get_if<TppImageItem>(&item)) {
            // The box is the element's bounds shifted by 6.35 on both axes, not the picture's 40 ×
            // 10, so the picture is stretched.
            EXPECT_EQ(image->box, QRectF(6.35 + 1.323, 6.35 + 0.265, 38.1, 15.346));
        }
    }
}

TEST_F(LayoutTest, TheReportFindsItsElementsByName) {
    // Lookup is by object name across the whole report; the typed form gives nullptr when the name
    // belongs to another type.
    EXPECT_EQ(shape_.report.FindComponent<TppLabel>(QStringLiteral("ppLabel1")), shape_.title);
    EXPECT_EQ(shape_.report.FindComponent<TppDBCalc>(QStringLiteral("ppDBCalc10")),
              shape_.grandTotal);
    EXPECT_EQ(shape_.report.FindComponent<TppLabel>(QStringLiteral("ppDBCalc10")), nullptr);
    EXPECT_EQ(shape_.report.FindComponent(QStringLiteral("ppMissing")), nullptr);
}

TEST_F(LayoutTest, ClearErrorsForWhatCannotBePrinted) {
    // Returns the EReportError text, or "<no error>" so a missing throw shows up in the
    // comparison.
    auto errorOf = [](auto&& action) {
        try {
            action();
        } catch (const EReportError& e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(errorOf([&] { shape_.report.SetDeviceType(QStringLiteral("Fax")); }),
              QStringLiteral("Unknown report device type 'Fax'"));
    // The rejected type leaves the device type as it was.
    EXPECT_EQ(shape_.report.DeviceType(), QStringLiteral("Screen"));

    // PDFFile with no file name is accepted here and fails only at Print.
    shape_.report.SetDeviceType(QStringLiteral("PDFFile"));
    EXPECT_EQ(errorOf([&] { shape_.report.Print(); }),
              QStringLiteral("No file name was given for the PDF file"));

    shape_.report.SetDeviceType(QStringLiteral("Screen"));
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0);
    // A field missing from the pipeline's field list fails only when Print reads it.
    shape_.total->SetDataField(QStringLiteral("PRICE"));
    EXPECT_EQ(errorOf([&] { shape_.report.Print(); }), QStringLiteral("Field 'PRICE' not found"));

    shape_.report.SetDataPipeline(nullptr);
    // The message names the report by its object name.
    EXPECT_EQ(errorOf([&] { shape_.report.Print(); }),
              QStringLiteral("Report RB_Relatorio has no data pipeline"));
}

TEST(FontResolution, ArialAndVerdanaResolveToTheirMetricCompatibleFreeFonts) {
    TppTextMeasure measure;
    // Each family requested by the report resolves to the family given.
    EXPECT_EQ(measure.Family({QStringLiteral("Arial"), 10}), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(measure.Family({QStringLiteral("Verdana"), 9}), QStringLiteral("DejaVu Sans"));
    // Liberation Sans has Arial's widths: a digit advances 0.556 em.
    EXPECT_NEAR(measure.TextWidth({QStringLiteral("Arial"), 10}, QStringLiteral("0000000000")),
                10 * 0.556 * 10 * 25.4 / 72, 0.05);
}

}  // namespace
}  // namespace kavro::platform
