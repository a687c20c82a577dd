#include "lookup/search_text.h"

namespace kavro::lookup {

namespace {

QString MapAscii(const QString& text, char16_t from, char16_t to, int shift) {
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() >= from && c.unicode() <= to) {
            c = QChar(char16_t(c.unicode() + shift));
        }
    }
    return result;
}

QString Doubled(QString text, QChar quote) {
    return quote + text.replace(quote, QString(2, quote)) + quote;
}

}  // namespace

QStringList SearchOperators() {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ') {
        ++begin;
    }
    while (end > begin && text[end - 1].unicode() <= u' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString AsciiUpper(const QString& text) {
    return MapAscii(text, u'a', u'z', 'A' - 'a');
}

QString AsciiLower(const QString& text) {
    return MapAscii(text, u'A', u'Z', 'a' - 'A');
}

QString StringLiteral(const QString& text) {
    return Doubled(text, u'\'');
}

QString QuotedIdentifier(const QString& name) {
    return Doubled(name, u'"');
}

SearchTerm CaseSearchTerm(TCaseMode mode, const QString& fieldName, const QString& typed) {
    const QString column = QuotedIdentifier(fieldName);
    switch (mode) {
        case TCaseMode::Upper:
            return {QStringLiteral("Upper(") + column + u')', AsciiUpper(typed)};
        case TCaseMode::Lower:
            return {QStringLiteral("Lower(") + column + u')', AsciiLower(typed)};
        case TCaseMode::AsTyped:
            break;
    }
    return {column, typed};
}

QString SearchCondition(const QString& op, const QString& value) {
    const QString trimmed = TrimBlanks(value);
    const QString percent = QStringLiteral("%");
    if (op == QLatin1String("Contendo")) {
        return QStringLiteral("LIKE ") + StringLiteral(percent + trimmed + percent) + u' ';
    }
    if (op == QLatin1String("Iniciado")) {
        return QStringLiteral("LIKE ") + StringLiteral(trimmed + percent) + u' ';
    }
    if (op == QLatin1String("Finalizado")) {
        return QStringLiteral("LIKE ") + StringLiteral(percent + trimmed) + u' ';
    }
    return op + u' ' + StringLiteral(trimmed) + u' ';
}

}  // namespace kavro::lookup
