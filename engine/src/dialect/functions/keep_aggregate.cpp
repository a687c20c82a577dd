#include "keep_aggregate.h"

#include <memory>
#include <string>
#include <vector>

#include "dialect/values/decimal_arith.h"
#include "dialect/values/ora_codes.h"
#include "function_guard.h"
#include "number_functions.h"
#include "oracle_values.h"
#include "sort_keys.h"

namespace kavro::engine::dialect {

namespace {

struct Entry {
    SortKey value;
    std::vector<SortKey> keys;
};

struct Group {
    std::string function;
    bool last = false;
    std::vector<SortOrder> orders;
    std::vector<Entry> entries;
};

// The group's state lives on the heap; SQLite's aggregate context holds the pointer.
Group** slot(sqlite3_context* ctx, bool create) {
    return static_cast<Group**>(sqlite3_aggregate_context(ctx, create ? sizeof(Group*) : 0));
}

bool sameKeys(const std::vector<SortKey>& a, const std::vector<SortKey>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].index() != b[i].index() || compareKeys(a[i], b[i]) != 0) {
            return false;
        }
    }
    return true;
}

void resultKey(sqlite3_context* ctx, const SortKey& key) {
    if (const auto* n = std::get_if<Decimal>(&key)) {
        resultDecimal(ctx, *n);
    } else if (const auto* t = std::get_if<std::string>(&key)) {
        resultText(ctx, *t);
    } else {
        sqlite3_result_null(ctx);
    }
}

// The group function over the values of the rows whose keys rank first.
void aggregateOver(sqlite3_context* ctx, const Group& g, const std::vector<const Entry*>& rows) {
    const std::string& f = g.function;
    std::vector<const SortKey*> values;
    for (const Entry* e : rows) {
        if (!std::holds_alternative<std::monostate>(e->value)) {
            values.push_back(&e->value);
        }
    }
    if (f == "COUNT") {
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(values.size()));
        return;
    }
    if (values.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (f == "MIN" || f == "MAX") {
        const SortKey* best = values.front();
        for (const SortKey* v : values) {
            const int c = compareKeys(*v, *best);
            if (f == "MIN" ? c < 0 : c > 0) {
                best = v;
            }
        }
        resultKey(ctx, *best);
        return;
    }
    Decimal sum = decimalOf(std::int64_t{0});
    for (const SortKey* v : values) {
        const auto* n = std::get_if<Decimal>(v);
        if (!n) {
            throw ora::error(ora::Code::InvalidNumber);
        }
        sum = addDecimal(sum, *n);
    }
    resultDecimal(
        ctx,
        f == "SUM" ? sum : divideDecimal(sum, decimalOf(static_cast<std::int64_t>(values.size()))));
}

}  // namespace

void keepStep(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if (argc < 5 || argc % 2 == 0) {  // keys come with their orders
            throw ora::error(ora::Code::ArgumentCount);
        }
        Group** group = slot(ctx, true);
        if (!group) {
            throw std::bad_alloc();
        }
        if (!*group) {
            auto fresh = std::make_unique<Group>();
            fresh->function = textOf(argv[0]).value_or("");
            fresh->last = textOf(argv[2]).value_or("") == "LAST";
            for (int i = 4; i < argc; i += 2) {
                fresh->orders.push_back(sortOrderOf(argv[i]));
            }
            *group = fresh.release();
        }
        Entry entry{sortKeyOf(argv[1]), {}};
        for (int i = 3; i < argc; i += 2) {
            entry.keys.push_back(sortKeyOf(argv[i]));
        }
        (*group)->entries.push_back(std::move(entry));
    });
}

void keepFinal(sqlite3_context* ctx) {
    Group** group = slot(ctx, false);
    const std::unique_ptr<Group> owned(group ? *group : nullptr);
    guarded(ctx, [&] {
        if (!owned || owned->entries.empty()) {
            if (owned && owned->function == "COUNT") {
                sqlite3_result_int64(ctx, 0);
            } else {
                sqlite3_result_null(ctx);
            }
            return;
        }
        const Entry* rank = &owned->entries.front();
        for (const Entry& e : owned->entries) {
            const bool better = owned->last ? sortsBefore(rank->keys, e.keys, owned->orders)
                                            : sortsBefore(e.keys, rank->keys, owned->orders);
            if (better) {
                rank = &e;
            }
        }
        std::vector<const Entry*> rows;
        for (const Entry& e : owned->entries) {
            if (sameKeys(e.keys, rank->keys)) {
                rows.push_back(&e);
            }
        }
        aggregateOver(ctx, *owned, rows);
    });
}

}  // namespace kavro::engine::dialect
