// Shared pieces of the Shipping Details tests: the library loaded and synchronised over the demo
// database, separators set explicitly, invoices made for a case, and PDF text read back with
// pdftotext.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>

#include "demo/calendar.h"
#include "demo/logos.h"
#include "platform/core/format_settings.h"
#include "plugin/plugin_test_support.h"
#include "support/test_files.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace kavro::reports::test {

using kavro::test::Driver;
using kavro::test::TestContainer;
using kavro::test::TestInvoice;
using kavro::test::TestLine;

class ShippingTest : public plugin::test::SyncedLibraryTest {
  protected:
    explicit ShippingTest(Driver driver = Driver::Embedded) : SyncedLibraryTest(driver) {}
    void SetUp() override {
        SyncedLibraryTest::SetUp();
        saved_ = platform::GlobalFormatSettings();
        platform::FormatSettings& settings = platform::GlobalFormatSettings();
        settings.DecimalSeparator = QLatin1Char('.');
        settings.ThousandSeparator = QLatin1Char(',');
        settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    }
    void TearDown() override {
        platform::GlobalFormatSettings() = saved_;
        SyncedLibraryTest::TearDown();
    }

    QString PdfPath(const QString& name = QStringLiteral("report.pdf")) const {
        return out_.filePath(name);
    }

    QTemporaryDir out_;
    platform::FormatSettings saved_;
};

// A carton line: contracted and shipped quantity, net and gross weight, unit value.
inline TestLine Line(const std::string& code, const std::string& product, double quantity,
                     std::optional<double> shipped, double net, double gross, double unitValue) {
    TestLine line;
    line.productCode = code;
    line.product = product;
    line.quantity = quantity;
    line.shippedQuantity = shipped;
    line.netWeight = net;
    line.grossWeight = gross;
    line.unitValue = unitValue;
    return line;
}

// An invoice of company 1 with two containers of two lines each, advance payments and a payment
// that is not an advance; a line sold by weight and one with the customer's own description.
inline TestInvoice TwoContainerInvoice() {
    TestInvoice invoice;
    invoice.company = 1;
    invoice.number = "SD-77/2024";
    invoice.contract = "CT-2024/0999 TEST FOODS";
    invoice.currency = "US$";
    invoice.country = "Japão";
    invoice.port = "Yokohama";
    invoice.importer = "Nippon Foods Trading Co., Ltd.";
    invoice.consignee = "Mitsuwa Shoji K.K.";
    invoice.vessel = "MSC ANNA";
    invoice.shippingMarks = "NFT / YOKOHAMA";
    invoice.departure = demo::dateOf(2024, 3, 8);
    invoice.arrival = demo::dateOf(2024, 4, 22);
    invoice.draftDeadline = demo::dateOf(2024, 3, 4);
    const TestLine a =
        Line("10.0101", "FROZEN WHOLE CHICKEN", 1200, 1150, 17250.5, 18400.25, 2.345);
    TestLine b = Line("10.0202", "FROZEN CHICKEN WINGS", 800, 790, 9480, 10120.4, 1.98);
    b.customerDescription = "WINGS A-GRADE";
    b.unitType = "P";  // sold by weight
    const TestLine c = Line("10.0303", "FROZEN CHICKEN FEET", 500, 500, 10000, 10650, 1.2);
    const TestLine d =
        Line("10.0404", "FROZEN CHICKEN BREAST", 300, std::nullopt, 4500, 4800, 3.755);
    invoice.containers = {TestContainer{"MSKU 100001-1", {a, b}},
                          TestContainer{"MSKU 100002-2", {d, c}}};
    invoice.advances = {10000, 2345.67};
    invoice.otherPayments = {999};
    return invoice;
}

// Adds the invoices a run must refuse: SD-EMPTY/2024 of company 1, without containers, and
// SD-OTHER/2024 of company 2.
inline void AddRefusedInvoices(kavro::test::TestDatabase& db) {
    TestInvoice empty = TwoContainerInvoice();
    empty.number = "SD-EMPTY/2024";
    empty.containers = {};
    db.addInvoice(empty);
    TestInvoice other = TwoContainerInvoice();
    other.company = 2;
    other.number = "SD-OTHER/2024";
    db.addInvoice(other);
}

// The invoice of TwoContainerInvoice for another company, under a number of its own.
inline TestInvoice InvoiceOfCompany(int company) {
    TestInvoice invoice = TwoContainerInvoice();
    invoice.company = company;
    invoice.number = "SD-CO" + std::to_string(company) + "/2024";
    return invoice;
}

// The demo's logo of a company read as a Windows bitmap straight from the file the demo database
// loads: a null picture when the demo lists none for it or its file is not a bitmap.
inline QImage DemoLogo(int company) {
    const std::filesystem::path manifest = kavro::test::sqlDirectory() / "demo" / "logos.txt";
    for (const demo::LogoEntry& entry : demo::readLogoList(manifest)) {
        if (entry.company == company) {
            const std::filesystem::path file =
                entry.file.is_absolute() ? entry.file : manifest.parent_path() / entry.file;
            return QImage(QString::fromStdString(file.string()), "BMP");
        }
    }
    return {};
}

// Text of a number as the report prints it with '.' and ',': negatives in parentheses.
inline QString Shown(double value, int decimals) {
    const QString digits = QLocale(QLocale::English).toString(std::fabs(value), 'f', decimals);
    return value < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

// The pages of a PDF as text, in reading layout.
inline QStringList PdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// The line of `text` that contains `needle`; empty when none does.
inline QString LineWith(const QString& text, const QString& needle) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(needle)) {
            return line;
        }
    }
    return {};
}

// The numbers of a line, in order, as printed (with separators and parentheses).
inline QStringList Figures(const QString& line) {
    QStringList figures;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!word.isEmpty() && (word[0].isDigit() || word[0] == QLatin1Char('('))) {
            figures << word;
        }
    }
    return figures;
}

}  // namespace kavro::reports::test
