#include "set_role.h"

#include "kavro/engine.h"
#include "word_reader.h"

namespace kavro::engine::dialect {

std::optional<Translation> translateSetRole(std::string_view sql) {
    WordReader reader(sql);
    try {
        if (reader.word() != "SET" || reader.word() != "ROLE") {
            return std::nullopt;
        }
    } catch (const Error&) {
        return std::nullopt;  // not SET ROLE: the tokenizer reports the fault
    }
    Translation t;
    t.kind = StatementKind::SetRole;
    t.role = reader.item(true, 1937, "missing or invalid role name");
    if (reader.atEnd()) {
        return t;
    }
    if (reader.word() != "IDENTIFIED" || reader.word() != "BY") {
        throw Error(933, "SQL command not properly ended");
    }
    t.password = reader.item(false, 988, "missing or invalid password(s)");
    if (!reader.atEnd()) {
        throw Error(933, "SQL command not properly ended");
    }
    return t;
}

}  // namespace kavro::engine::dialect
