#include "account_commands.h"

#include <algorithm>
#include <array>
#include <set>

#include "catalogue.h"
#include "catalogue_rights.h"
#include "connection_impl.h"
#include "database_folder.h"
#include "dialect/values/ora_codes.h"
#include "kavro/sql_text.h"
#include "password_hash.h"
#include "savepoint.h"

namespace kavro::engine {

using dialect::AccountAction;
using dialect::AccountCommand;
using dialect::AccountState;

namespace {

constexpr std::array<const char*, 4> kTablePrivileges = {"SELECT", "INSERT", "UPDATE", "DELETE"};

[[noreturn]] void insufficientPrivileges() {
    throw ora::error(ora::Code::InsufficientPrivileges);
}

PasswordHash newHash(Connection::Impl& connection, const std::string& password) {
    if (password.empty()) {
        throw ora::error(ora::Code::InvalidPassword);
    }
    return hashPassword(password, catalogue::passwordCost(connection.db()));
}

void requireGrantee(sqlite3* db, const std::string& grantee) {
    if (!catalogue::userExists(db, grantee) && !catalogue::roleExists(db, grantee)) {
        throw ora::error(ora::Code::NoSuchUserOrRole, {grantee});
    }
}

// True when `role` holds `inner`, directly or through the roles granted to it.
bool holdsRole(sqlite3* db, const std::string& role, const std::string& inner) {
    std::set<std::string> seen;
    std::vector<std::string> pending{role};
    while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        if (next == inner) {
            return true;
        }
        if (seen.insert(next).second) {
            for (auto& granted : catalogue::rolesGrantedTo(db, next)) {
                pending.push_back(std::move(granted));
            }
        }
    }
    return false;
}

std::vector<std::string> names(const std::vector<std::string>& written) {
    std::vector<std::string> out;
    for (const auto& name : written) {
        out.push_back(accountName(name));
    }
    return out;
}

// The object of a GRANT or REVOKE and the privileges it takes: a stored routine or a package
// of them (EXECUTE), or a table or view of a schema (SELECT, INSERT, UPDATE, DELETE).
struct GrantObject {
    std::string name;
    std::vector<std::string> privileges;
};

// Whether `object` (SCHEMA.NAME) is a table or view of one of the database's schemas.
bool isTableOrView(Connection::Impl& connection, const std::string& object) {
    const auto dot = object.find('.');
    if (dot == std::string::npos || object.find('.', dot + 1) != std::string::npos) {
        return false;
    }
    const std::string schema = object.substr(0, dot);
    const auto file = std::find_if(folder::kSchemas.begin(), folder::kSchemas.end(),
                                   [&schema](const folder::SchemaFile& candidate) {
                                       return upperName(candidate.schema) == schema;
                                   });
    return file != folder::kSchemas.end() &&
           catalogue::objectKind(connection.db(), file->schema, object.substr(dot + 1));
}

// A name may be a table and a routine at once (kavro.permissao_empresa): the privilege tells
// which is meant.
GrantObject grantObject(Connection::Impl& connection, const AccountCommand& command) {
    const bool routine = connection.holdsRoutines(command.object);
    // A sequence takes SELECT, as a table does.
    const bool table =
        isTableOrView(connection, command.object) || connection.sequences().exists(command.object);
    return {command.object, objectPrivileges(command.items, table, routine)};
}

void changeObjectPrivileges(Connection::Impl& connection, const AccountCommand& command) {
    sqlite3* db = connection.db();
    const GrantObject object = grantObject(connection, command);
    if (!connection.rights().session().owns(schemaOf(object.name))) {
        insufficientPrivileges();
    }
    for (const auto& grantee : names(command.grantees)) {
        requireGrantee(db, grantee);
        bool revoked = false;
        for (const auto& privilege : object.privileges) {
            if (command.action == AccountAction::Grant) {
                catalogue::grantObjectPrivilege(db, grantee, privilege, object.name);
            } else {
                revoked = catalogue::revokeObjectPrivilege(db, grantee, privilege, object.name) ||
                          revoked;
            }
        }
        if (command.action == AccountAction::Revoke && !revoked) {
            throw ora::error(ora::Code::RevokeNotGranted);
        }
    }
}

void revokeRoles(Connection::Impl& connection, const std::vector<std::string>& roles,
                 const std::vector<std::string>& grantees) {
    requireAdministrator(connection);
    sqlite3* db = connection.db();
    for (const auto& role : names(roles)) {
        for (const auto& grantee : names(grantees)) {
            if (!catalogue::revokeRole(db, role, grantee)) {
                throw ora::error(ora::Code::RoleNotGrantedTo, {role, grantee});
            }
        }
    }
}

void alterUser(Connection::Impl& connection, const AccountCommand& command) {
    sqlite3* db = connection.db();
    const std::string user = accountName(command.name);
    const bool self = user == connection.owner().user();
    // A user may change its own password; everything else is the administrator's.
    if (!(self && command.state == AccountState::Unchanged)) {
        requireAdministrator(connection);
    }
    if (!catalogue::userExists(db, user)) {
        throw ora::error(ora::Code::NoSuchUser, {user});
    }
    if (!command.password.empty()) {
        catalogue::setUserPassword(db, user, newHash(connection, command.password));
    }
    if (command.state != AccountState::Unchanged) {
        catalogue::setLocked(db, user, command.state == AccountState::Locked);
    }
}

void alterRole(Connection::Impl& connection, const AccountCommand& command) {
    const std::string role = accountName(command.name);
    requireAdministrator(connection);
    if (!catalogue::roleExists(connection.db(), role)) {
        throw ora::error(ora::Code::NoSuchRole, {role});
    }
    catalogue::setRolePassword(connection.db(), role, newHash(connection, command.password));
}

}  // namespace

