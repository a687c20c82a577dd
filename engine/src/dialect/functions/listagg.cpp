#include "listagg.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "oracle_values.h"
#include "sort_keys.h"

namespace kavro::engine::dialect {

namespace {

struct Entry {
    std::string value;
    std::vector<SortKey> keys;
};

struct Group {
    std::optional<std::string> delimiter;
    std::vector<SortOrder> orders;
    std::vector<Entry> entries;
};

// The group's state lives on the heap; SQLite's aggregate context holds the pointer.
Group** slot(sqlite3_context* ctx, bool create) {
    return static_cast<Group**>(sqlite3_aggregate_context(ctx, create ? sizeof(Group*) : 0));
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
            (*group)->orders.push_back(sortOrderOf(argv[i]));
        }
    }
    auto value = textOf(argv[0]);
    if (!value) {
        return;
    }
    Entry entry{std::move(*value), {}};
    for (int i = 2; i < argc; i += 2) {
        entry.keys.push_back(sortKeyOf(argv[i]));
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
    std::stable_sort(owned->entries.begin(), owned->entries.end(),
                     [&owned](const Entry& a, const Entry& b) {
                         return sortsBefore(a.keys, b.keys, owned->orders);
                     });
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
