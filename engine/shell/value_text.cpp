#include "value_text.h"

#include <charconv>
#include <cmath>

namespace kavro::shell {

std::string numberText(double value) {
    if (value == 0) {
        return "0";  // also for -0
    }
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    // The shortest fixed-point text that reads back as the same double: 2.15, 38700, 0.001.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

namespace {

// The length of the well-formed UTF-8 character at `text[i]`, or 0 when the bytes there are not
// one (a stray continuation byte, an overlong form, a surrogate, a cut-off sequence).
std::size_t utf8Length(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = i + 2; k < i + length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

void appendByteEscape(std::string& out, unsigned char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

}  // namespace

std::string escapedText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            appendByteEscape(out, c);  // ESC, BEL and the like never reach a terminal
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const std::size_t length = utf8Length(text, i);
                   length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            // U+0080..U+009F are the 8-bit control characters (CSI among them).
            appendByteEscape(out, c);
            appendByteEscape(out, static_cast<unsigned char>(text[i + 1]));
            i += 2;
            continue;
        } else if (length > 0) {
            out.append(text, i, length);
            i += length;
            continue;
        } else {
            appendByteEscape(out, c);  // not UTF-8: shown byte by byte
        }
        ++i;
    }
    return out;
}

std::string valueText(const engine::Value& value) {
    if (value.isNull()) {
        return {};
    }
    if (value.isInteger()) {
        return std::to_string(value.asInteger());
    }
    if (value.isFloat()) {
        return numberText(value.asFloat());
    }
    if (value.isDateTime()) {
        return engine::formatDateTime(value.asDateTime());
    }
    if (value.isBlob()) {
        return "<BLOB " + std::to_string(value.asBlob().size()) + " bytes>";
    }
    return escapedText(value.asText());
}

}  // namespace kavro::shell
