#include "account_sql.h"

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "word_reader.h"

namespace kavro::engine::dialect {

namespace {

Error notEnded() {
    return ora::error(ora::Code::NotProperlyEnded);
}

void expectEnd(WordReader& reader) {
    if (!reader.atEnd()) {
        throw notEnded();
    }
}

std::string password(WordReader& reader) {
    if (reader.word() != "BY") {
        throw ora::error(ora::Code::MissingKeyword);
    }
    return reader.item(false, ora::Code::InvalidPassword);
}

AccountCommand createUser(WordReader& reader) {
    AccountCommand c{AccountAction::CreateUser};
    c.name = reader.item(true, ora::Code::MissingUserOrRole);
    if (reader.word() != "IDENTIFIED") {
        throw ora::error(ora::Code::IdentifiedByRequired);
    }
    c.password = password(reader);
    expectEnd(reader);
    return c;
}

AccountCommand createRole(WordReader& reader) {
    AccountCommand c{AccountAction::CreateRole};
    c.name = reader.item(true, ora::Code::InvalidRoleName);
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

// ALTER ROLE name IDENTIFIED BY password: a role's new password (a role without one gets one).
AccountCommand alterRole(WordReader& reader) {
    AccountCommand c{AccountAction::AlterRole};
    c.name = reader.item(true, ora::Code::InvalidRoleName);
    if (reader.word() != "IDENTIFIED") {
        throw ora::error(ora::Code::InvalidOption);
    }
    c.password = password(reader);
    expectEnd(reader);
    return c;
}

AccountCommand alterUser(WordReader& reader) {
    AccountCommand c{AccountAction::AlterUser};
    c.name = reader.item(true, ora::Code::MissingUserOrRole);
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
            throw ora::error(ora::Code::InvalidOption);
        }
    } else {
        throw ora::error(ora::Code::InvalidOption);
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
            c.items.push_back(reader.item(true, ora::Code::InvalidPrivilege));
        }
    } while (reader.take(','));
    std::string next = reader.word();
    if (next == "ON") {
        for (const auto& item : c.items) {
            if (item != "ALL" && !isObjectPrivilege(item)) {
                throw ora::error(ora::Code::InvalidPrivilege);
            }
        }
        c.object = reader.dottedName(ora::Code::InvalidTableName);
        next = reader.word();
    } else {
        for (const auto& item : c.items) {
            if (item == "ALL" || isObjectPrivilege(item)) {
                throw ora::error(ora::Code::MissingOn);
            }
        }
    }
    if (next != (action == AccountAction::Grant ? "TO" : "FROM")) {
        throw ora::error(action == AccountAction::Grant ? ora::Code::MissingTo
                                                        : ora::Code::MissingFrom);
    }
    do {
        c.grantees.push_back(reader.item(true, ora::Code::InvalidUsername));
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
    if (first == "ALTER" && second == "ROLE") {
        return alterRole(reader);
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
                              (first == "ALTER" && (second == "USER" || second == "ROLE"));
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
