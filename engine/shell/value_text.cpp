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

std::string escapedText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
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
