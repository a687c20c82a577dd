// Users, roles, grants and SET ROLE on a PostgreSQL server, with Oracle's answers.
//
// An Oracle user is a login role of the same name, a role a role that cannot log in; both belong to
// the whole server. A locked user is a login role made NOLOGIN, marked so that it is still told
// apart from a role. Who may do what is the server's own rule: accounts need CREATEROLE, object
// grants the object's owner (or its grant option); the server's refusals are ORA-01031.
//
// A role with a password is enabled only by SET ROLE ... IDENTIFIED BY. A member of a role has its
// rights at once on this server, whatever SET ROLE says, so such a role is granted through a gate:
// a role of its own that cannot inherit, "<ROLE> set", which holds it. A member of the gate may SET
// ROLE to the role but has none of its rights before. The password itself is kept hashed in the
// support schema, checked by a definer-rights function (see pg_support_accounts.h).
#pragma once

#include <string>
#include <vector>

#include "dialect/translate/account_command.h"
#include "dialect/translate/translation.h"
#include "kavro/engine.h"

namespace kavro::engine::pg {

// What SET ROLE left on one connection.
struct SessionRole {
    // The role the session took ("" none): a rollback on the server undoes SET ROLE, Oracle's
    // does not, so the driver takes it again after one.
    std::string role;
    // Wrong role passwords given on this connection; past the limit none is checked any more.
    int wrongPasswords = 0;
};

void createUser(Connection::ServerImpl& server, const std::string& name,
                const std::string& password);
// An empty password makes a role that is enabled without one.
void createRole(Connection::ServerImpl& server, const std::string& name,
                const std::string& password);
void grantRoles(Connection::ServerImpl& server, const std::vector<std::string>& roles,
                const std::vector<std::string>& grantees);
void runAccountCommand(Connection::ServerImpl& server, const dialect::AccountCommand& command);

// SET ROLE role [IDENTIFIED BY password].
void setRole(Connection::ServerImpl& server, const dialect::Translation& statement);
// Takes the session's role again after a rollback undid it.
void restoreRole(Connection::ServerImpl& server);

}  // namespace kavro::engine::pg
