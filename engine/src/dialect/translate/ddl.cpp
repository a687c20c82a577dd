#include "ddl.h"

#include "dialect/values/blank_padded.h"
#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_session_rows.h"
#include "kavro/engine.h"
#include "parser.h"
#include "pg_temporary.h"
#include "pg_types.h"
#include "printer.h"
#include "rewrite.h"
#include "types.h"

namespace kavro::engine::dialect {

namespace {

// The words of a table's definition the server must read as its own; every other word is a name.
bool isPgDdlKeyword(const std::string& upper) {
    static constexpr const char* kKeywords[] = {
        "NOT",        "NULL",      "PRIMARY",  "KEY",      "UNIQUE", "CONSTRAINT",
        "REFERENCES", "CHECK",     "DEFAULT",  "FOREIGN",  "ON",     "DELETE",
        "CASCADE",    "SET",       "ASC",      "DESC",     "ADD",    "COLUMN",
        "DEFERRABLE", "INITIALLY", "DEFERRED", "IMMEDIATE"};
    for (const char* k : kKeywords) {
        if (upper == k) {
            return true;
        }
    }
    return false;
}

Error invalidDdl() {
    return ora::error(ora::Code::InvalidStatement);
}

// Writes DDL tokens back as SQLite text: names upper-cased, '' as NULL. Expressions (a column's
// DEFAULT, a CHECK condition) go through the parser and the printer like those of any other
// statement, so Oracle's rules (decimal division, SYSDATE, USER, routine calls) hold in them too.
class DdlWriter {
  public:
    DdlWriter(const std::vector<Token>& tokens, const NameLookup& names, Target target)
        : tokens_(tokens), names_(names), target_(target) {}

    void token(const Token& t) {
        std::string text;
        switch (t.kind) {
            case TokenKind::Word:
                // The server folds unquoted names to lower case: every name is quoted there.
                text = target_ == Target::Postgres && !isPgDdlKeyword(t.upper) ? quoteName(t.upper)
                                                                               : t.upper;
                break;
            case TokenKind::QuotedName:
                text = quoteName(t.text);
                break;
            case TokenKind::String:
                text = t.text.empty() ? "NULL" : quoteLiteral(t.text);
                break;
            case TokenKind::Number:
            case TokenKind::Symbol:
                text = t.text;
                break;
            case TokenKind::Param:
                throw noBinds();
        }
        const bool tight = out_.empty() || out_.back() == '(' || out_.back() == '.' ||
                           t.isSymbol(",") || t.isSymbol(")") || t.isSymbol(".");
        out_ += (tight ? "" : " ") + text;
    }

    // Column and constraint definitions: tokens as they are, expressions parsed.
    void definitions(std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end;) {
            const Token& t = tokens_[i];
            if (target_ == Target::Postgres && startsColumnType(begin, i)) {
                i = pgType(i, end);
            } else if (t.isWord("DEFAULT")) {
                text("DEFAULT (" + parsed(i + 1, end, &Parser::valueExpression, i) + ")");
            } else if (t.isWord("CHECK") && i + 1 < end && tokens_[i + 1].isSymbol("(")) {
                text("CHECK (" + parsed(i + 2, end, &Parser::expression, i) + ")");
                if (i >= end || !tokens_[i].isSymbol(")")) {
                    throw ora::error(ora::Code::MissingRightParenthesis);
                }
                ++i;
            } else if (isBlankPaddedType(begin, i)) {
                // CHAR(n) compares blank-padded, in every comparison and in its indexes.
                token(t);
                ++i;
                if (i < end && tokens_[i].isSymbol("(")) {
                    for (; i < end && !tokens_[i].isSymbol(")"); ++i) {
                        token(tokens_[i]);
                    }
                    if (i < end) {
                        token(tokens_[i++]);
                    }
                }
                text(std::string("COLLATE ") + kBlankPaddedCollation);
            } else {
                token(t);
                ++i;
            }
        }
    }

