#include "lookup/search_text.h"

#include "platform/core/text_rules.h"

namespace kavro::lookup {

using platform::AnsiQuotedStr;
using platform::QuotedStr;

QStringList SearchOperators() {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QString QuotedIdentifier(const QString& name) {
    return AnsiQuotedStr(name, u'"');
}

SearchTerm CaseSearchTerm(TCaseMode mode, const QString& fieldName, const QString& typed) {
    const QString column = QuotedIdentifier(fieldName);
    switch (mode) {
        case TCaseMode::Upper:
            return {QStringLiteral("Upper(") + column + u')', platform::UpperCase(typed)};
        case TCaseMode::Lower:
            return {QStringLiteral("Lower(") + column + u')', platform::LowerCase(typed)};
        case TCaseMode::AsTyped:
            break;
    }
    return {column, typed};
}

QString SearchCondition(const QString& op, const QString& value) {
    const QString trimmed = platform::Trim(value);
    const QString percent = QStringLiteral("%");
    if (op == QLatin1String("Contendo")) {
        return QStringLiteral("LIKE ") + QuotedStr(percent + trimmed + percent) + u' ';
    }
    if (op == QLatin1String("Iniciado")) {
        return QStringLiteral("LIKE ") + QuotedStr(trimmed + percent) + u' ';
    }
    if (op == QLatin1String("Finalizado")) {
        return QStringLiteral("LIKE ") + QuotedStr(percent + trimmed) + u' ';
    }
    return op + u' ' + QuotedStr(trimmed) + u' ';
}

}  // namespace kavro::lookup
