// Pieces the report tests share: a small report of the shipping shape (page header, a group per
// container with its sums, detail, summary and a page footer with "Pag.:" and the page count) over
// rows held in memory, and the text of a PDF file as poppler's pdftotext reads it.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/core/date_time.h"
#include "platform/report/definition/graphics.h"
#include "platform/report/definition/memo.h"
#include "platform/report/definition/report.h"
#include "platform/report/definition/text_elements.h"
#include "platform/ui/ui_test_support.h"  // QString in test messages

namespace kavro::platform::test {

// Runs a program of poppler-utils on a file and returns what it printed; fails the test when the
// program is missing or fails.
inline QString RunPoppler(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60000 ms; a timeout, crash or non-zero exit adds a failure and returns an empty
    // string instead of stopping the test.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    // Standard output is decoded as UTF-8.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF file, in reading order.
inline QStringList PdfPages(const QString& file) {
    // -layout keeps the columns of a row on one line, "-" sends the text to standard output, and
    // form feeds separate the pages.
    QStringList pages = RunPoppler(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), file, QStringLiteral("-")})
                            .split(u'\f');
    // Output ending in a form feed leaves an empty last piece, which is dropped; empty output ends
    // as an empty list.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// A report of the shipping shape over rows (CONTAINER, PRODUCT, CARTONS, TOTAL, NOTE) in memory.
struct ShippingShape {
    // Declared first, so it exists before the constructor builds into it; the pointers below point
    // at elements inside its bands.
    TppReport report;
    TppRowsPipeline* pipeline = nullptr;
    TppGroup* container = nullptr;
    TppLabel* title = nullptr;
    TppDBText* product = nullptr;
    TppDBText* total = nullptr;
    TppDBMemo* note = nullptr;
    TppDBCalc* containerTotal = nullptr;
    TppDBCalc* containerCartons = nullptr;
    TppDBCalc* grandTotal = nullptr;
    TppSystemVariable* pageCount = nullptr;
    TppSystemVariable* pageNo = nullptr;

    // Height of the detail band and of each detail field and the memo; the layout test uses it to
    // find a band's bottom.
    static constexpr double kDetailHeight = 4.233;

