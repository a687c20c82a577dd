// A banded report: page settings, a data pipeline, page header, groups, detail, summary and page
// footer bands, and the device its pages go to. Print runs the before-print event, generates the
// pages (two passes, so every page knows the total) and sends them to the device; the pages are
// kept, so a viewer pages back and prints them again without reading the data again.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/definition/band.h"
#include "platform/report/definition/page_settings.h"
#include "platform/report/definition/pipeline.h"
#include "platform/report/definition/report_texts.h"

namespace kavro::platform {

class TppPageList;

// What shows a report's pages on screen (the viewer): told when a generation starts, how it
// progresses and which pages it made.
class TppScreenDevice {
  public:
    virtual ~TppScreenDevice() = default;
    virtual void ReportStatus(const QString& status) = 0;
    virtual void ReceivePages(std::shared_ptr<const TppPageList> pages) = 0;
};

// The device names a report is sent to.
inline const QString kDeviceScreen = QStringLiteral("Screen");
inline const QString kDevicePrinter = QStringLiteral("Printer");
inline const QString kDevicePdfFile = QStringLiteral("PDFFile");

class TppReport : public QObject {
    Q_OBJECT

  public:
    explicit TppReport(QObject* parent = nullptr);
    ~TppReport() override;

    TppPageSettings& PrinterSetup() { return pageSettings_; }
    const TppPageSettings& PrinterSetup() const { return pageSettings_; }

    TppDataPipeline* DataPipeline() const { return pipeline_.data(); }
    void SetDataPipeline(TppDataPipeline* pipeline) { pipeline_ = pipeline; }

    TppBand& HeaderBand() const { return *header_; }
    TppBand& DetailBand() const { return *detail_; }
    TppBand& SummaryBand() const { return *summary_; }
    TppBand& FooterBand() const { return *footer_; }
    // Groups nest in the order they are added: the first is the outermost.
    TppGroup* AddGroup(const QString& name, const QString& breakName);
    const std::vector<TppGroup*>& Groups() const { return groups_; }

    // Two passes (the default) let "total pages" print on every page.
    bool TwoPass() const { return twoPass_; }
    void SetTwoPass(bool twoPass) { twoPass_ = twoPass; }

    // "Screen", "Printer" or "PDFFile"; another name raises EReportError.
    QString DeviceType() const { return deviceType_; }
    void SetDeviceType(const QString& deviceType);
    // The file the PDFFile device writes.
    QString TextFileName() const { return textFileName_; }
    void SetTextFileName(const QString& fileName) { textFileName_ = fileName; }
    // The Printer device shows the print dialog first unless it is turned off; the dialog may
    // offer printing to a file.
    bool ShowPrintDialog() const { return showPrintDialog_; }
    void SetShowPrintDialog(bool show) { showPrintDialog_ = show; }
    bool AllowPrintToFile() const { return allowPrintToFile_; }
    void SetAllowPrintToFile(bool allow) { allowPrintToFile_ = allow; }
    // The name of the print job and of the PDF document.
    // The language of the texts the kit writes itself: status lines and "page N of M".
    TppLanguage Language() const { return language_; }
    void SetLanguage(TppLanguage language) { language_ = language; }

    QString DocumentName() const { return documentName_; }
    void SetDocumentName(const QString& name) { documentName_ = name; }

    // Runs before each generation of the pages.
    std::function<void(QObject* sender)> BeforePrint;

    // Prints to the device named by DeviceType. For the printer, a cancelled print dialog prints
    // nothing and runs nothing.
    void Print();
    // The pages of the last generation; null before the first.
    std::shared_ptr<const TppPageList> Pages() const { return pages_; }
    // Prints the kept pages (generating them first when there are none) on a printer chosen in the
    // print dialog. False when the dialog was cancelled.
    bool PrintKeptPages();

    // The viewer that shows this report's screen pages and generation status; one at a time.
    void SetScreenDevice(TppScreenDevice* device) { screenDevice_ = device; }
    TppScreenDevice* ScreenDevice() const { return screenDevice_; }

    // A band, group or element of this report by its name.
    QObject* FindComponent(const QString& name) const;
    template <class T>
    T* FindComponent(const QString& name) const {
        return qobject_cast<T*>(FindComponent(name));
    }

  private:
    // Runs the before-print event and both passes; keeps and returns the pages.
    std::shared_ptr<const TppPageList> Generate();
    void ReportStatus(const QString& status);

    TppPageSettings pageSettings_;
    QPointer<TppDataPipeline> pipeline_;
    TppBand* header_;
    TppBand* detail_;
    TppBand* summary_;
    TppBand* footer_;
    std::vector<TppGroup*> groups_;
    bool twoPass_ = true;
    QString deviceType_ = kDeviceScreen;
    QString textFileName_;
    bool showPrintDialog_ = true;
    bool allowPrintToFile_ = true;
    QString documentName_ = QStringLiteral("Report");
    TppLanguage language_ = TppLanguage::English;
    std::shared_ptr<const TppPageList> pages_;
    TppScreenDevice* screenDevice_ = nullptr;  // not owned; the viewer detaches itself
};

}  // namespace kavro::platform
