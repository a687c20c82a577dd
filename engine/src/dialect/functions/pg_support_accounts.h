// What the server needs for password roles: their passwords, kept as salted hashes in a table of
// the support schema that no user may read or write, and the two definer-rights functions that
// alone touch it. Part of the support script; running it again changes nothing.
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

std::string postgresAccountSupportSql();

}  // namespace kavro::engine::dialect
