// Sequences in the dialect: CREATE SEQUENCE / DROP SEQUENCE read into a SequenceCommand the engine
// runs, and name.NEXTVAL / name.CURRVAL in expressions turned into the engine's ORA_NEXTVAL /
// ORA_CURRVAL of the sequence's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ast.h"
#include "tokenizer.h"

namespace kavro::engine::dialect {

struct SequenceCommand {
    bool drop = false;
    std::string name;  // upper-cased as written: SCHEMA.NAME, or NAME alone
    std::int64_t start = 1;
    std::int64_t increment = 1;
};

// tokens[begin, end) when they are CREATE SEQUENCE or DROP SEQUENCE; nullopt for other statements.
std::optional<SequenceCommand> readSequenceStatement(const std::vector<Token>& tokens,
                                                     std::size_t begin, std::size_t end);

// A sequence's name as SequenceCommand::name holds it, each part quoted: "S"."SEQ".
std::string quotedSequenceName(const std::string& name);

// The server's CREATE SEQUENCE / DROP SEQUENCE for `command`.
std::string pgSequenceSql(const SequenceCommand& command);

// Turns `e`, a column written [schema.]sequence.NEXTVAL or .CURRVAL, into the engine's call;
// false (and nothing changed) for any other expression.
bool rewriteSequenceReference(ast::Expr& e);

}  // namespace kavro::engine::dialect
