/*
 * Prints the shipping report through the PDF file and printer devices and checks the text
 * poppler's pdftotext reads back from the files. PdfTest gives each test its own temporary folder
 * and a fixed clock. Each test sets its separators with ScopedFormatSettings before printing.
 * PrintPdf switches the device to PDFFile, names the file, prints and reads the pages back.
 * PrinterTest adds a dialog script: each ExpectModal answer must be queued before the Print call
 * that opens the print dialog, which then either cancels or prints to a PDF that is read back the
 * same way.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/core/date_time.h"
#include "platform/core/format_settings.h"
#include "platform/report/pages/page_list.h"
#include "platform/ui/dialog_script.h"
#include "report_fixture.h"

namespace kavro::platform {
namespace {

using test::PdfPages;
using test::RunPoppler;
using test::ShippingShape;

// Each test picks its own pair, so the printed separators can be checked both ways.
FormatSettings Settings(QChar decimal, QChar thousand) {
    FormatSettings settings;
    settings.DecimalSeparator = decimal;
    settings.ThousandSeparator = thousand;
    return settings;
}

class PdfTest : public ::testing::Test {
  protected:
    // Files go in the fixture's temporary folder, so tests never share an output file.
    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Prints the shape to a PDF file and returns the text of its pages.
    QStringList PrintPdf(const char* name) {
        // Print on PDFFile needs a file name, so it is set before each print.
        shape_.report.SetDeviceType(QStringLiteral("PDFFile"));
        shape_.report.SetTextFileName(Path(name));
        shape_.report.Print();
        return PdfPages(Path(name));
    }

    QTemporaryDir dir_;
    ScopedLocalClock clock_{[] { return EncodeDate(2026, 12, 15) + EncodeTime(7, 5, 0, 0); }};
    ShippingShape shape_;
};

// One line of the PDF text with the blanks between columns made single.
QStringList Lines(const QString& page) {
    QStringList lines;
    for (const QString& line : page.split(u'\n')) {
        // simplified trims and collapses the runs of blanks that -layout uses between columns, so
        // a row compares as "Wings 10,00 1.000,00"; blank lines are dropped.
        const QString simple = line.simplified();
        if (!simple.isEmpty()) {
            lines << simple;
        }
    }
    return lines;
}

// The grand total is 1000 + 250.5 − 1234.5 = 16; the negative prints in parentheses, so "-1.234"
// must not appear anywhere.
TEST_F(PdfTest, GroupsSumsAndNegativeValuesReadBackFromThePdf) {
    ScopedFormatSettings settings(Settings(u',', u'.'));
    shape_.AddRow(QStringLiteral("MSCU 1"), QStringLiteral("Wings"), 10.0, 1000.0);
    shape_.AddRow(QStringLiteral("MSCU 1"), QStringLiteral("Breast"), 5.0, 250.5);
    // 1200 cartons checks the thousand dot, "1.200,00".
    shape_.AddRow(QStringLiteral("MSCU 2"), QStringLiteral("Feet"), 1200.0, -1234.5);
    const QStringList pages = PrintPdf("groups.pdf");
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = Lines(pages[0]);
    const QStringList expected = {
        "Shipping Details",
        "Container MSCU 1",
        "Wings 10,00 1.000,00",
        "Breast 5,00 250,50",
        "Total Container 15,00 1.250,50",
        "Container MSCU 2",
        "Feet 1.200,00 (1.234,50)",
        "Total Container 1.200,00 (1.234,50)",
        "Total Geral 16,00",
    };
    for (const QString& line : expected) {
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << pages[0].toStdString();
    }
    // The footer line: date and time of printing, page N of M and the total after "Pag.:".
    EXPECT_TRUE(lines.last().contains(QStringLiteral("Emissão: 15/12/2026 07:05:00")))
        << lines.last().toStdString();
    EXPECT_TRUE(lines.last().contains(QStringLiteral("Pag.: 1"))) << lines.last().toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("-1.234")));
}

// Swapped separators: 234567 prints as "234,567.00" and −0.5 as "(0.50)".
TEST_F(PdfTest, TheSeparatorsFollowTheFormatSettings) {
    ScopedFormatSettings settings(Settings(u'.', u','));
    shape_.AddRow(QStringLiteral("MSCU 1"), QStringLiteral("Wings"), 234567.0, -0.5);
    const QStringList pages = PrintPdf("american.pdf");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(Lines(pages[0]).contains(QStringLiteral("Wings 234,567.00 (0.50)")))
        << pages[0].toStdString();
}

TEST_F(PdfTest, EveryPageOfAThreePageReportShowsTheTotalPageCount) {
    ScopedFormatSettings settings(Settings(u',', u'.'));
    // Enough rows for a little over two pages.
    const int perPage = 55;
    shape_.AddRows(2 * perPage + 20, 30);
    const QStringList pages = PrintPdf("three.pdf");
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QStringList lines = Lines(pages[i]);
        // Every page shows the total of 3 after "Pag.:", not its own number.
        EXPECT_TRUE(lines.last().contains(QStringLiteral("Pag.: 3")))
            << i << ": " << lines.last().toStdString();
        EXPECT_TRUE(lines.last().contains(QStringLiteral("Page %1 of 3").arg(i + 1)))
            << lines.last().toStdString();
        EXPECT_EQ(lines.first(), QStringLiteral("Shipping Details"));
    }
}

// The memo wraps, and the total is Null.
TEST_F(PdfTest, AWrappedMemoPrintsEveryLineAndANullFieldNothing) {
    ScopedFormatSettings settings(Settings(u',', u'.'));
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, Variant(),
                  QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa"));
    const QStringList pages = PrintPdf("memo.pdf");
    ASSERT_EQ(pages.size(), 1);
    const QString simple = pages[0].simplified();
    for (const char* word : {"alpha", "gamma", "epsilon", "theta", "kappa"}) {
        EXPECT_TRUE(simple.contains(QString::fromLatin1(word))) << word;
    }
    // The memo took more than one line.
    const QStringList lines = Lines(pages[0]);
    const auto withAlpha = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QStringLiteral("alpha"));
    });
    ASSERT_NE(withAlpha, lines.end());
    // The first memo line lacks the last word, so the memo took more than one line.
    EXPECT_FALSE(withAlpha->contains(QStringLiteral("kappa")));
    // The Null total printed nothing after the cartons and the memo's first line.
    EXPECT_TRUE(withAlpha->startsWith(QStringLiteral("Wings 1,00 alpha")))
        << withAlpha->toStdString();
    // No "0,00" on that line: Null prints as nothing, not as zero.
    EXPECT_FALSE(withAlpha->contains(QStringLiteral("0,00")));
}

TEST_F(PdfTest, FontsAreEmbeddedAsSubsets) {
    ScopedFormatSettings settings(Settings(u',', u'.'));
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0);
    // A Verdana label in the page footer puts a second font family into the file.
    shape_.report.FooterBand().Add<TppLabel>(QStringLiteral("ppLabel2"));
    auto* brand = shape_.report.FindComponent<TppLabel>(QStringLiteral("ppLabel2"));
    brand->SetCaption(QStringLiteral("Kavro - Sistemas Corporativos"));
    brand->SetFont({QStringLiteral("Verdana"), 9});
    brand->SetBounds(0, 0.529, 54.24, 3.969);
    PrintPdf("fonts.pdf");
    const QStringList rows =
        RunPoppler(QStringLiteral("pdffonts"), {Path("fonts.pdf")}).split(u'\n').mid(2);
    QStringList embedded;
    for (const QString& row : rows) {
        // A font type can be more than one word, so columns are counted from the end; rows with
        // fewer than six columns are skipped.
        const QStringList columns = row.simplified().split(u' ');
        if (columns.size() < 6) {
            continue;
        }
        // name type encoding emb sub uni object id: "emb" is the fifth column from the end.
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << row.toStdString();
        // The first column is the font name.
        embedded << columns[0];
    }
    EXPECT_TRUE(embedded.contains(QStringLiteral("LiberationSans")))
        << embedded.join(u' ').toStdString();
    EXPECT_TRUE(embedded.contains(QStringLiteral("DejaVuSans")))
        << embedded.join(u' ').toStdString();
    // Only the glyphs used travel: the whole file is far smaller than one of the fonts
    // (Liberation Sans Regular alone is 139 KB, DejaVu Sans 757 KB).
    EXPECT_LT(QFile(Path("fonts.pdf")).size(), 40 * 1024);
}

TEST_F(PdfTest, AnUnwritablePathIsAClearError) {
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 1.0, 1.0);
    shape_.report.SetDeviceType(QStringLiteral("PDFFile"));
    // The folders under the temporary folder do not exist, so the file cannot be opened.
    const QString path = Path("missing/folder/out.pdf");
    shape_.report.SetTextFileName(path);
    try {
        shape_.report.Print();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // The message ends with the path that could not be written.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Cannot write the PDF file ") + path);
    }
}

class PrinterTest : public PdfTest {
  protected:
    // Failures of the script are reported as test failures.
    TDialogScript script_{[](const QString& failure) { ADD_FAILURE() << failure.toStdString(); }};
};

// Answers the print dialog by printing to a PDF file.
TModalAction PrintToFile(const QString& path) {
    // The path is captured by value because the action runs later, when Print opens the dialog.
    return [path](QWidget& window) {
        auto& dialog = dynamic_cast<QPrintDialog&>(window);
        EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(path);
        // Accepting lets Print go on to generate and print through the printer set up here.
        dialog.done(QDialog::Accepted);
    };
}

TEST_F(PrinterTest, ThePrinterPrintsAfterThePrintDialogAndPrintingToAFileWorks) {
    ScopedFormatSettings settings(Settings(u',', u'.'));
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 2.0, 3.5);
    int generations = 0;
    shape_.report.BeforePrint = [&](QObject*) { ++generations; };
    shape_.report.SetDeviceType(QStringLiteral("Printer"));

    // Queued before Print, which blocks while the modal dialog is open.
    script_.ExpectModal(
        [](QWidget& window) { dynamic_cast<QDialog&>(window).done(QDialog::Rejected); });
    shape_.report.Print();
    EXPECT_EQ(generations, 0);  // a cancelled dialog prints nothing and makes nothing

    script_.ExpectModal(PrintToFile(Path("printed.pdf")));
    shape_.report.Print();
    // The accepted dialog led to exactly one generation.
    EXPECT_EQ(generations, 1);
    const QStringList pages = PdfPages(Path("printed.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(Lines(pages[0]).contains(QStringLiteral("Wings 2,00 3,50")))
        << pages[0].toStdString();
}

TEST_F(PrinterTest, KeptPagesPrintWithoutANewGeneration) {
    shape_.AddRow(QStringLiteral("C1"), QStringLiteral("Wings"), 2.0, 3.5);
    int generations = 0;
    shape_.report.BeforePrint = [&](QObject*) { ++generations; };
    shape_.report.Print();  // to the screen: the pages are kept
    ASSERT_EQ(generations, 1);
    shape_.pipeline->Clear();  // the data is gone; the kept pages still hold it

    script_.ExpectModal(PrintToFile(Path("kept.pdf")));
    // Returns true and prints the kept pages without running BeforePrint again.
    EXPECT_TRUE(shape_.report.PrintKeptPages());
    EXPECT_EQ(generations, 1);
    const QStringList pages = PdfPages(Path("kept.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Wings")));
}

}  // namespace
}  // namespace kavro::platform
