/*
 * Holds an xsd:decimal as a sign, a digit string without leading zeros and a scale. Text is parsed
 * into that form and formatted back in canonical form, and a live-object counter follows the
 * constructors and the destructor.
 */
#include "platform/soap/xs_decimal.h"

#include "platform/soap/soap_error.h"

namespace kavro::platform::soap {

namespace {
int liveDecimals = 0;
}

TXSDecimal::TXSDecimal() {
    ++liveDecimals;
}

TXSDecimal::TXSDecimal(const TXSDecimal& other)
    : negative_(other.negative_), digits_(other.digits_), scale_(other.scale_) {
    ++liveDecimals;
}

TXSDecimal::~TXSDecimal() {
    --liveDecimals;
}

int TXSDecimal::LiveCount() {
    return liveDecimals;
}

TXSDecimal TXSDecimal::FromXSText(const QString& text) {
    TXSDecimal value;
    value.SetXSText(text);
    return value;
}

// The fields are assigned only at the end, so a text that fails leaves the previous value in
// place. Example "-012.50": whole is "012" and fraction "50"; the trailing zero and the leading
// zero are stripped, giving digits "125", scale 1, and the value -12.5.
void TXSDecimal::SetXSText(const QString& text) {
    const QString trimmed = text.trimmed();
    auto fail = [&trimmed](const char* why) {
        throw ESOAPDomConvertError(QStringLiteral("'%1' is not a decimal number: %2")
                                       .arg(trimmed.left(60), QLatin1String(why)));
    };
    qsizetype pos = 0;
    bool negative = false;
    if (pos < trimmed.size() && (trimmed[pos] == u'+' || trimmed[pos] == u'-')) {
        negative = trimmed[pos] == u'-';
        ++pos;
    }
    QString whole;
    QString fraction;
    bool point = false;
    for (; pos < trimmed.size(); ++pos) {
        const QChar c = trimmed[pos];
        if (c == u'.' && !point) {
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            (point ? fraction : whole).append(c);
        } else {
            fail("unexpected character");
        }
    }
    // Checked before zeros are stripped, so "000" passes and becomes zero, while ".", "+" and an
    // empty text fail.
    if (whole.isEmpty() && fraction.isEmpty()) {
        fail("no digits");
    }
    while (!fraction.isEmpty() && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == u'0') {
        ++lead;
    }
    whole = whole.mid(lead);
    QString digits = whole + fraction;
    lead = 0;
    // Always leaves at least one digit. For "0.05", whole is "" and fraction "05", so the digits
    // "05" become "5" with scale 2.
    while (lead + 1 < digits.size() && digits[lead] == u'0') {
        ++lead;
    }
    digits = digits.mid(lead);
    if (digits.isEmpty()) {
        digits = QStringLiteral("0");
    }
    if (digits.size() > kMaxDigits) {
        fail("more than 38 significant digits");
    }
    // A zero never carries a sign, so "-0.0" reads as plain 0.
    negative_ = negative && digits != QLatin1String("0");
    digits_ = digits;
    scale_ = int(fraction.size());
}

QString TXSDecimal::XSText() const {
    QString padded = digits_;
    // When the digits are no more than the scale, zeros are prepended so one digit stays before
    // the point: "5" with scale 2 becomes "005" and is written as "0.05".
    if (padded.size() <= scale_) {
        padded = QString(scale_ - padded.size() + 1, u'0') + padded;
    }
    QString out = negative_ ? QStringLiteral("-") : QString();
    out += padded.left(padded.size() - scale_);
    if (scale_ > 0) {
        out += u'.' + padded.right(scale_);
    }
    return out;
}

}  // namespace kavro::platform::soap
