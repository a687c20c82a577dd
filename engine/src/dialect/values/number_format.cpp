#include "number_format.h"

#include <vector>

#include "kavro/engine.h"
#include "ora_codes.h"
#include "text_case.h"

namespace kavro::engine::dialect {

namespace {

// G and D print the session's characters, ',' and '.' themselves.
enum class Element { Nine, Zero, Group, GroupSymbol, Point, DecimalSymbol };
enum class Sign { Implicit, LeadingS, TrailingS, TrailingMI };

struct Picture {
    bool fillMode = false;  // FM: no padding blanks, no trailing zeros past the last '0'
    Sign sign = Sign::Implicit;
    bool leadingCurrency = false;   // L before the digits
    bool trailingCurrency = false;  // L after them
    std::vector<Element> body;
    int integerDigits = 0;
    int decimals = 0;
    int firstZero = -1;  // integer digit index from which zeros are printed (-1: none)
    int lastZero = -1;   // last decimal digit index that is a '0'
};

Error badPicture() {
    return ora::error(ora::Code::InvalidNumberFormat);
}

Picture parsePicture(std::string_view text) {
    const std::string p = upperText(text);
    Picture pic;
    std::size_t i = 0;
    if (p.compare(0, 2, "FM") == 0) {
        pic.fillMode = true;
        i = 2;
    }
    if (i < p.size() && p[i] == 'S') {
        pic.sign = Sign::LeadingS;
        ++i;
    }
    if (i < p.size() && p[i] == 'L') {
        pic.leadingCurrency = true;
        ++i;
    }
    bool afterPoint = false;
    for (; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '9' || c == '0') {
            pic.body.push_back(c == '9' ? Element::Nine : Element::Zero);
            if (afterPoint) {
                if (c == '0') {
                    pic.lastZero = pic.decimals;
                }
                ++pic.decimals;
            } else {
                if (c == '0' && pic.firstZero < 0) {
                    pic.firstZero = pic.integerDigits;
                }
                ++pic.integerDigits;
            }
        } else if (c == ',' || c == 'G') {
            if (afterPoint || pic.body.empty()) {
                throw badPicture();
            }
            pic.body.push_back(c == 'G' ? Element::GroupSymbol : Element::Group);
        } else if (c == '.' || c == 'D') {
            if (afterPoint) {
                throw badPicture();
            }
            afterPoint = true;
            pic.body.push_back(c == 'D' ? Element::DecimalSymbol : Element::Point);
        } else if (c == 'L' && !pic.leadingCurrency && !pic.trailingCurrency && !pic.body.empty()) {
            pic.trailingCurrency = true;
        } else if (c == 'S' && i + 1 == p.size() && pic.sign == Sign::Implicit) {
            pic.sign = Sign::TrailingS;
        } else if (c == 'M' && i + 2 == p.size() && p[i + 1] == 'I' && pic.sign == Sign::Implicit) {
            pic.sign = Sign::TrailingMI;
            ++i;
        } else {
            throw badPicture();
        }
    }
    if (pic.integerDigits + pic.decimals == 0) {
        throw badPicture();
    }
    return pic;
}

std::string stripLeadingBlanks(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The sign goes right before the first character printed.
std::string signBeforeFirst(const std::string& body, char sign) {
    const std::size_t first = body.find_first_not_of(' ');
    const std::size_t at = first == std::string::npos ? body.size() : first;
    return body.substr(0, at) + sign + body.substr(at);
}

}  // namespace

std::string formatNumber(const Decimal& value, std::string_view pictureText,
                         const NumericSymbols& symbols) {
    const Picture pic = parsePicture(pictureText);
    const Decimal rounded = roundDecimal(value, pic.decimals);
    const bool negative = rounded.negative && !rounded.isZero();

    // Integer and decimal digits of the rounded value.
    std::string integer;
    std::string fraction;
    const auto& digits = rounded.digits;
    if (rounded.point > 0) {
        const auto whole = static_cast<std::size_t>(rounded.point);
        integer = digits.substr(0, whole);
        integer.append(whole > digits.size() ? whole - digits.size() : 0, '0');
        fraction = whole < digits.size() ? digits.substr(whole) : "";
    } else {
        fraction = std::string(static_cast<std::size_t>(-rounded.point), '0') + digits;
    }
    fraction.resize(static_cast<std::size_t>(pic.decimals), '0');
    if (integer.empty() && pic.decimals == 0) {
        integer = "0";  // a zero value shows one zero where the picture has no decimals
    }

    if (static_cast<int>(integer.size()) > pic.integerDigits) {
        return std::string(pic.body.size() + 1, '#');
    }

    std::string body;
    bool started = false;
    int integerIndex = 0;
    int decimalIndex = 0;
    bool afterPoint = false;
    for (Element e : pic.body) {
        switch (e) {
            case Element::Nine:
            case Element::Zero:
                if (afterPoint) {
                    body += fraction[static_cast<std::size_t>(decimalIndex++)];
                } else {
                    const int fromRight = pic.integerDigits - 1 - integerIndex;
                    if (fromRight < static_cast<int>(integer.size())) {
                        body += integer[integer.size() - 1 - static_cast<std::size_t>(fromRight)];
                        started = true;
                    } else if (pic.firstZero >= 0 && integerIndex >= pic.firstZero) {
                        body += '0';
                        started = true;
                    } else {
                        body += ' ';
                    }
                    ++integerIndex;
                }
                break;
            case Element::Group:
            case Element::GroupSymbol:
                body += started ? (e == Element::Group ? ',' : symbols.group) : ' ';
                break;
            case Element::Point:
            case Element::DecimalSymbol:
                body += e == Element::Point ? '.' : symbols.decimal;
                afterPoint = true;
                break;
        }
    }
    if (pic.fillMode) {
        // Trailing zeros printed by 9s after the last 0 of the decimals are dropped.
        for (int k = pic.decimals - 1; k > pic.lastZero && body.back() == '0'; --k) {
            body.pop_back();
        }
    }

    if (pic.leadingCurrency || pic.trailingCurrency) {
        // The currency sits next to the digits; the padding stays in front.
        const std::size_t first = body.find_first_not_of(' ');
        const std::size_t at = first == std::string::npos ? body.size() : first;
        body = pic.leadingCurrency ? body.substr(0, at) + symbols.currency + body.substr(at)
                                   : body + symbols.currency;
    }
    switch (pic.sign) {
        case Sign::Implicit:
            return pic.fillMode ? (negative ? "-" : "") + stripLeadingBlanks(body)
                                : signBeforeFirst(body, negative ? '-' : ' ');
        case Sign::LeadingS: {
            const std::string out = signBeforeFirst(body, negative ? '-' : '+');
            return pic.fillMode ? stripLeadingBlanks(out) : out;
        }
        case Sign::TrailingS: {
            const std::string out = body + (negative ? '-' : '+');
            return pic.fillMode ? stripLeadingBlanks(out) : out;
        }
        case Sign::TrailingMI: {
            if (pic.fillMode) {
                return stripLeadingBlanks(body) + (negative ? "-" : "");
            }
            return body + (negative ? '-' : ' ');
        }
    }
    return body;
}

}  // namespace kavro::engine::dialect
