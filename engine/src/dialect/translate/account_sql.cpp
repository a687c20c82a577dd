#include "account_sql.h"

#include "kavro/engine.h"
#include "word_reader.h"

namespace kavro::engine::dialect {

namespace {

Error notEnded() {
    return Error(933, "SQL command not properly ended");
}

void expectEnd(WordReader& reader) {
    if (!reader.atEnd()) {
        throw notEnded();
    }
}

std::string password(WordReader& reader) {
    if (reader.word() != "BY") {
        throw Error(905, "missing keyword");
    }
    return reader.item(false, 988, "missing or invalid password(s)");
}

AccountCommand createUser(WordReader& reader) {
    AccountCommand c{AccountAction::CreateUser};
    c.name = reader.item(true, 1935, "missing user or role name");
    if (reader.word() != "IDENTIFIED") {
        throw Error(1938, "IDENTIFIED BY must be specified for CREATE USER");
    }
    c.password = password(reader);
    expectEnd(reader);
    return c;
}

AccountCommand createRole(WordReader& reader) {
    AccountCommand c{AccountAction::CreateRole};
    c.name = reader.item(true, 1937, "missing or invalid role name");
    if (reader.atEnd()) {
        return c;
    }
    const std::string next = reader.word();
    if (next == "IDENTIFIED") {
        c.password = password(reader);
    } else if (next != "NOT" || reader.word() != "IDENTIFIED") {
        throw notEnded();
    }
    expectEnd(reader);
    return c;
}

AccountCommand alterUser(WordReader& reader) {
    AccountCommand c{AccountAction::AlterUser};
    c.name = reader.item(true, 1935, "missing user or role name");
    const std::string next = reader.word();
    if (next == "IDENTIFIED") {
        c.password = password(reader);
    } else if (next == "ACCOUNT") {
        const std::string state = reader.word();
        if (state == "LOCK") {
            c.state = AccountState::Locked;
        } else if (state == "UNLOCK") {
            c.state = AccountState::Unlocked;
        } else {
            throw Error(922, "missing or invalid option");
        }
    } else {
        throw Error(922, "missing or invalid option");
    }
    expectEnd(reader);
    return c;
}

bool isObjectPrivilege(const std::string& word) {
    return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE" ||
           word == "EXECUTE";
}

// GRANT items ON object TO grantees / REVOKE items ON object FROM grantees; items are object
// privileges (ALL [PRIVILEGES] standing for the four of a table) or, without ON, roles.
AccountCommand grantOrRevoke(WordReader& reader, AccountAction action) {
    AccountCommand c{action};
    do {
        const std::string next = reader.peekWord();
        if (next == "ALL") {
            reader.word();
            if (reader.peekWord() == "PRIVILEGES") {
                reader.word();
            }
            c.items.push_back("ALL");
        } else if (isObjectPrivilege(next)) {
            c.items.push_back(reader.word());
        } else {
            c.items.push_back(reader.item(true, 990, "missing or invalid privilege"));
        }
    } while (reader.take(','));
    std::string next = reader.word();
    if (next == "ON") {
        for (const auto& item : c.items) {
            if (item != "ALL" && !isObjectPrivilege(item)) {
                throw Error(990, "missing or invalid privilege");
            }
        }
        c.object = reader.dottedName(903, "invalid object name");
        next = reader.word();
    } else {
        for (const auto& item : c.items) {
            if (item == "ALL" || isObjectPrivilege(item)) {
                throw Error(969, "missing ON keyword");
            }
        }
    }
    if (next != (action == AccountAction::Grant ? "TO" : "FROM")) {
        throw Error(action == AccountAction::Grant ? 941 : 944,
                    action == AccountAction::Grant ? "missing TO keyword" : "missing FROM keyword");
    }
    do {
        c.grantees.push_back(reader.item(true, 987, "missing or invalid username(s)"));
    } while (reader.take(','));
    expectEnd(reader);
    return c;
}

std::optional<AccountCommand> read(WordReader& reader) {
    const std::string first = reader.word();
    if (first == "GRANT") {
        return grantOrRevoke(reader, AccountAction::Grant);
    }
    if (first == "REVOKE") {
        return grantOrRevoke(reader, AccountAction::Revoke);
    }
    if (first != "CREATE" && first != "ALTER") {
        return std::nullopt;
    }
    const std::string second = reader.word();
    if (first == "CREATE" && second == "USER") {
        return createUser(reader);
    }
    if (first == "CREATE" && second == "ROLE") {
        return createRole(reader);
    }
    if (first == "ALTER" && second == "USER") {
        return alterUser(reader);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Translation> translateAccountStatement(std::string_view sql) {
    WordReader reader(sql);
    {
        // Only the first words decide whether the text is one of these statements; anything
        // else goes to the translator, which reports its faults.
        WordReader start(sql);
        try {
            const std::string first = start.word();
            const std::string second = start.word();
            const bool ours = first == "GRANT" || first == "REVOKE" ||
                              (first == "CREATE" && (second == "USER" || second == "ROLE")) ||
                              (first == "ALTER" && second == "USER");
            if (!ours) {
                return std::nullopt;
            }
        } catch (const Error&) {
            return std::nullopt;
        }
    }
    Translation t;
    t.kind = StatementKind::Account;
    t.account = *read(reader);
    return t;
}

}  // namespace kavro::engine::dialect
