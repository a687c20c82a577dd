// The translation file of the grid kit's localizer: an INI-style UTF-8 text file.
//
//   ; comment lines start with ';' or '#'; blank lines are ignored
//   [Languages]
//   Count=2
//   Language1=Portuguese
//   Language2=English
//
//   [Portuguese]
//   cxSGridNoDataInfo=<Sem dados para exibir>
//
//   [English]
//   cxSGridNoDataInfo=<No data to display>
//
// [Languages] gives the number of languages and, in order, their names; each language then has a
// section named after it with KEY=text lines. Keys and texts are trimmed of surrounding blanks; the
// text is everything after the first '='. Every listed language needs its section; a section that
// is not a listed language, a key given twice in a section, a line that is neither a section, a
// comment nor KEY=text, or a line before the first section is an error naming the file and line.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace kavro::platform {

class ELocalizerFileError : public std::runtime_error {
  public:
    // `line` is 1-based; 0 when the error concerns the file as a whole.
    ELocalizerFileError(const QString& file, int line, const QString& problem);
    const QString& File() const { return file_; }
    int Line() const { return line_; }

  private:
    QString file_;
    int line_;
};

struct TLocalizerLanguage {
    QString name;
    QHash<QString, QString> texts;
};

struct TLocalizerFile {
    std::vector<TLocalizerLanguage> languages;  // in the order of [Languages]
};

// Reads and checks a translation file; throws ELocalizerFileError.
TLocalizerFile ReadLocalizerFile(const QString& path);
// Parses the file's contents; `path` only names the file in errors.
TLocalizerFile ParseLocalizerFile(const QByteArray& contents, const QString& path);

}  // namespace kavro::platform
