#include "sql_types.h"

#include <cstdlib>

#include "dialect/values/text_case.h"

namespace kavro::engine::dialect {

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The numbers between the parentheses of a declaration: "(15,2)" gives 15 and 2; '*' reads as
// no number.
void limits(std::string_view upper, std::optional<int>& first, std::optional<int>& second) {
    const std::size_t open = upper.find('(');
    if (open == std::string_view::npos) {
        return;
    }
    const std::string inside(upper.substr(open + 1));
    const char* p = inside.c_str();
    const auto number = [&p]() -> std::optional<int> {
        while (*p == ' ') {
            ++p;
        }
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p) {
            return std::nullopt;
        }
        p = end;
        return static_cast<int>(value);
    };
    first = number();
    while (*p && *p != ',' && *p != ')') {
        ++p;
    }
    if (*p == ',') {
        ++p;
        second = number();
    }
}

}  // namespace

std::string_view typeName(SqlType type) {
    switch (type) {
        case SqlType::Number:
            return "NUMBER";
        case SqlType::Text:
            return "CHAR";
        case SqlType::Date:
            return "DATE";
        case SqlType::Unknown:
        case SqlType::Null:
            break;
    }
    return "UNKNOWN";
}

DeclaredType declaredType(std::string_view declaration) {
    const std::string upper = upperText(declaration);
    DeclaredType d;
    if (upper.empty()) {
        return d;
    }
    if (contains(upper, "DATE") || contains(upper, "TIMESTAMP")) {
        d.type = SqlType::Date;
    } else if (contains(upper, "BLOB") || contains(upper, "RAW") || contains(upper, "BFILE")) {
        return d;
    } else if (contains(upper, "CHAR") || contains(upper, "CLOB") || contains(upper, "TEXT")) {
        d.type = SqlType::Text;
        std::optional<int> unused;
        if (!contains(upper, "CLOB")) {
            limits(upper, d.length, unused);
        }
        d.blankPadded = upper.starts_with("CHAR") || upper.starts_with("NCHAR");
    } else if (upper.starts_with("INT") || upper.starts_with("SMALLINT")) {
        d.type = SqlType::Number;
        d.precision = 38;
        d.scale = 0;
    } else if (contains(upper, "NUMBER") || contains(upper, "NUMERIC") ||
               contains(upper, "DECIMAL")) {
        d.type = SqlType::Number;
        limits(upper, d.precision, d.scale);
        if (d.precision && !d.scale) {
            d.scale = 0;
        }
        if (!d.precision && upper.find('(') != std::string::npos && d.scale) {
            d.precision = 38;  // NUMBER(*, s)
        }
    } else if (contains(upper, "FLOAT") || contains(upper, "REAL") || contains(upper, "DOUBLE")) {
        d.type = SqlType::Number;
    }
    return d;
}

}  // namespace kavro::engine::dialect
