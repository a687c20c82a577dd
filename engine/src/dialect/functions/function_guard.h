// The bridge between a C++ function body and SQLite: the body's exceptions become the statement's
// error (an ORA-coded Error keeps its message), running out of memory SQLite's own.
#pragma once

#include <exception>
#include <new>
#include <utility>

#include <sqlite3.h>

namespace kavro::engine::dialect {

using Args = sqlite3_value**;

// Runs `body` (a function body, an aggregate's step or result) for the call `ctx`.
template <typename Body>
void guarded(sqlite3_context* ctx, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace kavro::engine::dialect
