// The office suite's automation objects, served when LibreOffice (soffice) is on the PATH: the
// service manager, which makes the desktop, and the desktop, which loads a document from a file
// address by launching soffice on that file. Nothing else is ever run.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/automation/ole_object.h"

namespace kavro::platform {

// The office suite's program on the PATH. Raises EOleError when it is not installed.
QString OfficeProgram();

// The local path of a file address "file:///..." as the library builds it (the path after the
// three slashes, not percent-encoded; forward slashes). Raises EOleError for any other address.
QString LocalPathOfFileUrl(const QString& url);

class TOfficeDesktop;

class TOfficeDocument : public TAutomationObject {
  public:
    explicit TOfficeDocument(QString path) : path_(std::move(path)) {}
    QString ProgId() const override { return QStringLiteral("com.sun.star.lang.XComponent"); }
    const QString& Path() const { return path_; }

  private:
    QString path_;
};

class TOfficeDesktop : public TAutomationObject {
  public:
    static inline const QString kProgId = QStringLiteral("com.sun.star.frame.Desktop");
    explicit TOfficeDesktop(QString program) : program_(std::move(program)) {}
    QString ProgId() const override { return kProgId; }

    // Opens the document at the file address in the office suite. Only a new frame ("_blank")
    // is offered; the search flags and properties are those of a plain load (0, none). Raises
    // EOleError for another address, a missing file or a program that does not start.
    TOleVariant LoadComponentFromURL(const QString& url, const QString& targetFrame,
                                     int searchFlags, const QStringList& properties);

  private:
    QString program_;
};

class TOfficeServiceManager : public TAutomationObject {
  public:
    static inline const QString kProgId = QStringLiteral("com.sun.star.ServiceManager");
    explicit TOfficeServiceManager(QString program) : program_(std::move(program)) {}
    QString ProgId() const override { return kProgId; }

    // Makes the desktop ("com.sun.star.frame.Desktop"); raises EOleError for any other service.
    TOleVariant createInstance(const QString& service);

  private:
    QString program_;
};

}  // namespace kavro::platform
