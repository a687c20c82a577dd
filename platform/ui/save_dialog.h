// The platform's save dialog: asks for a file name to write, adding the default extension when
// the user typed a name without one. It runs modally through the application object, so a dialog
// script answers it in tests.
#pragma once

#include <QObject>
#include <QString>

namespace kavro::platform {

class TSaveDialog : public QObject {
    Q_OBJECT

  public:
    explicit TSaveDialog(QObject* owner = nullptr) : QObject(owner) {}

    // The extension (without the dot) added to a name typed without one.
    const QString& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& extension) { defaultExt_ = extension; }
    // The chosen file (also the name the dialog starts with).
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    // Shows the dialog and waits; true when the user confirmed a name, which is then FileName.
    bool Execute();

  private:
    QString defaultExt_;
    QString fileName_;
};

}  // namespace kavro::platform
