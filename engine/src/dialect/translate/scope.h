// The tables a query block can name: its FROM items (by alias, or by [schema.]table when it has
// none) and, through the parent, those of the blocks around it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ast.h"

namespace kavro::engine::dialect {

struct ScopeEntry {
    std::optional<std::string> alias;
    std::string schema;  // empty when the table was named without one
    std::string table;   // empty for an inline view
};

ScopeEntry scopeEntry(const ast::TableRef& ref);

class Scope {
  public:
    explicit Scope(const Scope* parent = nullptr) : parent_(parent) {}

    void add(ScopeEntry entry) { entries_.push_back(std::move(entry)); }

    // Index of the entry of this block that `qualifier` (alias, table or schema.table) names, or
    // -1.
    int find(const std::vector<ast::Name>& qualifier) const;
    // Whether this block or one around it has a table so named.
    bool resolves(const std::vector<ast::Name>& qualifier) const;

  private:
    const Scope* parent_;
    std::vector<ScopeEntry> entries_;
};

}  // namespace kavro::engine::dialect
