// The bridge between a C++ function body and SQLite: the body's exceptions become the
// statement's error (an ORA-coded Error keeps its message), running out of memory SQLite's own;
// and the argument count check every body starts with.
#pragma once

#include <exception>
#include <new>

#include <sqlite3.h>

#include "kavro/engine.h"

namespace kavro::engine::dialect {

using Args = sqlite3_value**;

// Oracle's ORA-00909 when a function gets fewer than `least` or more than `most` arguments.
inline void requireCount(int argc, int least, int most) {
    if (argc < least || argc > most) {
        throw Error(909, "invalid number of arguments");
    }
}

// Runs a function body (or an aggregate's step); its exceptions become the statement's error.
template <void (*Body)(sqlite3_context*, int, Args)>
void guarded(sqlite3_context* ctx, int argc, Args argv) {
    try {
        Body(ctx, argc, argv);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// The same for an aggregate's result (value and final callbacks).
template <void (*Body)(sqlite3_context*)>
void guardedResult(sqlite3_context* ctx) {
    try {
        Body(ctx);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace kavro::engine::dialect
