#include "platform/lang/localizer_file.h"

#include <QFile>
#include <QStringDecoder>

namespace kavro::platform {

namespace {

constexpr QLatin1String kLanguagesSection("Languages");

struct Line {
    int number = 0;
    QString key;
    QString value;
};

struct Section {
    QString name;
    int line = 0;
    std::vector<Line> lines;

    const Line* Find(const QString& key) const {
        for (const Line& line : lines) {
            if (line.key == key) {
                return &line;
            }
        }
        return nullptr;
    }
};

QString Message(const QString& file, int line, const QString& problem) {
    return line > 0 ? QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(problem)
                    : QStringLiteral("%1: %2").arg(file, problem);
}

class Parser {
  public:
    explicit Parser(const QString& path) : path_(path) {}

    TLocalizerFile Parse(const QByteArray& contents) {
        ReadSections(contents);
        return Build();
    }

  private:
    [[noreturn]] void Fail(int line, const QString& problem) const {
        throw ELocalizerFileError(path_, line, problem);
    }

    void ReadSections(QByteArray contents) {
        if (contents.startsWith("\xEF\xBB\xBF")) {
            contents.remove(0, 3);  // byte order mark written by some editors
        }
        const QList<QByteArray> lines = contents.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            QByteArrayView raw(lines.at(i));
            if (raw.endsWith('\r')) {
                raw.chop(1);
            }
            ReadLine(i + 1, Decode(i + 1, raw));
        }
    }

    QString Decode(int number, QByteArrayView raw) const {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(raw);
        if (decoder.hasError()) {
            Fail(number, QStringLiteral("the text is not UTF-8"));
        }
        return text;
    }

    void ReadLine(int number, const QString& raw) {
        const QString text = raw.trimmed();
        if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#')) {
            return;
        }
        if (text.startsWith(u'[')) {
            if (!text.endsWith(u']') || text.size() < 3 ||
                text.mid(1, text.size() - 2).trimmed().isEmpty()) {
                Fail(number, QStringLiteral("malformed section header \"%1\"").arg(text));
            }
            const QString name = text.mid(1, text.size() - 2).trimmed();
            for (const Section& section : sections_) {
                if (section.name == name) {
                    Fail(number, QStringLiteral("section [%1] appears again (first on line %2)")
                                     .arg(name)
                                     .arg(section.line));
                }
            }
            sections_.push_back(Section{name, number, {}});
            return;
        }
        const qsizetype equals = text.indexOf(u'=');
        const QString key = equals < 0 ? QString() : text.left(equals).trimmed();
        if (key.isEmpty()) {
            Fail(number, QStringLiteral("expected KEY=text, found \"%1\"").arg(text));
        }
        if (sections_.empty()) {
            Fail(number, QStringLiteral("\"%1\" comes before the first section").arg(key));
        }
        Section& section = sections_.back();
        if (const Line* earlier = section.Find(key)) {
            Fail(number, QStringLiteral("key %1 appears again in [%2] (first on line %3)")
                             .arg(key, section.name)
                             .arg(earlier->number));
        }
        section.lines.push_back(Line{number, key, text.mid(equals + 1).trimmed()});
    }

    const Section* FindSection(const QString& name) const {
        for (const Section& section : sections_) {
            if (section.name == name) {
                return &section;
            }
        }
        return nullptr;
    }

    TLocalizerFile Build() const {
        const Section* languages = FindSection(kLanguagesSection);
        if (languages == nullptr) {
            Fail(0, QStringLiteral("there is no [Languages] section"));
        }
        const Line* countLine = languages->Find(QStringLiteral("Count"));
        if (countLine == nullptr) {
            Fail(languages->line, QStringLiteral("[Languages] has no Count"));
        }
        bool isNumber = false;
        const int count = countLine->value.toInt(&isNumber);
        if (!isNumber || count < 1) {
            Fail(countLine->number,
                 QStringLiteral("Count must be a whole number of at least 1, found \"%1\"")
                     .arg(countLine->value));
        }

        TLocalizerFile file;
        for (int i = 1; i <= count; ++i) {
            const QString key = QStringLiteral("Language%1").arg(i);
            const Line* nameLine = languages->Find(key);
            if (nameLine == nullptr) {
                Fail(languages->line, QStringLiteral("[Languages] has no %1").arg(key));
            }
            if (nameLine->value.isEmpty() || nameLine->value == kLanguagesSection) {
                Fail(nameLine->number, QStringLiteral("%1 needs a language name").arg(key));
            }
            for (const TLocalizerLanguage& earlier : file.languages) {
                if (earlier.name == nameLine->value) {
                    Fail(nameLine->number,
                         QStringLiteral("language %1 is listed twice").arg(nameLine->value));
                }
            }
            const Section* section = FindSection(nameLine->value);
            if (section == nullptr) {
                Fail(nameLine->number,
                     QStringLiteral("language %1 has no section [%1]").arg(nameLine->value));
            }
            TLocalizerLanguage language{nameLine->value, {}};
            for (const Line& line : section->lines) {
                language.texts.insert(line.key, line.value);
            }
            file.languages.push_back(std::move(language));
        }

        for (const Line& line : languages->lines) {
            if (line.key == QStringLiteral("Count")) {
                continue;
            }
            bool listed = false;
            for (int i = 1; i <= count && !listed; ++i) {
                listed = line.key == QStringLiteral("Language%1").arg(i);
            }
            if (!listed) {
                Fail(line.number, QStringLiteral("%1 is not a key of [Languages] with Count=%2")
                                      .arg(line.key)
                                      .arg(count));
            }
        }
        for (const Section& section : sections_) {
            if (section.name == kLanguagesSection) {
                continue;
            }
            bool listed = false;
            for (const TLocalizerLanguage& language : file.languages) {
                listed = listed || language.name == section.name;
            }
            if (!listed) {
                Fail(section.line, QStringLiteral("section [%1] is not a language listed in "
                                                  "[Languages]")
                                       .arg(section.name));
            }
        }
        return file;
    }

    QString path_;
    std::vector<Section> sections_;
};

}  // namespace

ELocalizerFileError::ELocalizerFileError(const QString& file, int line, const QString& problem)
    : std::runtime_error(Message(file, line, problem).toStdString()), file_(file), line_(line) {}

TLocalizerFile ParseLocalizerFile(const QByteArray& contents, const QString& path) {
    return Parser(path).Parse(contents);
}

TLocalizerFile ReadLocalizerFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ELocalizerFileError(path, 0,
                                  QStringLiteral("cannot be read: %1").arg(file.errorString()));
    }
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw ELocalizerFileError(path, 0,
                                  QStringLiteral("cannot be read: %1").arg(file.errorString()));
    }
    return ParseLocalizerFile(contents, path);
}

}  // namespace kavro::platform
