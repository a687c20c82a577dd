// The grid kit's localizer: texts of the kit in the languages of a translation file (the format is
// described in localizer_file.h). While a localizer is active, the kit takes its texts from the
// chosen language through cxGetResourceString.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/lang/localizer_file.h"

namespace kavro::platform {

class TcxLocalizer : public QObject {
    Q_OBJECT

  public:
    explicit TcxLocalizer(QObject* owner = nullptr);
    ~TcxLocalizer() override;

    // Loads a translation file; throws ELocalizerFileError naming the file and the line. On an
    // error the localizer keeps what it had. After a load the locale is the first language.
    void LoadFromFile(const QString& path);
    QString FileName() const { return fileName_; }

    // The names of the file's languages, in file order.
    QStringList Languages() const;

    // Index into Languages(), from 0; -1 while no file is loaded. Setting it clamps the index to
    // the languages the file defines.
    int Locale() const { return locale_; }
    void SetLocale(int index);

    // While active, this localizer supplies the kit's texts.
    bool Active() const { return active_; }
    void SetActive(bool active);

    // The text for `key` in the chosen language, or `fallback` when there is none or the
    // localizer is inactive.
    QString Translate(const QString& key, const QString& fallback) const;

  private:
    TLocalizerFile file_;
    QString fileName_;
    int locale_ = -1;
    bool active_ = false;
};

// The kit's text for `key`: from the active localizer, else `fallback` (the built-in text).
QString cxGetResourceString(const QString& key, const QString& fallback);

}  // namespace kavro::platform
