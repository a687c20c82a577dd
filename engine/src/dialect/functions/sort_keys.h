// Values as Oracle sorts them in ORDER BY (binary text order, numbers before text, Nulls last
// going up unless told): the keys of LISTAGG's WITHIN GROUP and of KEEP (DENSE_RANK ...).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include "dialect/values/decimal_number.h"

namespace kavro::engine::dialect {

struct SortOrder {
    bool descending = false;
    bool nullsFirst = false;
};

// Null, a number, or text.
using SortKey = std::variant<std::monostate, Decimal, std::string>;

SortKey sortKeyOf(sqlite3_value* v);
// An order as the translator writes it: "ASC", "DESC NULLS LAST", ...
SortOrder sortOrderOf(sqlite3_value* v);
// -1, 0 or 1; Nulls are equal to each other and compared by the order, not here.
int compareKeys(const SortKey& a, const SortKey& b);
// Whether keys `a` sort strictly before keys `b`.
bool sortsBefore(const std::vector<SortKey>& a, const std::vector<SortKey>& b,
                 const std::vector<SortOrder>& orders);

}  // namespace kavro::engine::dialect
