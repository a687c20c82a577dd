#include "listagg.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "oracle_values.h"

namespace kavro::engine::dialect {

namespace {

struct SortOrder {
    bool descending = false;
    bool nullsFirst = false;
};

// A key as Oracle orders it: Null, a number, or text (byte order, the binary sort).
using Key = std::variant<std::monostate, Decimal, std::string>;

int compareKeys(const Key& a, const Key& b) {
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

struct Entry {
    std::string value;
    std::vector<Key> keys;
};

struct Group {
    std::optional<std::string> delimiter;
    std::vector<SortOrder> orders;
    std::vector<Entry> entries;
};

Key keyOf(sqlite3_value* v) {
    if (isNull(v)) {
        return std::monostate{};
    }
    if (isNumeric(v)) {
        return *numberOf(v);
    }
    return *textOf(v);
}

SortOrder orderOf(sqlite3_value* v) {
    const std::string text = textOf(v).value_or("ASC");
    SortOrder order;
    order.descending = text.rfind("DESC", 0) == 0;
    // Oracle puts Nulls last going up and first going down, unless told.
    order.nullsFirst = text.find("NULLS FIRST") != std::string::npos ||
                       (order.descending && text.find("NULLS LAST") == std::string::npos);
    return order;
}

// The group's state lives on the heap; SQLite's aggregate context holds the pointer.
Group** slot(sqlite3_context* ctx, bool create) {
    return static_cast<Group**>(sqlite3_aggregate_context(ctx, create ? sizeof(Group*) : 0));
}

bool before(const Entry& a, const Entry& b, const std::vector<SortOrder>& orders) {
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const Key& x = a.keys[i];
        const Key& y = b.keys[i];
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

}  // namespace

void listaggStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc % 2 != 0) {  // keys come with their orders
        throw ora::error(ora::Code::ArgumentCount);
    }
    Group** group = slot(ctx, true);
    if (!group) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (!*group) {
        *group = new Group;
        (*group)->delimiter = textOf(argv[1]);
        for (int i = 3; i < argc; i += 2) {
            (*group)->orders.push_back(orderOf(argv[i]));
        }
    }
    auto value = textOf(argv[0]);
    if (!value) {
        return;
    }
    Entry entry{std::move(*value), {}};
    for (int i = 2; i < argc; i += 2) {
        entry.keys.push_back(keyOf(argv[i]));
    }
    (*group)->entries.push_back(std::move(entry));
}

void listaggFinal(sqlite3_context* ctx) {
    Group** group = slot(ctx, false);
    const std::unique_ptr<Group> owned(group ? *group : nullptr);
    if (!owned || owned->entries.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    std::stable_sort(
        owned->entries.begin(), owned->entries.end(),
        [&owned](const Entry& a, const Entry& b) { return before(a, b, owned->orders); });
    std::string out;
    for (std::size_t i = 0; i < owned->entries.size(); ++i) {
        if (i > 0 && owned->delimiter) {
            out += *owned->delimiter;
        }
        out += owned->entries[i].value;
        requireTextFits(out.size());
    }
    resultText(ctx, out);
}

}  // namespace kavro::engine::dialect
