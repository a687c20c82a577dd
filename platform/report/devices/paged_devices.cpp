#include "platform/report/devices/paged_devices.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

#include "platform/files/replacing_file.h"
#include "platform/report/definition/report_error.h"
#include "platform/report/pages/page_list.h"
#include "platform/report/pages/page_painter.h"
#include "platform/ui/application.h"

namespace kavro::platform {

namespace {

QPageSize PaperOf(double width, double height) {
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

// Draws pages `from` to `to` on a paged device whose painter is active.
void DrawPages(QPainter& painter, QPagedPaintDevice& device, const TppPageList& pages, int from,
               int to, const TppDrawProgress& progress) {
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    for (int number = from; number <= to; ++number) {
        if (number > from && !device.newPage()) {
            throw EReportError(QStringLiteral("Cannot start page %1 on the device").arg(number));
        }
        PaintPage(painter, pages, pages.Page(number), dotsPerMm);
        if (progress) {
            progress(number);
        }
    }
}

}  // namespace

void WritePdf(const TppPageList& pages, const QString& fileName, const QString& title,
              const TppDrawProgress& progress) {
    if (fileName.isEmpty()) {
        throw EReportError(QStringLiteral("No file name was given for the PDF file"));
    }
    std::optional<ReplacingFile> file;
    try {
        file.emplace(fileName);
    } catch (const EFileWriteError&) {
        throw EReportError(QStringLiteral("Cannot write the PDF file %1").arg(fileName));
    }
    {
        QPdfWriter writer(&file->Device());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kavro"));
        writer.setPageSize(PaperOf(pages.PageSize().width(), pages.PageSize().height()));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw EReportError(QStringLiteral("Cannot write the PDF file %1").arg(fileName));
        }
        DrawPages(painter, writer, pages, 1, pages.Count(), progress);
        if (!painter.end()) {
            throw EReportError(QStringLiteral("Cannot write the PDF file %1").arg(fileName));
        }
    }
    file->Commit();
}

void SetUpPrinter(QPrinter& printer, double pageWidth, double pageHeight,
                  const QString& documentName) {
    printer.setDocName(documentName);
    printer.setFullPage(true);
    printer.setPageSize(PaperOf(pageWidth, pageHeight));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

void SetUpPrinter(QPrinter& printer, const TppPageList& pages, const QString& documentName) {
    SetUpPrinter(printer, pages.PageSize().width(), pages.PageSize().height(), documentName);
}

bool ChoosePrinter(QPrinter& printer, bool allowPrintToFile) {
    QPrintDialog dialog(&printer);  // over the window that opens it
    dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return Application().ExecDialog(dialog) == QDialog::Accepted;
}

void PrintPages(QPrinter& printer, const TppPageList& pages, const TppDrawProgress& progress) {
    int from = 1;
    int to = pages.Count();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(pages.Count(), std::max(from, printer.toPage()));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw EReportError(QStringLiteral("Cannot print on printer %1").arg(printer.printerName()));
    }
    if (from <= to) {
        DrawPages(painter, printer, pages, from, to, progress);
    }
    painter.end();
}

}  // namespace kavro::platform
