#include "names.h"

#include <QString>

namespace kavro::engine {

std::string upperName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .toUpper()
        .toStdString();
}

bool isIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 128) {
        return false;
    }
    const auto letter = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
    };
    if (!letter(static_cast<unsigned char>(name.front()))) {
        return false;
    }
    for (unsigned char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') {
            return false;
        }
    }
    return true;
}

bool isDottedName(std::string_view name) {
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const auto dot = name.find('.', start);
        const auto part = name.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!isIdentifier(part) || ++parts > 3) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

std::string quotedDottedName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c == '.' ? std::string("\".\"") : std::string(1, c);
    }
    return out + '"';
}

}  // namespace kavro::engine
