// The public face of the tokenizer's name rules and parameter scanning.
#include "kavro/sql_text.h"

#include "dialect/values/text_case.h"
#include "splitter.h"
#include "tokenizer.h"

namespace kavro::engine {

std::string upperName(std::string_view name) {
    return dialect::upperText(name);
}

bool isIdentifier(std::string_view name) {
    if (name.empty() || name.size() > dialect::kMaxNameBytes ||
        !dialect::startsName(static_cast<unsigned char>(name.front()))) {
        return false;
    }
    for (unsigned char c : name) {
        if (!dialect::continuesName(c)) {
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

std::vector<ParameterName> scanParameters(std::string_view sql) {
    std::vector<ParameterName> names;
    for (const dialect::Token& t : dialect::tokenizePrefix(sql)) {
        if (t.kind != dialect::TokenKind::Param) {
            continue;
        }
        bool seen = false;
        for (const auto& known : names) {
            seen = seen || known.upper == t.text;
        }
        if (!seen) {
            // The token's text is already folded; the written form is the source after ':'.
            names.push_back({std::string(sql.substr(t.offset + 1, t.length - 1)), t.text});
        }
    }
    return names;
}

std::vector<std::string> splitStatements(std::string_view script) {
    return dialect::splitStatements(script);
}

}  // namespace kavro::engine
