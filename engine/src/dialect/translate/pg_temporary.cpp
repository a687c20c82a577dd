#include "pg_temporary.h"

#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "dialect/values/pg_session_rows.h"

namespace kavro::engine::dialect {

namespace {

Token symbol(const std::string& text) {
    Token t;
    t.text = text;
    return t;
}

Token sessionColumn() {
    Token t;
    t.kind = TokenKind::QuotedName;
    t.text = kPgSessionColumn;
    return t;
}

// Where the item starting at tokens[i] ends: the next comma outside parentheses, or `end`.
std::size_t itemEnd(const std::vector<Token>& tokens, std::size_t i, std::size_t end) {
    int depth = 0;
    for (; i < end; ++i) {
        if (tokens[i].isSymbol("(")) {
            ++depth;
        } else if (tokens[i].isSymbol(")")) {
            --depth;
        } else if (depth == 0 && tokens[i].isSymbol(",")) {
            break;
        }
    }
    return i;
}

// PRIMARY KEY or UNIQUE at tokens[i]: the number of its words, else 0.
std::size_t keyWords(const std::vector<Token>& tokens, std::size_t i, std::size_t end) {
    if (i < end && tokens[i].isWord("UNIQUE")) {
        return 1;
    }
    if (i + 1 < end && tokens[i].isWord("PRIMARY") && tokens[i + 1].isWord("KEY")) {
        return 2;
    }
    return 0;
}

void append(std::vector<Token>& out, const std::vector<Token>& tokens, std::size_t begin,
            std::size_t end) {
    out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(begin),
               tokens.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace

std::vector<Token> pgSessionKeyedDefinitions(const std::vector<Token>& tokens, std::size_t begin,
                                             std::size_t end) {
    if (begin >= end) {
        throw ora::detailed(ora::Code::InvalidIdentifier, "a temporary table needs its columns");
    }
    std::vector<Token> out;
    std::vector<Token> columnKeys;  // keys written on a column, as keys of the table
    for (std::size_t i = begin; i < end;) {
        const std::size_t last = itemEnd(tokens, i, end);
        const bool named = tokens[i].isWord("CONSTRAINT");
        const std::size_t kind = named ? i + 2 : i;
        if (!out.empty()) {
            out.push_back(symbol(","));
        }
        if (const std::size_t words = keyWords(tokens, kind, last);
            words > 0 || named || tokens[i].isWord("CHECK") || tokens[i].isWord("FOREIGN")) {
            // A constraint of the table: a key's column list starts with the session.
            const std::size_t open = kind + words;
            if (words > 0 && open < last && tokens[open].isSymbol("(")) {
                append(out, tokens, i, open + 1);
                out.push_back(sessionColumn());
                out.push_back(symbol(","));
                append(out, tokens, open + 1, last);
            } else {
                append(out, tokens, i, last);
            }
        } else {
            // A column: its key, if it has one, moves to the table's keys.
            for (std::size_t k = i; k < last;) {
                if (tokens[k].isWord("DEFAULT")) {
                    // As on the embedded engine: one definition, one answer on both databases.
                    throw ora::detailed(ora::Code::TemporaryTableFeature, "column DEFAULT");
                }
                const bool constraintName = tokens[k].isWord("CONSTRAINT") && k + 2 < last;
                const std::size_t at = constraintName ? k + 2 : k;
                if (const std::size_t words = keyWords(tokens, at, last); words > 0) {
                    columnKeys.push_back(symbol(","));
                    append(columnKeys, tokens, k, at + words);
                    columnKeys.push_back(symbol("("));
                    columnKeys.push_back(sessionColumn());
                    columnKeys.push_back(symbol(","));
                    columnKeys.push_back(tokens[i]);
                    columnKeys.push_back(symbol(")"));
                    k = at + words;
                } else {
                    out.push_back(tokens[k++]);
                }
            }
        }
        i = last < end ? last + 1 : last;
    }
    out.insert(out.end(), columnKeys.begin(), columnKeys.end());
    return out;
}

std::string pgSessionSchema(const std::string& schema) {
    return schema == "TEMP" ? std::string(kPgSupportSchema) : schema;
}

}  // namespace kavro::engine::dialect
