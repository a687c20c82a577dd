#include "platform/report/definition/report.h"

#include <QCoreApplication>
#include <QPrinter>

#include "platform/report/definition/report_error.h"
#include "platform/report/devices/paged_devices.h"
#include "platform/report/layout/layout_engine.h"
#include "platform/report/layout/text_measure.h"
#include "platform/report/pages/page_list.h"

namespace kavro::platform {

TppReport::TppReport(QObject* parent)
    : QObject(parent),
      header_(new TppBand(this, TppBandType::btHeader, QStringLiteral("HeaderBand"))),
      detail_(new TppBand(this, TppBandType::btDetail, QStringLiteral("DetailBand"))),
      summary_(new TppBand(this, TppBandType::btSummary, QStringLiteral("SummaryBand"))),
      footer_(new TppBand(this, TppBandType::btFooter, QStringLiteral("FooterBand"))) {}

TppReport::~TppReport() = default;

TppGroup* TppReport::AddGroup(const QString& name, const QString& breakName) {
    auto* group = new TppGroup(this, name, breakName);
    groups_.push_back(group);
    return group;
}

void TppReport::SetDeviceType(const QString& deviceType) {
    for (const QString& known : {kDeviceScreen, kDevicePrinter, kDevicePdfFile}) {
        if (deviceType.compare(known, Qt::CaseInsensitive) == 0) {
            deviceType_ = known;
            return;
        }
    }
    throw EReportError(QStringLiteral("Unknown report device type '%1'").arg(deviceType));
}

QObject* TppReport::FindComponent(const QString& name) const {
    return name.isEmpty() ? nullptr : findChild<QObject*>(name);
}

void TppReport::ReportStatus(const QString& status) {
    if (screenDevice_ != nullptr) {
        screenDevice_->ReportStatus(status);
    }
}

std::shared_ptr<const TppPageList> TppReport::Generate() {
    if (BeforePrint) {
        BeforePrint(this);
    }
    ReportStatus(AccessingDataText(language_));
    TppTextMeasure measure;
    TppLayoutEngine engine(*this, measure);
    std::shared_ptr<const TppPageList> pages = engine.Run([this](int pageNo) {
        ReportStatus(CalculatingPageText(language_, pageNo));
        // Keeps the windows painted while a long report is made; input waits until it is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    pages_ = pages;
    return pages;
}

void TppReport::Print() {
    if (deviceType_ == kDevicePrinter) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPrinter(printer, pageSettings_.PageWidth(), pageSettings_.PageHeight(), documentName_);
        if (showPrintDialog_ && !ChoosePrinter(printer, allowPrintToFile_)) {
            return;
        }
        const auto pages = Generate();
        PrintPages(printer, *pages, [this, &pages](int pageNo) {
            ReportStatus(PrintingPageText(language_, pageNo, pages->Count()));
        });
    } else if (deviceType_ == kDevicePdfFile) {
        if (textFileName_.isEmpty()) {
            throw EReportError(QStringLiteral("No file name was given for the PDF file"));
        }
        const auto pages = Generate();
        WritePdf(*pages, textFileName_, documentName_);
    } else {
        const auto pages = Generate();
        if (screenDevice_ != nullptr) {
            screenDevice_->ReceivePages(pages);
        }
    }
}

bool TppReport::PrintKeptPages() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, pageSettings_.PageWidth(), pageSettings_.PageHeight(), documentName_);
    if (!ChoosePrinter(printer, allowPrintToFile_)) {
        return false;
    }
    const auto pages = pages_ ? pages_ : Generate();
    PrintPages(printer, *pages, [this, &pages](int pageNo) {
        ReportStatus(PrintingPageText(language_, pageNo, pages->Count()));
    });
    return true;
}

}  // namespace kavro::platform