    // A column's type: the word after the column's name at the start of a definition.
    bool startsColumnType(std::size_t begin, std::size_t i) const {
        if (i == begin || tokens_[i].kind != TokenKind::Word) {
            return false;
        }
        const std::size_t name = i - 1;
        const bool definitionStart =
            name == begin || tokens_[name - 1].isSymbol(",") || tokens_[name - 1].isSymbol("(");
        return definitionStart && !isPgDdlKeyword(tokens_[name].upper) &&
               (tokens_[name].kind == TokenKind::Word ||
                tokens_[name].kind == TokenKind::QuotedName);
    }

    // The type at tokens[i] with its arguments in the server's words; gives the token past it.
    std::size_t pgType(std::size_t i, std::size_t end) {
        const std::string name = tokens_[i++].upper;
        std::string arguments;
        if (i < end && tokens_[i].isSymbol("(")) {
            for (; i < end && !tokens_[i].isSymbol(")"); ++i) {
                const Token& a = tokens_[i];
                arguments += (a.kind == TokenKind::Word ? " " + a.upper : a.text);
            }
            arguments += ")";
            ++i;
        }
        const auto type = pgTypeOf(name, arguments);
        if (!type) {
            throw ora::error(ora::Code::InvalidDatatype);
        }
        text(*type);
        return i;
    }

    // CHAR or NCHAR as a column's type, not as the length unit of VARCHAR2(40 CHAR).
    bool isBlankPaddedType(std::size_t begin, std::size_t i) const {
        const Token& t = tokens_[i];
        return (t.isWord("CHAR") || t.isWord("NCHAR")) &&
               !(i > begin && tokens_[i - 1].kind == TokenKind::Number);
    }

    void tokens(std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            token(tokens_[i]);
        }
    }

    void text(const std::string& s) { out_ += (out_.empty() ? "" : " ") + s; }

    std::string result() && { return std::move(out_); }

  private:
    static Error noBinds() { return ora::error(ora::Code::BindInDdl); }

    // Parses one expression from tokens[begin, end) with `rule`, prints it, and leaves `next` at
    // the first token past it.
    std::string parsed(std::size_t begin, std::size_t end, ast::ExprPtr (Parser::*rule)(),
                       std::size_t& next) {
        ParamTable params;
        Parser parser(tokens_, begin, end, params);
        ast::ExprPtr e = (parser.*rule)();
        if (!params.names().empty()) {
            throw noBinds();
        }
        rewriteExpression(e, names_);
        next = parser.position();
        return Printer(tokens_, target_).expr(*e);
    }

    const std::vector<Token>& tokens_;
    const NameLookup& names_;
    Target target_;
    std::string out_;
};

// [schema.]name starting at tokens[i]; moves i past it.
std::vector<const Token*> dottedName(const std::vector<Token>& tokens, std::size_t& i,
                                     std::size_t end) {
    std::vector<const Token*> parts;
    for (;;) {
        if (i >= end ||
            (tokens[i].kind != TokenKind::Word && tokens[i].kind != TokenKind::QuotedName)) {
            throw ora::error(ora::Code::InvalidTableName);
        }
        parts.push_back(&tokens[i++]);
        if (parts.size() == 2 || i >= end || !tokens[i].isSymbol(".")) {
            return parts;
        }
        ++i;
    }
}

std::string nameText(const Token& t) {
    return t.kind == TokenKind::Word ? t.upper : t.text;
}

std::vector<std::string> nameParts(const std::vector<const Token*>& parts) {
    std::vector<std::string> out;
    for (const Token* p : parts) {
        out.push_back(nameText(*p));
    }
    return out;
}

std::string sqlName(const std::vector<const Token*>& parts) {
    std::string out;
    for (const Token* p : parts) {
        out += (out.empty() ? "" : ".") + quoteName(nameText(*p));
    }
    return out;
}

std::string query(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                  const NameLookup& names, ParamTable& params, Target target) {
    Parser parser(tokens, begin, end, params);
    ast::SelectPtr select = parser.query();
    parser.expectEnd();
    rewriteQuery(*select, names);
    typeQuery(*select, names.tableColumns);
    return Printer(tokens, target).query(*select);
}