    ShippingShape() {
        pipeline = new TppRowsPipeline(&report);
        pipeline->setObjectName(QStringLiteral("ppDBPipeline1"));
        // This field order must match the order of the values in AddRow.
        pipeline->SetFields({QStringLiteral("CONTAINER"), QStringLiteral("PRODUCT"),
                             QStringLiteral("CARTONS"), QStringLiteral("TOTAL"),
                             QStringLiteral("NOTE")});
        // The missing-pipeline error names the report by this object name.
        report.setObjectName(QStringLiteral("RB_Relatorio"));
        report.SetDataPipeline(pipeline);

        TppBand& header = report.HeaderBand();
        header.SetHeight(20);
        title = header.Add<TppLabel>(QStringLiteral("ppLabel1"));
        title->SetCaption(QStringLiteral("Shipping Details"));
        title->SetBounds(124.619, 9.525, 66.675, 6.085);
        title->SetFont({QStringLiteral("Arial"), 16, true});
        // Right-aligned and auto-sized, so the title grows left from its right edge.
        title->SetAlignment(TppAlignment::taRightJustify);
        title->SetAutoSize(true);
        header.Add<TppLine>(QStringLiteral("ppLine4"))->SetBounds(0.794, 16.404, 198.173, 2.381);

        // Groups on CONTAINER: each run of rows with the same value gets this header and footer.
        container = report.AddGroup(QStringLiteral("ppGroup1"), QStringLiteral("CONTAINER"));
        TppBand& groupHeader = container->HeaderBand();
        groupHeader.SetHeight(6);
        auto* caption = groupHeader.Add<TppLabel>(QStringLiteral("ppLabel11"));
        caption->SetCaption(QStringLiteral("Container"));
        caption->SetBounds(2.381, 1, 15.875, 3.969);
        caption->SetFont({QStringLiteral("Arial"), 9, true});
        auto* number = groupHeader.Add<TppDBText>(QStringLiteral("ppDBText1"));
        number->SetDataPipeline(pipeline);
        number->SetDataField(QStringLiteral("CONTAINER"));
        number->SetBounds(19.05, 1, 155.84, 3.969);
        number->SetFont({QStringLiteral("Arial"), 9});

        TppBand& detail = report.DetailBand();
        detail.SetHeight(kDetailHeight);
        // The empty format prints the product text as it is.
        product = AddField(detail, QStringLiteral("ppDBText11"), QStringLiteral("PRODUCT"), 23.283,
                           66.146, QString());
        // Negatives print in parentheses because of the format's second section.
        AddField(detail, QStringLiteral("ppDBText8"), QStringLiteral("CARTONS"), 91.546, 15.081,
                 QStringLiteral("#,0.00;(#,0.00)"))
            ->SetAlignment(TppAlignment::taRightJustify);
        total = AddField(detail, QStringLiteral("ppDBText16"), QStringLiteral("TOTAL"), 177.007,
                         19.579, QStringLiteral("#,0.00;(#,0.00)"));
        total->SetAlignment(TppAlignment::taRightJustify);
        note = detail.Add<TppDBMemo>(QStringLiteral("ppDBMemo1"));
        note->SetDataPipeline(pipeline);
        note->SetDataField(QStringLiteral("NOTE"));
        // At x 110, 40 wide and one detail high; the layout test shows its band growing when it
        // wraps.
        note->SetBounds(110, 0, 40, kDetailHeight);
        note->SetFont({QStringLiteral("Arial"), 8});

        TppBand& groupFooter = container->FooterBand();
        groupFooter.SetHeight(6.085);
        groupFooter.Add<TppLine>(QStringLiteral("ppLine3"))->SetBounds(0, 0, 198.173, 1.058);
        auto* footerCaption = groupFooter.Add<TppLabel>(QStringLiteral("ppLabel16"));
        footerCaption->SetCaption(QStringLiteral("Total Container"));
        footerCaption->SetBounds(2.381, 0.529, 24.342, 3.704);
        footerCaption->SetFont({QStringLiteral("Arial"), 8, true});
        // Resets with the container group, so each group footer sums only its own rows.
        containerCartons = AddCalc(groupFooter, QStringLiteral("ppDBCalc1"),
                                   QStringLiteral("CARTONS"), 91.546, container);
        containerTotal = AddCalc(groupFooter, QStringLiteral("ppDBCalc7"), QStringLiteral("TOTAL"),
                                 177.271, container);

        TppBand& summary = report.SummaryBand();
        summary.SetHeight(7.144);
        auto* grandCaption = summary.Add<TppLabel>(QStringLiteral("ppLabel13"));
        grandCaption->SetCaption(QStringLiteral("Total Geral"));
        grandCaption->SetBounds(3.175, 0.529, 19.05, 3.704);
        grandCaption->SetFont({QStringLiteral("Arial"), 8, true});
        grandTotal = AddCalc(summary, QStringLiteral("ppDBCalc10"), QStringLiteral("TOTAL"),
                             177.271, nullptr);

        TppBand& footer = report.FooterBand();
        footer.SetHeight(5.821);
        footer.Add<TppLine>(QStringLiteral("ppLine1"))->SetBounds(0, 0, 203.2, 1.058);
        auto* issued = footer.Add<TppLabel>(QStringLiteral("ppLabel3"));
        issued->SetCaption(QStringLiteral("Emissão:"));
        issued->SetBounds(130.969, 0, 14.552, 4.233);
        auto* when = footer.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable2"));
        when->SetBounds(147.373, 0, 32.131, 4.022);
        auto* pageCaption = footer.Add<TppLabel>(QStringLiteral("ppLabel4"));
        pageCaption->SetCaption(QStringLiteral("Pag.:"));
        pageCaption->SetBounds(185.738, 0, 8.202, 4.233);
        pageCaption->SetAutoSize(true);  // the footer's labels grow to their text
        pageCount = footer.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable3"));
        // Prints the total page count right after "Pag.:".
        pageCount->SetVarType(TppVarType::vtPageCount);
        pageCount->SetBounds(195.527, 0, 1.852, 4.233);
        pageNo = footer.Add<TppSystemVariable>(QStringLiteral("ppSystemVariable4"));
        // Prints "Page N of M".
        pageNo->SetVarType(TppVarType::vtPageNoDesc);
        // Placed left of the other footer items but added last, so it comes last in the page's
        // texts.
        pageNo->SetBounds(60, 0, 30, 4.233);
    }

    // Every detail field starts at the band's top, one detail high, in Arial 8.
    TppDBText* AddField(TppBand& band, const QString& name, const QString& field, double left,
                        double width, const QString& format) {
        auto* text = band.Add<TppDBText>(name);
        text->SetDataPipeline(pipeline);
        text->SetDataField(field);
        text->SetDisplayFormat(format);
        text->SetBounds(left, 0, width, kDetailHeight);
        text->SetFont({QStringLiteral("Arial"), 8});
        return text;
    }

    // Each sum is 19.579 wide, 0.529 down, bold, right-aligned and in the money format.
    TppDBCalc* AddCalc(TppBand& band, const QString& name, const QString& field, double left,
                       TppGroup* reset) {
        auto* calc = band.Add<TppDBCalc>(name);
        calc->SetDataPipeline(pipeline);
        calc->SetDataField(field);
        calc->SetDisplayFormat(QStringLiteral("#,0.00;(#,0.00)"));
        calc->SetResetGroup(reset);
        calc->SetAlignment(TppAlignment::taRightJustify);
        calc->SetBounds(left, 0.529, 19.579, 4.233);
        calc->SetFont({QStringLiteral("Arial"), 8, true});
        return calc;
    }

    void AddRow(const QString& container, const QString& product, Variant cartons, Variant total,
                Variant note = Variant()) {
        // Values are given in the pipeline's field order.
        pipeline->AddRow({Variant(container), Variant(product), cartons, total, note});
    }

    // `count` detail rows of 1 carton and 10.00 each, in containers of `perContainer` rows.
    void AddRows(int count, int perContainer) {
        for (int i = 0; i < count; ++i) {
            // The container number is i / perContainer, padded to three digits: with 40 per
            // container, row 85 goes in "C002"; products are numbered from 1.
            AddRow(QStringLiteral("C%1").arg(i / perContainer, 3, 10, QLatin1Char('0')),
                   QStringLiteral("Product %1").arg(i + 1), 1.0, 10.0);
        }
    }
};

}  // namespace kavro::platform::test
