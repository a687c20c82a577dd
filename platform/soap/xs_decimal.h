// TXSDecimal: an exact decimal number as XML Schema's xsd:decimal writes it ("-12.50" reads back as
// -12.5). Held as sign, digits and scale, so no value is ever rounded through a binary double.
#pragma once

#include <QString>

namespace kavro::platform::soap {

class TXSDecimal {
  public:
    // Numbers carry at most this many significant digits; longer texts are refused, not rounded.
    static constexpr int kMaxDigits = 38;

    TXSDecimal();  // zero
    ~TXSDecimal();
    TXSDecimal(const TXSDecimal& other);
    TXSDecimal& operator=(const TXSDecimal& other) = default;

    // Reads the xsd:decimal lexical form (optional sign, digits, optional point and digits).
    // Raises ESOAPDomConvertError for anything else or for more than kMaxDigits digits.
    static TXSDecimal FromXSText(const QString& text);
    void SetXSText(const QString& text);
    // The canonical form: no leading zeros, no trailing fraction zeros, no point for integers.
    QString XSText() const;

    bool IsZero() const { return digits_ == QLatin1String("0"); }
    bool operator==(const TXSDecimal& other) const = default;

    // Objects alive now: the contracts own their decimals, and tests check that none is left.
    static int LiveCount();

  private:
    bool negative_ = false;
    QString digits_ = QStringLiteral("0");  // the number's digits without the point
    int scale_ = 0;                         // how many of them follow the point
};

}  // namespace kavro::platform::soap