// CREATE [UNIQUE] INDEX [schema.]i ON [schema.]t (...): SQLite puts the schema on the index.
std::string createIndex(const std::vector<Token>& tokens, std::size_t i, std::size_t end,
                        bool unique, const NameLookup& names, Target target) {
    auto index = dottedName(tokens, i, end);
    if (i >= end || !tokens[i].isWord("ON")) {
        throw ora::error(ora::Code::MissingOn);
    }
    ++i;
    auto table = dottedName(tokens, i, end);
    if (table.size() == 2) {
        if (index.size() == 2 && nameText(*index[0]) != nameText(*table[0])) {
            throw ora::error(ora::Code::IndexSchema);
        }
        // SQLite names the index in the table's schema; the server puts it there itself.
        if (target == Target::Postgres) {
            index.erase(index.begin(), index.end() - 1);
        } else {
            if (index.size() == 1) {
                index.insert(index.begin(), table[0]);
            }
            table.erase(table.begin());
        }
    }
    DdlWriter w(tokens, names, target);
    w.text(std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + sqlName(index) +
           " ON " + sqlName(table));
    w.tokens(i, end);
    return std::move(w).result();
}

// CREATE GLOBAL TEMPORARY TABLE [schema.]t (definitions) [ON COMMIT {PRESERVE | DELETE} ROWS]:
// a virtual table of the engine's module, whose rows each connection keeps to itself; on the server
// a view over the session's rows (pg_temporary.h). Oracle's default is DELETE ROWS.
std::string createTemporaryTable(const std::vector<Token>& tokens, std::size_t i, std::size_t end,
                                 const NameLookup& names, Target target) {
    const char* onCommit = kDeleteRows;
    if (end - i >= 4 && tokens[end - 4].isWord("ON") && tokens[end - 3].isWord("COMMIT") &&
        tokens[end - 1].isWord("ROWS")) {
        if (tokens[end - 2].isWord("PRESERVE")) {
            onCommit = kPreserveRows;
        } else if (!tokens[end - 2].isWord("DELETE")) {
            throw ora::error(ora::Code::MissingKeyword);
        }
        end -= 4;
    }
    const auto name = dottedName(tokens, i, end);
    if (i >= end || !tokens[i].isSymbol("(") || !tokens[end - 1].isSymbol(")")) {
        throw ora::detailed(ora::Code::TemporaryTableFeature,
                            "a definition without its column list");
    }
    if (target == Target::Postgres) {
        const auto keyed = pgSessionKeyedDefinitions(tokens, i + 1, end - 1);
        DdlWriter w(keyed, names, target);
        w.definitions(0, keyed.size());
        return pgCreateTemporaryTable(nameParts(name), std::move(w).result(),
                                      onCommit == kDeleteRows);
    }
    DdlWriter w(tokens, names, Target::Sqlite);
    w.text("CREATE VIRTUAL TABLE " + sqlName(name) + " USING " + kTemporaryTableModule + "(" +
           onCommit + ",");
    w.definitions(i + 1, end);
    return std::move(w).result();
}

DdlText create(const std::vector<Token>& tokens, std::size_t i, std::size_t end,
               const NameLookup& names, ParamTable& params, Target target) {
    ++i;  // CREATE
    if (i + 2 < end && tokens[i].isWord("GLOBAL") && tokens[i + 1].isWord("TEMPORARY") &&
        tokens[i + 2].isWord("TABLE")) {
        return {createTemporaryTable(tokens, i + 3, end, names, target), {}};
    }
    if (i < end && tokens[i].isWord("UNIQUE")) {
        if (i + 1 >= end || !tokens[i + 1].isWord("INDEX")) {
            throw invalidDdl();
        }
        return {createIndex(tokens, i + 2, end, true, names, target), {}};
    }
    if (i < end && tokens[i].isWord("INDEX")) {
        return {createIndex(tokens, i + 1, end, false, names, target), {}};
    }
    const bool view = i < end && tokens[i].isWord("VIEW");
    if (!view && !(i < end && tokens[i].isWord("TABLE"))) {
        throw invalidDdl();  // OR REPLACE, sequences, users, ... are not taken
    }
    ++i;
    const auto name = dottedName(tokens, i, end);
    DdlWriter w(tokens, names, target);
    w.text(std::string(view ? "CREATE VIEW " : "CREATE TABLE ") + sqlName(name));
    // A column list, then AS <query> (views, CREATE TABLE ... AS) or the table's definition.
    std::size_t as = i;
    if (as < end && tokens[as].isSymbol("(") && !view) {
        w.definitions(i, end);
        return {std::move(w).result(), {}};
    }
    if (as < end && tokens[as].isSymbol("(")) {
        int depth = 0;
        do {
            depth += tokens[as].isSymbol("(") ? 1 : tokens[as].isSymbol(")") ? -1 : 0;
            ++as;
        } while (as < end && depth > 0);
        w.tokens(i, as);
    }
    if (as >= end || !tokens[as].isWord("AS")) {
        throw ora::error(ora::Code::MissingKeyword);
    }
    w.text("AS " + query(tokens, as + 1, end, names, params, target));
    return {std::move(w).result(), view ? sqlName(name) : std::string()};
}

