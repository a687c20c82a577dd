#include "server_accounts.h"

#include <memory>

#include "account_commands.h"
#include "dialect/functions/pg_support_accounts.h"
#include "dialect/translate/printer.h"
#include "dialect/values/ora_codes.h"
#include "server_catalogue.h"
#include "server_connection.h"

namespace kavro::engine::pg {

using dialect::AccountAction;
using dialect::AccountCommand;
using dialect::AccountState;

namespace {

// The server keeps names of at most 63 bytes; a password role's gate adds its suffix.
constexpr std::size_t kMaxRoleBytes = 63;
constexpr std::string_view kGateSuffix = " set";
using dialect::kLockedUserMark;

enum class AccountKind { None, User, Role };

std::string quoted(const std::string& name) {
    return qualifiedName({}, name);
}

std::string gateOf(const std::string& role) {
    return role + std::string(kGateSuffix);
}

// A user or role name as the server keeps it: Oracle's rule, within the server's length.
std::string roleOf(const std::string& written, std::size_t room = kMaxRoleBytes) {
    std::string name = accountName(written);
    if (name.size() > room) {
        throw ora::error(ora::Code::IdentifierTooLong);
    }
    return name;
}

bool isTrue(const ResultHandle& result) {
    return PQntuples(result.get()) > 0 && std::string_view(PQgetvalue(result.get(), 0, 0)) == "t";
}

AccountKind kindOf(Connection::ServerImpl& server, const std::string& name) {
    const auto result = server.commandAsIs(
        "SELECT rolcanlogin OR coalesce(shobj_description(oid, 'pg_authid'), '') = $2 "
        "FROM pg_catalog.pg_roles WHERE rolname = $1",
        {Value(name), Value(kLockedUserMark)});
    if (PQntuples(result.get()) == 0) {
        return AccountKind::None;
    }
    return isTrue(result) ? AccountKind::User : AccountKind::Role;
}

bool roleExists(Connection::ServerImpl& server, const std::string& name) {
    return PQntuples(server
                         .commandAsIs("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = $1",
                                      {Value(name)})
                         .get()) > 0;
}

// Whether `member` holds `role`, directly or through other roles.
bool holds(Connection::ServerImpl& server, const std::string& member, const std::string& role) {
    return isTrue(server.commandAsIs("SELECT pg_catalog.pg_has_role($1::name, $2::name, 'MEMBER')",
                                     {Value(member), Value(role)}));
}

// ORA-01031 unless the connection's account may make and grant roles, as the server requires.
void requireAdministrator(Connection::ServerImpl& server) {
    if (!isTrue(server.commandAsIs("SELECT rolsuper OR rolcreaterole FROM pg_catalog.pg_roles "
                                   "WHERE rolname = current_user"))) {
        throw ora::error(ora::Code::InsufficientPrivileges);
    }
}

// The server's own SCRAM verifier of a login password: the clear password never goes into the
// command's text.
std::string verifier(Connection::ServerImpl& server, const std::string& role,
                     const std::string& password) {
    if (password.empty()) {
        throw ora::error(ora::Code::InvalidPassword);
    }
    std::unique_ptr<char, decltype(&PQfreemem)> hashed(
        PQencryptPasswordConn(server.libpq(), password.c_str(), role.c_str(), "scram-sha-256"),
        &PQfreemem);
    if (!hashed) {
        throw ora::internal({"the server's password hashing failed"});
    }
    return hashed.get();
}

// Runs CREATE ROLE; a name taken meanwhile (the server's unique key on role names, when two
// sessions make it at once) is `conflict` as well.
void createServerRole(Connection::ServerImpl& server, const std::string& sql, ora::Code conflict,
                      const std::string& name) {
    try {
        server.commandAsIs(sql);
    } catch (const Error& e) {
        if (e.code() == static_cast<int>(ora::Code::NameInUse) ||
            e.code() == static_cast<int>(ora::Code::UniqueConstraint)) {
            throw ora::error(conflict, {name});
        }
        throw;
    }
}

void revokeRoles(Connection::ServerImpl& server, const std::vector<std::string>& roles,
                 const std::vector<std::string>& grantees) {
    requireAdministrator(server);
    for (const auto& written : roles) {
        const std::string role = roleOf(written);
        for (const auto& writtenGrantee : grantees) {
            const std::string grantee = roleOf(writtenGrantee);
            const auto granted = server.commandAsIs(
                "SELECT r.rolname FROM pg_catalog.pg_auth_members m "
                "JOIN pg_catalog.pg_roles r ON r.oid = m.roleid "
                "JOIN pg_catalog.pg_roles u ON u.oid = m.member "
                "WHERE r.rolname IN ($1, $2) AND u.rolname = $3",
                {Value(role), Value(gateOf(role)), Value(grantee)});
            if (PQntuples(granted.get()) == 0) {
                throw ora::error(ora::Code::RoleNotGrantedTo, {role, grantee});
            }
            for (int row = 0; row < PQntuples(granted.get()); ++row) {
                server.commandAsIs("REVOKE " + quoted(PQgetvalue(granted.get(), row, 0)) +
                                   " FROM " + quoted(grantee));
            }
        }
    }
}

void alterUser(Connection::ServerImpl& server, const AccountCommand& command) {
    const std::string user = roleOf(command.name);
    const bool self = isTrue(server.commandAsIs("SELECT session_user = $1", {Value(user)}));
    // A user may change its own password; everything else is the administrator's.
    if (!(self && command.state == AccountState::Unchanged)) {
        requireAdministrator(server);
    }
    if (kindOf(server, user) != AccountKind::User) {
        throw ora::error(ora::Code::NoSuchUser, {user});
    }
    if (!command.password.empty()) {
        server.commandAsIs("ALTER ROLE " + quoted(user) + " PASSWORD " +
                           dialect::quoteLiteral(verifier(server, user, command.password)));
    }
    // A locked account keeps its sessions, as in Oracle; it cannot log on again.
    if (command.state == AccountState::Locked) {
        server.commandAsIs("ALTER ROLE " + quoted(user) + " NOLOGIN");
        server.commandAsIs("COMMENT ON ROLE " + quoted(user) + " IS " +
                           dialect::quoteLiteral(kLockedUserMark));
    } else if (command.state == AccountState::Unlocked) {
        server.commandAsIs(dialect::kForgetFailedLogonsCall, {Value(user)});
        server.commandAsIs("ALTER ROLE " + quoted(user) + " LOGIN");
        server.commandAsIs("COMMENT ON ROLE " + quoted(user) + " IS NULL");
    }
}

// The object of an object privilege: a table, view or sequence, and the routines the name
// stands for (one, or every routine of a package).
struct GrantObject {
    std::string schema;
    std::string relation;  // "SCHEMA"."NAME" when the name is a relation
    bool sequence = false;
    std::vector<std::string> routines;  // their signatures, as GRANT ... ON ROUTINE takes them
};

GrantObject grantObject(Connection::ServerImpl& server, const std::string& object) {
    GrantObject out;
    const auto dot = object.find('.');
    if (dot == std::string::npos) {
        return out;  // Oracle's schema-less names are the user's own; no grant reaches them here
    }
    out.schema = object.substr(0, dot);
    const std::string name = object.substr(dot + 1);
    const auto relation = server.commandAsIs(
        "SELECT c.relkind FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = $1 AND c.relname = $2 AND c.relkind IN ('r', 'v', 'm', 'p', 'f', 'S')",
        {Value(out.schema), Value(name)});
    if (PQntuples(relation.get()) > 0) {
        out.relation = qualifiedName(out.schema, name);
        out.sequence = std::string_view(PQgetvalue(relation.get(), 0, 0)) == "S";
    }
    // A package's routines are "SCHEMA"."PACKAGE.NAME".
    const auto routines = server.commandAsIs(
        "SELECT p.oid::regprocedure::text FROM pg_catalog.pg_proc p "
        "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
        "WHERE n.nspname = $1 AND (p.proname = $2 OR (strpos($2, '.') = 0 AND "
        "starts_with(p.proname, $2 || '.'))) ORDER BY 1",
        {Value(out.schema), Value(name)});
    for (int row = 0; row < PQntuples(routines.get()); ++row) {
        out.routines.emplace_back(PQgetvalue(routines.get(), row, 0));
    }
    return out;
}

// The server's privileges for Oracle's on the object; a sequence is read with SELECT, and
// NEXTVAL needs USAGE.
std::string serverPrivileges(const GrantObject& object, const std::vector<std::string>& oracle,
                             bool routine) {
    std::string out;
    for (const auto& privilege : oracle) {
        if ((privilege == "EXECUTE") != routine) {
            continue;
        }
        std::string granted = privilege;
        if (object.sequence) {
            if (privilege != "SELECT") {
                continue;  // a sequence takes no other
            }
            granted = "SELECT, USAGE";
        }
        out += (out.empty() ? "" : ", ") + granted;
    }
    return out;
}

// Whether the connection may grant `privileges` on the object: as its owner, or holding them with
// the grant option.
bool mayGrant(Connection::ServerImpl& server, const GrantObject& object,
              const std::vector<std::string>& privileges) {
    for (const auto& privilege : privileges) {
        const std::string option = privilege + " WITH GRANT OPTION";
        if (privilege == "EXECUTE") {
            for (const auto& routine : object.routines) {
                if (!isTrue(
                        server.commandAsIs("SELECT has_function_privilege($1::regprocedure, $2)",
                                           {Value(routine), Value(option)}))) {
                    return false;
                }
            }
        } else if (object.sequence) {
            if (!isTrue(server.commandAsIs(
                    "SELECT has_sequence_privilege($1::regclass, $2)",
                    {Value(object.relation), Value("SELECT WITH GRANT OPTION")}))) {
                return false;
            }
        } else if (!isTrue(server.commandAsIs("SELECT has_table_privilege($1::regclass, $2)",
                                              {Value(object.relation), Value(option)}))) {
            return false;
        }
    }
    return true;
}

// Whether `grantee` holds any of `privileges` on the object, granted to it by name.
bool holdsAny(Connection::ServerImpl& server, const GrantObject& object,
              const std::vector<std::string>& privileges, const std::string& grantee) {
    std::string list = "{";
    for (const auto& privilege : privileges) {
        list += (list.size() > 1 ? "," : "") + privilege;
    }
    list += "}";
    const std::string who = "(SELECT oid FROM pg_catalog.pg_roles WHERE rolname = $2)";
    if (!object.relation.empty() &&
        isTrue(server.commandAsIs("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class c, "
                                  "aclexplode(c.relacl) a WHERE c.oid = $1::regclass AND "
                                  "a.grantee = " +
                                      who + " AND a.privilege_type = ANY($3::text[]))",
                                  {Value(object.relation), Value(grantee), Value(list)}))) {
        return true;
    }
    for (const auto& routine : object.routines) {
        if (isTrue(server.commandAsIs("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_proc p, "
                                      "aclexplode(p.proacl) a WHERE p.oid = $1::regprocedure AND "
                                      "a.grantee = " +
                                          who + " AND a.privilege_type = ANY($3::text[]))",
                                      {Value(routine), Value(grantee), Value(list)}))) {
            return true;
        }
    }
    return false;
}

void changeObjectPrivileges(Connection::ServerImpl& server, const AccountCommand& command) {
    const GrantObject object = grantObject(server, command.object);
    const std::vector<std::string> privileges =
        objectPrivileges(command.items, !object.relation.empty(), !object.routines.empty());
    if (!mayGrant(server, object, privileges)) {
        throw ora::error(ora::Code::InsufficientPrivileges);
    }
    const bool grant = command.action == AccountAction::Grant;
    const std::string direction = grant ? " TO " : " FROM ";
    const std::string tablePrivileges = serverPrivileges(object, privileges, false);
    const bool execute = !serverPrivileges(object, privileges, true).empty();
    for (const auto& written : command.grantees) {
        const std::string grantee = roleOf(written);
        if (kindOf(server, grantee) == AccountKind::None) {
            throw ora::error(ora::Code::NoSuchUserOrRole, {grantee});
        }
        if (!grant && !holdsAny(server, object, privileges, grantee)) {
            throw ora::error(ora::Code::RevokeNotGranted);
        }
        const std::string verb = grant ? "GRANT " : "REVOKE ";
        if (!tablePrivileges.empty()) {
            server.commandAsIs(verb + tablePrivileges + " ON " +
                               (object.sequence ? "SEQUENCE " : "TABLE ") + object.relation +
                               direction + quoted(grantee));
        }
        if (execute) {
            for (const auto& routine : object.routines) {
                server.commandAsIs(verb + "EXECUTE ON ROUTINE " + routine + direction +
                                   quoted(grantee));
            }
        }
        // Names in the schema are found only with its USAGE; it is left when revoking, as it
        // gives nothing of itself.
        if (grant &&
            isTrue(server.commandAsIs("SELECT has_schema_privilege($1, 'USAGE WITH GRANT OPTION')",
                                      {Value(object.schema)}))) {
            server.commandAsIs("GRANT USAGE ON SCHEMA " + quoted(object.schema) + " TO " +
                               quoted(grantee));
        }
    }
}

}  // namespace

void createUser(Connection::ServerImpl& server, const std::string& name,
                const std::string& password) {
    const std::string user = roleOf(name);
    server.asOneUnit([&] {
        requireAdministrator(server);
        if (kindOf(server, user) != AccountKind::None) {
            throw ora::error(ora::Code::UserNameConflict, {user});
        }
        createServerRole(server,
                         "CREATE ROLE " + quoted(user) + " LOGIN PASSWORD " +
                             dialect::quoteLiteral(verifier(server, user, password)),
                         ora::Code::UserNameConflict, user);
    });
}

// Makes `role` a password role (its gate, unless it has one) with `password` in this database.
void givePassword(Connection::ServerImpl& server, const std::string& role,
                  const std::string& password) {
    const std::string gate = gateOf(role);
    if (!roleExists(server, gate)) {
        createServerRole(server, "CREATE ROLE " + quoted(gate) + " NOLOGIN NOINHERIT",
                         ora::Code::RoleNameConflict, role);
        server.commandAsIs("GRANT " + quoted(role) + " TO " + quoted(gate));
    }
    server.commandAsIs(dialect::kSetRolePasswordCall, {Value(role), Value(password)});
}

void createRole(Connection::ServerImpl& server, const std::string& name,
                const std::string& password) {
    const std::string role =
        roleOf(name, password.empty() ? kMaxRoleBytes : kMaxRoleBytes - kGateSuffix.size());
    server.asOneUnit([&] {
        requireAdministrator(server);
        if (kindOf(server, role) != AccountKind::None) {
            throw ora::error(ora::Code::RoleNameConflict, {role});
        }
        createServerRole(server, "CREATE ROLE " + quoted(role) + " NOLOGIN",
                         ora::Code::RoleNameConflict, role);
        if (!password.empty()) {
            givePassword(server, role, password);
        }
    });
}

// ALTER ROLE ... IDENTIFIED BY: the role's password in this database. The role belongs to the
// server, its password to each database: a database made beside another on the same server sets
// it for the roles it finds there.
void alterRole(Connection::ServerImpl& server, const AccountCommand& command) {
    const std::string role = roleOf(command.name);
    server.asOneUnit([&] {
        requireAdministrator(server);
        if (kindOf(server, role) != AccountKind::Role) {
            throw ora::error(ora::Code::NoSuchRole, {role});
        }
        givePassword(server, role, command.password);
    });
}

void grantRoles(Connection::ServerImpl& server, const std::vector<std::string>& roles,
                const std::vector<std::string>& grantees) {
    server.asOneUnit([&] {
        requireAdministrator(server);
        for (const auto& written : roles) {
            const std::string role = roleOf(written);
            if (kindOf(server, role) != AccountKind::Role) {
                throw ora::error(ora::Code::NoSuchRole, {role});
            }
            // A role with a password is held through its gate, so that it gives nothing before
            // SET ROLE.
            const std::string granted = roleExists(server, gateOf(role)) ? gateOf(role) : role;
            for (const auto& writtenGrantee : grantees) {
                const std::string grantee = roleOf(writtenGrantee);
                const AccountKind kind = kindOf(server, grantee);
                if (kind == AccountKind::None) {
                    throw ora::error(ora::Code::NoSuchUserOrRole, {grantee});
                }
                // A role may not come to hold itself.
                if (kind == AccountKind::Role &&
                    (grantee == role || holds(server, role, grantee))) {
                    throw ora::error(ora::Code::CircularRoleGrant);
                }
                server.commandAsIs("GRANT " + quoted(granted) + " TO " + quoted(grantee));
            }
        }
    });
}

void runAccountCommand(Connection::ServerImpl& server, const AccountCommand& command) {
    switch (command.action) {
        case AccountAction::CreateUser:
            createUser(server, command.name, command.password);
            return;
        case AccountAction::CreateRole:
            createRole(server, command.name, command.password);
            return;
        case AccountAction::AlterUser:
            server.asOneUnit([&] { alterUser(server, command); });
            return;
        case AccountAction::AlterRole:
            alterRole(server, command);
            return;
        case AccountAction::Grant:
        case AccountAction::Revoke:
            if (!command.object.empty()) {
                server.asOneUnit([&] { changeObjectPrivileges(server, command); });
            } else if (command.action == AccountAction::Grant) {
                grantRoles(server, command.items, command.grantees);
            } else {
                server.asOneUnit([&] { revokeRoles(server, command.items, command.grantees); });
            }
            return;
    }
}

void setRole(Connection::ServerImpl& server, const dialect::Translation& statement) {
    const std::string& role = statement.role;
    SessionRole& session = server.sessionRole;
    server.asOneUnit([&] {
        if (kindOf(server, role) != AccountKind::Role) {
            throw ora::error(ora::Code::NoSuchRole, {role});
        }
        if (!isTrue(server.commandAsIs(
                "SELECT pg_catalog.pg_has_role(session_user, $1::name, 'MEMBER')",
                {Value(role)}))) {
            throw ora::error(ora::Code::RoleNotGranted, {role});
        }
        if (roleExists(server, gateOf(role))) {
            if (session.wrongPasswords >= kRolePasswordAttempts) {
                throw tooManyRolePasswords();
            }
            if (statement.password.empty() ||
                !isTrue(server.commandAsIs(dialect::kRolePasswordMatchesCall,
                                           {Value(role), Value(statement.password)}))) {
                ++session.wrongPasswords;
                throw ora::error(ora::Code::RolePassword, {role});
            }
        }
        // SET ROLE replaces the enabled roles: the session has the role's rights alone.
        server.commandAsIs("SET ROLE " + quoted(role));
    });
    session.role = role;
}

void restoreRole(Connection::ServerImpl& server) {
    SessionRole& session = server.sessionRole;
    if (session.role.empty()) {
        return;
    }
    try {
        server.asOneUnit([&] { server.commandAsIs("SET ROLE " + quoted(session.role)); });
    } catch (const Error&) {
        // Revoked meanwhile: the session goes on as its user.
        session.role.clear();
    }
}

}  // namespace kavro::engine::pg
