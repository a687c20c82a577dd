// The types of a statement's binds where something tells them before it runs: the values bound
// to a cursor (a date, a number), or the declared types of a routine's parameters inside its
// body. Oracle types a bind by what is bound to it; a bind nothing tells stays of unknown type,
// and the functions that run the statement decide by its value.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "sql_types.h"

namespace kavro::engine::dialect {

class BindTypes {
  public:
    // `upperName` without its colon.
    void set(std::string upperName, SqlType type);
    SqlType of(std::string_view upperName) const;
    bool empty() const { return types_.empty(); }
    // The same text for the same types whatever the order they were set in: part of the key a
    // translation is kept under.
    std::string key() const;

  private:
    std::map<std::string, SqlType, std::less<>> types_;
};

}  // namespace kavro::engine::dialect
