#include "set_role.h"

#include "dialect/values/ora_codes.h"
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
    t.role = reader.item(true, ora::Code::InvalidRoleName);
    if (reader.atEnd()) {
        return t;
    }
    if (reader.word() != "IDENTIFIED" || reader.word() != "BY") {
        throw ora::error(ora::Code::NotProperlyEnded);
    }
    t.password = reader.item(false, ora::Code::InvalidPassword);
    if (!reader.atEnd()) {
        throw ora::error(ora::Code::NotProperlyEnded);
    }
    return t;
}

}  // namespace kavro::engine::dialect
