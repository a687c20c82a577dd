#include "platform/core/text_rules.h"

namespace kavro::platform {

namespace {

bool IsBlank(QChar c) {
    return c.unicode() <= u' ';
}

QString ShiftRange(QString text, char16_t first, char16_t last, int shift) {
    for (QChar& c : text) {
        if (c.unicode() >= first && c.unicode() <= last) {
            c = QChar(char16_t(c.unicode() + shift));
        }
    }
    return text;
}

}  // namespace

QString Trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString UpperCase(const QString& text) {
    return ShiftRange(text, u'a', u'z', 'A' - 'a');
}

QString LowerCase(const QString& text) {
    return ShiftRange(text, u'A', u'Z', 'a' - 'A');
}

QString AnsiQuotedStr(const QString& text, QChar quote) {
    QString inner = text;
    return quote + inner.replace(quote, QString(2, quote)) + quote;
}

}  // namespace kavro::platform
