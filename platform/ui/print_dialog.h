// The platform's print dialog: picks the printer and, when allowed, a page range. It runs modally
// through the application object, so a dialog script answers it in tests.
#pragma once

#include <QObject>
#include <QPrinter>
#include <memory>

namespace kavro::platform {

class TPrintDialog : public QObject {
    Q_OBJECT

  public:
    explicit TPrintDialog(QObject* owner = nullptr);
    ~TPrintDialog() override;

    // Whether the dialog offers a page range.
    bool PageRangeEnabled() const { return pageRange_; }
    void SetPageRangeEnabled(bool enabled) { pageRange_ = enabled; }

    // Shows the dialog and waits; true when the user confirmed. The choices stay in Printer().
    bool Execute();

    QPrinter& Printer() { return *printer_; }

  private:
    bool pageRange_ = false;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace kavro::platform
