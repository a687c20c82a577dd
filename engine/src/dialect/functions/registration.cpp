/*
 * Installs the builtins on an SQLite connection. Each builtin with a body is registered under its
 * name with variable arity and a heap BuiltinCall as user data, holding the builtin and, when it
 * needs one, the connection's shared SessionContext; SQLite deletes that data with the function.
 * The templated trampolines read it back with sqlite3_user_data, check the argument count and call
 * the chosen body member inside guarded. Scalars go through sqlite3_create_function_v2, all others
 * through sqlite3_create_window_function. The blank-padded collation and case-sensitive LIKE are
 * set on the same connection.
 */
#include "registration.h"

#include <memory>
#include <string>
#include <utility>

#include <sqlite3.h>

#include "dialect/values/blank_padded.h"
#include "dialect/values/builtins.h"
#include "dialect/values/ora_codes.h"
#include "function_guard.h"
#include "kavro/engine.h"
#include "session_context.h"

namespace kavro::engine::dialect {

namespace {

const Builtin& builtinOf(sqlite3_context* ctx) {
    return *static_cast<const BuiltinCall*>(sqlite3_user_data(ctx))->builtin;
}

void requireCount(const Builtin& builtin, int argc) {
    // Registered with -1 arguments, SQLite passes any count, so each call checks it here.
    if (!builtin.takes(argc)) {
        throw ora::error(ora::Code::ArgumentCount);
    }
}

// What SQLite calls with arguments (a scalar, an aggregate's step or inverse): the row's count
// check, then the body's `Part`, guarded.
template <ScalarBody BuiltinBody::*Part>
void callWithArguments(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        const Builtin& builtin = builtinOf(ctx);
        requireCount(builtin, argc);
        (builtin.body.*Part)(ctx, argc, argv);
    });
}

// What SQLite calls for a result (an aggregate's final, a window's value).
template <ResultBody BuiltinBody::*Part>
void callResult(sqlite3_context* ctx) {
    guarded(ctx, [ctx] { (builtinOf(ctx).body.*Part)(ctx); });
}

// SQLite passes byte lengths with unterminated bytes, so the views are built from those counts.
int blankPadded(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return compareBlankPadded({static_cast<const char*>(a), static_cast<std::size_t>(aBytes)},
                              {static_cast<const char*>(b), static_cast<std::size_t>(bBytes)});
}

void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK) {
        throw ora::internal({std::string("registering Oracle functions: ") + sqlite3_errmsg(db)});
    }
}

void registerBuiltin(sqlite3* db, const Builtin& builtin,
                     const std::shared_ptr<SessionContext>& session) {
    const std::string name(builtin.name);
    const int flags = SQLITE_UTF8 | (builtin.deterministic ? SQLITE_DETERMINISTIC : 0);
    // SQLite owns the call's data from here on and drops it with the function (also when the
    // registration fails).
    auto call = std::make_unique<BuiltinCall>(
        BuiltinCall{&builtin, builtin.needsSession ? session : nullptr});
    const auto drop = [](void* p) { delete static_cast<BuiltinCall*>(p); };
    const BuiltinBody& body = builtin.body;
    if (body.scalar) {
        check(db, sqlite3_create_function_v2(db, name.c_str(), -1, flags, call.release(),
                                             callWithArguments<&BuiltinBody::scalar>, nullptr,
                                             nullptr, drop));
        // A scalar is not also registered as a window function.
        return;
    }
    // Without value and inverse SQLite makes a plain aggregate of it.
    check(db, sqlite3_create_window_function(
                  db, name.c_str(), -1, flags, call.release(),
                  callWithArguments<&BuiltinBody::step>, callResult<&BuiltinBody::final>,
                  body.value ? callResult<&BuiltinBody::value> : nullptr,
                  body.inverse ? callWithArguments<&BuiltinBody::inverse> : nullptr, drop));
}

}  // namespace

void registerOracleFunctions(sqlite3* db, const std::string& user, SysdateClock clock) {
    // One context per connection, shared by every builtin that needs it and kept alive while any
    // of them is registered.
    const auto session =
        std::make_shared<SessionContext>(SessionContext{user, std::move(clock), {}});
    for (const Builtin& builtin : builtins()) {
        // Entries without a body are skipped.
        if (!builtin.body.empty()) {
            registerBuiltin(db, builtin, session);
        }
    }
    registerBlankPaddedCollation(db);
    check(db, sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr));
}

void registerBlankPaddedCollation(sqlite3* db) {
    check(db, sqlite3_create_collation_v2(db, kBlankPaddedCollation, SQLITE_UTF8, nullptr,
                                          blankPadded, nullptr));
}

void registerOracleFunctions(sqlite3* db, const std::string& user) {
    registerOracleFunctions(db, user, nullptr);
}

}  // namespace kavro::engine::dialect
