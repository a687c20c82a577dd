/*
 * Runs the platform print dialog modally through the application object, on a printer owned by
 * this object, so the choices stay between calls.
 */
#include "platform/ui/print_dialog.h"

#include <QPrintDialog>

#include "platform/ui/application.h"

namespace kavro::platform {

TPrintDialog::TPrintDialog(QObject* owner)
    : QObject(owner), printer_(std::make_unique<QPrinter>()) {}

TPrintDialog::~TPrintDialog() = default;

bool TPrintDialog::Execute() {
    QPrintDialog dialog(printer_.get());  // over the window that opens it
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageRange_);
    return Application().ExecDialog(dialog) == QDialog::Accepted;
}

}  // namespace kavro::platform
