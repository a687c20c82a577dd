#include "platform/ui/save_dialog.h"

#include <QFileDialog>
#include <QWidget>

#include "platform/ui/application.h"

namespace kavro::platform {

bool TSaveDialog::Execute() {
    QFileDialog dialog(qobject_cast<QWidget*>(parent()));
    dialog.setObjectName(objectName());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: the same on every desktop, and a script can answer it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question belongs to the export that writes the file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultExt_);
    if (!fileName_.isEmpty()) {
        dialog.selectFile(fileName_);
    }
    if (Application().ExecDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return false;
    }
    fileName_ = chosen.first();
    return true;
}

}  // namespace kavro::platform
