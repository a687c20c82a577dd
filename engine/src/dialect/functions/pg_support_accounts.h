// What the server needs for password roles: their passwords, kept as salted hashes in a table of
// the support schema that no user may read or write, and the two definer-rights functions that
// alone touch it. And for accounts locked by failed logons: where the server loads our module
// kavro_logon (engine/pg_module), its functions and the definer-rights function that writes the
// accounts it refuses into the catalogue as locked. Part of the support script; running it again
// changes nothing.
#pragma once

#include <string>

namespace kavro::engine::dialect {

// Sets (or replaces) the password of a role: ("KAVRO_ORA"."SET_ROLE_PASSWORD"(role, password)).
// Only an account that may create roles (or a superuser) may call it.
inline constexpr const char* kSetRolePasswordCall =
    "SELECT \"KAVRO_ORA\".\"SET_ROLE_PASSWORD\"($1, $2)";
// True when the password is the role's; false for a wrong one, for a role without one and for a
// caller the role is not granted to.
inline constexpr const char* kRolePasswordMatchesCall =
    "SELECT \"KAVRO_ORA\".\"ROLE_PASSWORD_MATCHES\"($1, $2)";

// The comment that keeps a locked user (a role that cannot log in) apart from a role.
inline constexpr const char* kLockedUserMark = "kavro: locked user";
// Locks, as ACCOUNT LOCK does, every account the server refuses for its failed logons; every logon
// of the engine calls it. Nothing where the module is not loaded.
inline constexpr const char* kLockFailedAccounts = "\"KAVRO_ORA\".\"LOCK_FAILED_ACCOUNTS\"()";
// Clears the server's count of an account's failed logons ($1), as ACCOUNT UNLOCK does; only an
// account that may create roles may call it.
inline constexpr const char* kForgetFailedLogonsCall =
    "SELECT \"KAVRO_ORA\".\"FORGET_FAILED_LOGONS\"($1)";

std::string postgresAccountSupportSql();

}  // namespace kavro::engine::dialect
