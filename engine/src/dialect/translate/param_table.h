// Numbers :params by first appearance; a name used again keeps its number.
#pragma once

#include <string>
#include <vector>

namespace kavro::engine::dialect {

class ParamTable {
  public:
    // 1-based number of the (upper-cased) name, adding it when new.
    int number(const std::string& upperName) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == upperName) {
                return static_cast<int>(i + 1);
            }
        }
        names_.push_back(upperName);
        return static_cast<int>(names_.size());
    }
    const std::vector<std::string>& names() const { return names_; }

    // The names of the statement's WITH tables, kept with its parameters because every parser of
    // one statement shares this table.
    void addWithTable(const std::string& name) { withTables_.push_back(name); }
    const std::vector<std::string>& withTables() const { return withTables_; }

  private:
    std::vector<std::string> names_;
    std::vector<std::string> withTables_;
};

}  // namespace kavro::engine::dialect
