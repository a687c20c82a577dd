// The platform's text rules, each written once: what counts as a blank around a value, which
// letters change case, and how a value is quoted into a statement. Every caller uses these; none
// writes its own.
#pragma once

#include <QChar>
#include <QString>

namespace kavro::platform {

// The text without its leading and trailing blanks: every character up to U+0020 (space and the
// control characters). Other spaces (U+00A0, U+2003, ...) are text and stay.
QString Trim(const QString& text);

// Only the unaccented letters a to z (A to Z) change case; every other character stays as it is.
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);

// `text` enclosed in `quote`, every `quote` inside doubled: QuotedStr for a string literal
// ('O''Brien'), AnsiQuotedStr(name, '"') for a quoted identifier.
QString AnsiQuotedStr(const QString& text, QChar quote);
inline QString QuotedStr(const QString& text) {
    return AnsiQuotedStr(text, QLatin1Char('\''));
}

}  // namespace kavro::platform
