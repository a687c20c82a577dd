#include "pg_temporary.h"

#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "printer.h"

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

// A dollar quote that `body` does not hold.
std::string dollarTag(const std::string& body) {
    std::string tag = "$kavro$";
    for (int n = 1; body.find(tag) != std::string::npos; ++n) {
        tag = "$kavro" + std::to_string(n) + "$";
    }
    return tag;
}

std::string schemaOf(const std::vector<std::string>& name) {
    return name.size() == 2 ? quoteLiteral(name.front()) : std::string("current_schema()");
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

std::string pgCreateTemporaryTable(const std::vector<std::string>& name,
                                   const std::string& definitions, bool deleteRows) {
    const std::string session = quoteLiteral(kPgSessionColumn);
    const std::string support = quoteName(kPgSupportSchema);
    std::string body =
        "DECLARE\n"
        "  s text := " +
        schemaOf(name) +
        ";\n"
        "  rows_table text := format('%I.%I', " +
        quoteLiteral(kPgSupportSchema) + ", s || '.' || " + quoteLiteral(name.back()) +
        ");\n"
        "  columns text;\n"
        "BEGIN\n"
        "  IF s IS NULL THEN\n"
        "    RAISE EXCEPTION USING ERRCODE = '3F000', MESSAGE = 'no schema to create the table "
        "in';\n"
        "  END IF;\n"
        // The session that writes a row is the one it belongs to.
        "  EXECUTE format('CREATE TABLE %s (%I text NOT NULL DEFAULT " +
        support + ".\"SESSION_ID\"(), ', rows_table, " + session + ") || " +
        quoteLiteral(definitions) +
        " || ')';\n"
        "  EXECUTE format('REVOKE ALL ON %s FROM PUBLIC', rows_table);\n"
        // A table without a key still finds the session's rows by an index.
        "  IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_index i WHERE i.indrelid = "
        "rows_table::regclass AND i.indisunique) THEN\n"
        "    EXECUTE format('CREATE INDEX ON %s (%I)', rows_table, " +
        session +
        ");\n"
        "  END IF;\n"
        "  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO columns\n"
        "    FROM pg_catalog.pg_attribute a\n"
        "   WHERE a.attrelid = rows_table::regclass AND a.attnum > 0 AND NOT a.attisdropped\n"
        "     AND a.attname <> " +
        session +
        ";\n"
        // The session is read once per statement (an InitPlan), not per row.
        "  EXECUTE format('CREATE VIEW %I.%I WITH (security_barrier) AS SELECT %s FROM %s "
        "WHERE %I = (SELECT " +
        support + ".\"SESSION_ID\"()) WITH CASCADED CHECK OPTION', s, " +
        quoteLiteral(name.back()) + ", columns, rows_table, " + session + ");\n";
    if (deleteRows) {
        body +=
            "  EXECUTE format('CREATE CONSTRAINT TRIGGER kavro_on_commit AFTER INSERT ON %s "
            "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION " +
            support + ".\"DELETE_SESSION_ROWS\"()', rows_table);\n";
    }
    body += "END\n";
    const std::string tag = dollarTag(body);
    return "DO " + tag + "\n" + body + tag;
}

std::string pgDropTable(const std::vector<std::string>& name) {
    std::string quoted;
    for (const std::string& part : name) {
        quoted += (quoted.empty() ? "" : ".") + quoteName(part);
    }
    return "SELECT " + quoteName(kPgSupportSchema) + ".\"DROP_TABLE\"(" + quoteLiteral(quoted) +
           ")";
}

std::string pgSessionSchema(const std::string& schema) {
    return schema == "TEMP" ? std::string(kPgSupportSchema) : schema;
}

}  // namespace kavro::engine::dialect
