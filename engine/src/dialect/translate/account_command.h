// The statements that manage accounts and rights: CREATE USER, CREATE ROLE, ALTER USER, GRANT
// and REVOKE, as the translator reads them. Names are upper-cased (quoted ones as written).
#pragma once

#include <string>
#include <vector>

namespace kavro::engine::dialect {

enum class AccountAction {
    CreateUser,  // CREATE USER name IDENTIFIED BY password
    CreateRole,  // CREATE ROLE name [IDENTIFIED BY password | NOT IDENTIFIED]
    AlterUser,   // ALTER USER name {ACCOUNT LOCK | ACCOUNT UNLOCK | IDENTIFIED BY password}
    AlterRole,   // ALTER ROLE name IDENTIFIED BY password
    Grant,       // GRANT privileges ON object TO grantees, or GRANT roles TO grantees
    Revoke,      // REVOKE privileges ON object FROM grantees, or REVOKE roles FROM grantees
};

enum class AccountState { Unchanged, Locked, Unlocked };

struct AccountCommand {
    AccountAction action = AccountAction::CreateUser;
    // CREATE / ALTER: the user or role.
    std::string name;
    // IDENTIFIED BY: as Oracle takes it (unquoted upper-cased, quoted as written); empty: none.
    std::string password;
    // ALTER USER ... ACCOUNT LOCK / UNLOCK.
    AccountState state = AccountState::Unchanged;
    // GRANT / REVOKE: object privileges (SELECT, INSERT, UPDATE, DELETE, EXECUTE) when `object`
    // is set, otherwise role names.
    std::vector<std::string> items;
    std::string object;  // SCHEMA.NAME or SCHEMA.PACKAGE[.ROUTINE]; empty for role grants
    std::vector<std::string> grantees;
};

}  // namespace kavro::engine::dialect