std::vector<std::string> objectPrivileges(const std::vector<std::string>& items, bool table,
                                          bool routine) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        if (item == "ALL" && table) {
            out.insert(out.end(), kTablePrivileges.begin(), kTablePrivileges.end());
        } else if (item == "ALL" && routine) {
            out.push_back("EXECUTE");
        } else if (item == "EXECUTE" ? routine : table) {
            out.push_back(item);
        } else if (item == "EXECUTE" && table) {
            throw ora::error(ora::Code::ExecuteOnTable);
        } else if (item != "EXECUTE" && routine) {
            throw ora::error(ora::Code::ProcedurePrivilege);
        } else {
            throw ora::error(ora::Code::NoSuchTable);
        }
    }
    return out;
}

Error tooManyRolePasswords() {
    return ora::detailed(ora::Code::AccountLocked,
                         "too many wrong role passwords on this connection; SET ROLE with a "
                         "password needs a new logon");
}

std::string accountName(const std::string& name) {
    if (name.empty()) {
        throw ora::error(ora::Code::MissingUserOrRole);
    }
    if (!isIdentifier(name)) {
        throw ora::detailed(ora::Code::InvalidCharacter, "user or role name");
    }
    return upperName(name);
}

void requireAdministrator(Connection::Impl& connection) {
    if (!connection.rights().administrator()) {
        insufficientPrivileges();
    }
}

void createUserAccount(Connection::Impl& connection, const std::string& name,
                       const std::string& password) {
    const std::string upper = accountName(name);
    requireAdministrator(connection);
    if (catalogue::nameInUse(connection.db(), upper)) {
        throw ora::error(ora::Code::UserNameConflict, {upper});
    }
    catalogue::addUser(connection.db(), upper, newHash(connection, password));
}

void createRoleAccount(Connection::Impl& connection, const std::string& name,
                       const std::string& password) {
    const std::string upper = accountName(name);
    requireAdministrator(connection);
    if (catalogue::nameInUse(connection.db(), upper)) {
        throw ora::error(ora::Code::RoleNameConflict, {upper});
    }
    if (password.empty()) {
        catalogue::addRoleWithoutPassword(connection.db(), upper);
    } else {
        catalogue::addRole(connection.db(), upper, newHash(connection, password));
    }
}

void grantRoles(Connection::Impl& connection, const std::vector<std::string>& roles,
                const std::vector<std::string>& grantees) {
    requireAdministrator(connection);
    sqlite3* db = connection.db();
    for (const auto& role : names(roles)) {
        if (!catalogue::roleExists(db, role)) {
            throw ora::error(ora::Code::NoSuchRole, {role});
        }
        for (const auto& grantee : names(grantees)) {
            requireGrantee(db, grantee);
            // A role may not come to hold itself.
            if (catalogue::roleExists(db, grantee) && holdsRole(db, role, grantee)) {
                throw ora::error(ora::Code::CircularRoleGrant);
            }
            catalogue::grantRole(db, role, grantee);
        }
    }
}

void runAccountCommand(Connection::Impl& connection, const AccountCommand& command) {
    // All of the statement or nothing (a GRANT to several grantees may fail at the last one).
    Savepoint unit(connection.db(), connection.access(), "KAVRO_ACCOUNT");
    AccessGuard::Internal internal(connection.access());
    switch (command.action) {
        case AccountAction::CreateUser:
            createUserAccount(connection, command.name, command.password);
            break;
        case AccountAction::CreateRole:
            createRoleAccount(connection, command.name, command.password);
            break;
        case AccountAction::AlterUser:
            alterUser(connection, command);
            break;
        case AccountAction::AlterRole:
            alterRole(connection, command);
            break;
        case AccountAction::Grant:
        case AccountAction::Revoke:
            if (!command.object.empty()) {
                changeObjectPrivileges(connection, command);
            } else if (command.action == AccountAction::Grant) {
                grantRoles(connection, command.items, command.grantees);
            } else {
                revokeRoles(connection, command.items, command.grantees);
            }
            break;
    }
    unit.release();
    connection.rights().reload(connection.db());
}

}  // namespace kavro::engine
