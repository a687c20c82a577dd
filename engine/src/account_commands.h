// CREATE USER, CREATE ROLE, ALTER USER, GRANT and REVOKE on a connection, and the checks of who
// may run them: accounts and role grants are the administrator's; object privileges are granted
// by the owner of the object's schema (or the administrator).
#pragma once

#include <string>
#include <vector>

#include "dialect/translate/account_command.h"
#include "kavro/engine.h"

namespace kavro::engine {

// A user or role name as stored: an identifier, upper-cased. ORA-01935 / ORA-00911 otherwise.
std::string accountName(const std::string& name);

// The privileges GRANT or REVOKE `items` (SELECT, INSERT, UPDATE, DELETE, EXECUTE, ALL) take on
// an object that is a table, view or sequence (`table`) and/or a stored routine or package of
// them (`routine`): a name may be both, and the privilege tells which is meant. ORA-02224 for
// EXECUTE on a table, ORA-02225 for a table's privilege on a routine, ORA-00942 when it is
// neither.
std::vector<std::string> objectPrivileges(const std::vector<std::string>& items, bool table,
                                          bool routine);

// SET ROLE with a wrong password: after this many on one connection, no role that needs a password
// is enabled on it any more, so that its passwords cannot be guessed there.
inline constexpr int kRolePasswordAttempts = 10;
// The refusal of SET ROLE ... IDENTIFIED BY past that limit (ORA-28000).
Error tooManyRolePasswords();

// ORA-01031 unless the connection's user is the administrator.
void requireAdministrator(Connection::Impl& connection);

void createUserAccount(Connection::Impl& connection, const std::string& name,
                       const std::string& password);
// An empty password makes a role that is enabled without one.
void createRoleAccount(Connection::Impl& connection, const std::string& name,
                       const std::string& password);
void grantRoles(Connection::Impl& connection, const std::vector<std::string>& roles,
                const std::vector<std::string>& grantees);

void runAccountCommand(Connection::Impl& connection, const dialect::AccountCommand& command);

}  // namespace kavro::engine
