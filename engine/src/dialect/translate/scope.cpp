#include "scope.h"

namespace kavro::engine::dialect {

ScopeEntry scopeEntry(const ast::TableRef& ref) {
    ScopeEntry entry;
    if (ref.alias) {
        entry.alias = ref.alias->text;
    }
    if (!ref.name.empty()) {
        entry.table = ref.name.back().text;
        if (ref.name.size() == 2) {
            entry.schema = ref.name.front().text;
        }
    }
    return entry;
}

int Scope::find(const std::vector<ast::Name>& qualifier) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ScopeEntry& e = entries_[i];
        if (qualifier.size() == 1) {
            const std::string& q = qualifier[0].text;
            if (e.alias ? *e.alias == q : (!e.table.empty() && e.table == q)) {
                return static_cast<int>(i);
            }
        } else if (qualifier.size() == 2 && !e.alias && !e.schema.empty() &&
                   e.schema == qualifier[0].text && e.table == qualifier[1].text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Scope::resolves(const std::vector<ast::Name>& qualifier) const {
    for (const Scope* s = this; s; s = s->parent_) {
        if (s->find(qualifier) >= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace kavro::engine::dialect
