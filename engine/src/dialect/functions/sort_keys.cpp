#include "sort_keys.h"

#include "oracle_values.h"

namespace kavro::engine::dialect {

int compareKeys(const SortKey& a, const SortKey& b) {
    if (a.index() != b.index()) {  // numbers before text, as SQLite orders mixed types
        return a.index() < b.index() ? -1 : 1;
    }
    if (const auto* x = std::get_if<Decimal>(&a)) {
        return compareDecimal(*x, std::get<Decimal>(b));
    }
    if (const auto* x = std::get_if<std::string>(&a)) {
        const int c = x->compare(std::get<std::string>(b));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return 0;
}

SortKey sortKeyOf(sqlite3_value* v) {
    if (isNull(v)) {
        return std::monostate{};
    }
    if (isNumeric(v)) {
        return *numberOf(v);
    }
    return *textOf(v);
}

SortOrder sortOrderOf(sqlite3_value* v) {
    const std::string text = textOf(v).value_or("ASC");
    SortOrder order;
    order.descending = text.rfind("DESC", 0) == 0;
    // Oracle puts Nulls last going up and first going down, unless told.
    order.nullsFirst = text.find("NULLS FIRST") != std::string::npos ||
                       (order.descending && text.find("NULLS LAST") == std::string::npos);
    return order;
}

bool sortsBefore(const std::vector<SortKey>& a, const std::vector<SortKey>& b,
                 const std::vector<SortOrder>& orders) {
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const SortKey& x = a[i];
        const SortKey& y = b[i];
        const bool xNull = std::holds_alternative<std::monostate>(x);
        const bool yNull = std::holds_alternative<std::monostate>(y);
        if (xNull != yNull) {
            return xNull == orders[i].nullsFirst;
        }
        const int c = compareKeys(x, y);
        if (c != 0) {
            return orders[i].descending ? c > 0 : c < 0;
        }
    }
    return false;
}

}  // namespace kavro::engine::dialect