std::string drop(const std::vector<Token>& tokens, std::size_t i, std::size_t end, Target target) {
    ++i;  // DROP
    if (i >= end ||
        !(tokens[i].isWord("TABLE") || tokens[i].isWord("VIEW") || tokens[i].isWord("INDEX"))) {
        throw invalidDdl();
    }
    const std::string kind = tokens[i++].upper;
    const auto name = dottedName(tokens, i, end);
    if (kind == "TABLE" && i + 1 < end && tokens[i].isWord("CASCADE") &&
        tokens[i + 1].isWord("CONSTRAINTS")) {
        i += 2;
    }
    if (kind == "TABLE" && i < end && tokens[i].isWord("PURGE")) {
        ++i;
    }
    if (i != end) {
        throw ora::error(ora::Code::NotProperlyEnded);
    }
    if (target == Target::Postgres && kind == "TABLE") {
        return pgDropTable(nameParts(name));
    }
    return "DROP " + kind + " " + sqlName(name);
}

// ALTER TABLE t ADD (column definition) takes SQLite's ADD COLUMN form.
std::string alter(const std::vector<Token>& tokens, std::size_t i, std::size_t end,
                  const NameLookup& names, Target target) {
    ++i;  // ALTER
    if (i >= end || !tokens[i].isWord("TABLE")) {
        throw invalidDdl();
    }
    ++i;
    const auto name = dottedName(tokens, i, end);
    if (target == Target::Postgres && i < end && !tokens[i].isWord("ADD")) {
        throw ora::detailed(ora::Code::UnimplementedFeature,
                            "ALTER TABLE other than ADD on PostgreSQL");
    }
    DdlWriter w(tokens, names, target);
    w.text("ALTER TABLE " + sqlName(name));
    if (i + 1 < end && tokens[i].isWord("ADD") && tokens[i + 1].isSymbol("(") &&
        tokens[end - 1].isSymbol(")")) {
        int depth = 0;
        for (std::size_t k = i + 2; k + 1 < end; ++k) {
            depth += tokens[k].isSymbol("(") ? 1 : tokens[k].isSymbol(")") ? -1 : 0;
            if (depth == 0 && tokens[k].isSymbol(",")) {
                throw ora::detailed(ora::Code::InvalidStatement, "add one column at a time");
            }
        }
        w.text("ADD COLUMN");
        w.definitions(i + 2, end - 1);
        return std::move(w).result();
    }
    w.definitions(i, end);
    return std::move(w).result();
}

}  // namespace

DdlText translateDdl(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                     const NameLookup& names, ParamTable& params, Target target) {
    const Token& first = tokens[begin];
    if (first.isWord("CREATE")) {
        return create(tokens, begin, end, names, params, target);
    }
    if (first.isWord("DROP")) {
        return {drop(tokens, begin, end, target), {}};
    }
    if (first.isWord("ALTER")) {
        return {alter(tokens, begin, end, names, target), {}};
    }
    throw invalidDdl();
}

}  // namespace kavro::engine::dialect
