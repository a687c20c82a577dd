// SELECT ... FOR UPDATE [OF columns] [NOWAIT | WAIT n]: how long a query waits for the lock that
// keeps other connections' writes off until its transaction ends.
#pragma once

#include <cstddef>
#include <vector>

#include "tokenizer.h"

namespace kavro::engine::dialect {

enum class RowLockWait {
    None,     // no FOR UPDATE
    AsWrite,  // as long as a write waits
    NoWait,   // NOWAIT: not at all
    Seconds,  // WAIT n
};

struct RowLock {
    RowLockWait wait = RowLockWait::None;
    int seconds = 0;  // WAIT n

    bool operator==(const RowLock&) const = default;
};

// Where the FOR UPDATE clause closing the query in tokens[begin, end) starts (`end` when it has
// none), with the lock it asks for in `lock`. SKIP LOCKED is refused with ORA-03001.
std::size_t readForUpdate(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                          RowLock& lock);

}  // namespace kavro::engine::dialect
