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
