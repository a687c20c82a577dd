// Translations kept by their text, so a statement run again is not translated again.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "name_lookup.h"
#include "target.h"
#include "translation.h"

namespace kavro::engine::dialect {

// Caches translations by text (and, where the caller knows them, the types of its binds); the same
// text translates once. SET ROLE and the account statements are never cached (they may hold a
// password), nor are failures. A connection clears it when a table's definition changes. Bounded:
// the least recently used entries go first. Safe to share between threads. It translates for one
// database (`target`), as the connection that keeps it.
class TranslationCache {
  public:
    explicit TranslationCache(std::size_t capacity = 256, Target target = Target::Sqlite);

    std::shared_ptr<const Translation> get(std::string_view oracleSql, const NameLookup& names);
    // Forgets every entry (e.g. when a routine is created, which can change a translation).
    void clear();

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace kavro::engine::dialect
