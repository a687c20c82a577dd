#include "ddl.h"

#include "dialect/values/blank_padded.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "parser.h"
#include "printer.h"
#include "rewrite.h"
#include "types.h"

namespace kavro::engine::dialect {

namespace {

Error invalidDdl() {
    return ora::error(ora::Code::InvalidStatement);
}

// Writes DDL tokens back as SQLite text: names upper-cased, '' as NULL. Expressions (a column's
// DEFAULT, a CHECK condition) go through the parser and the printer like those of any other
// statement, so Oracle's rules (decimal division, SYSDATE, USER, routine calls) hold in them too.
class DdlWriter {
  public:
    DdlWriter(const std::vector<Token>& tokens, const NameLookup& names)
        : tokens_(tokens), names_(names) {}

    void token(const Token& t) {
        std::string text;
        switch (t.kind) {
            case TokenKind::Word:
                text = t.upper;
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
            if (t.isWord("DEFAULT")) {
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
        return Printer(tokens_).expr(*e);
    }

    const std::vector<Token>& tokens_;
    const NameLookup& names_;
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

std::string sqlName(const std::vector<const Token*>& parts) {
    std::string out;
    for (const Token* p : parts) {
        out += (out.empty() ? "" : ".") + quoteName(nameText(*p));
    }
    return out;
}

std::string query(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                  const NameLookup& names, ParamTable& params) {
    Parser parser(tokens, begin, end, params);
    ast::SelectPtr select = parser.query();
    parser.expectEnd();
    rewriteQuery(*select, names);
    typeQuery(*select, names.tableColumns);
    return Printer(tokens).query(*select);
}

// CREATE [UNIQUE] INDEX [schema.]i ON [schema.]t (...): SQLite puts the schema on the index.
std::string createIndex(const std::vector<Token>& tokens, std::size_t i, std::size_t end,
                        bool unique, const NameLookup& names) {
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
        if (index.size() == 1) {
            index.insert(index.begin(), table[0]);
        }
        table.erase(table.begin());
    }
    DdlWriter w(tokens, names);
    w.text(std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + sqlName(index) +
           " ON " + sqlName(table));
    w.tokens(i, end);
    return std::move(w).result();
}

// CREATE GLOBAL TEMPORARY TABLE [schema.]t (definitions) [ON COMMIT {PRESERVE | DELETE} ROWS]:
// a virtual table of the engine's module, whose rows each connection keeps to itself. Oracle's
// default is DELETE ROWS.
std::string createTemporaryTable(const std::vector<Token>& tokens, std::size_t i, std::size_t end,
                                 const NameLookup& names) {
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
    DdlWriter w(tokens, names);
    w.text("CREATE VIRTUAL TABLE " + sqlName(name) + " USING " + kTemporaryTableModule + "(" +
           onCommit + ",");
    w.definitions(i + 1, end);
    return std::move(w).result();
}

DdlText create(const std::vector<Token>& tokens, std::size_t i, std::size_t end,
               const NameLookup& names, ParamTable& params) {
    ++i;  // CREATE
    if (i + 2 < end && tokens[i].isWord("GLOBAL") && tokens[i + 1].isWord("TEMPORARY") &&
        tokens[i + 2].isWord("TABLE")) {
        return {createTemporaryTable(tokens, i + 3, end, names), {}};
    }
    if (i < end && tokens[i].isWord("UNIQUE")) {
        if (i + 1 >= end || !tokens[i + 1].isWord("INDEX")) {
            throw invalidDdl();
        }
        return {createIndex(tokens, i + 2, end, true, names), {}};
    }
    if (i < end && tokens[i].isWord("INDEX")) {
        return {createIndex(tokens, i + 1, end, false, names), {}};
    }
    const bool view = i < end && tokens[i].isWord("VIEW");
    if (!view && !(i < end && tokens[i].isWord("TABLE"))) {
        throw invalidDdl();  // OR REPLACE, sequences, users, ... are not taken
    }
    ++i;
    const auto name = dottedName(tokens, i, end);
    DdlWriter w(tokens, names);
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
    w.text("AS " + query(tokens, as + 1, end, names, params));
    return {std::move(w).result(), view ? sqlName(name) : std::string()};
}

std::string drop(const std::vector<Token>& tokens, std::size_t i, std::size_t end) {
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
    return "DROP " + kind + " " + sqlName(name);
}

// ALTER TABLE t ADD (column definition) takes SQLite's ADD COLUMN form.
std::string alter(const std::vector<Token>& tokens, std::size_t i, std::size_t end,
                  const NameLookup& names) {
    ++i;  // ALTER
    if (i >= end || !tokens[i].isWord("TABLE")) {
        throw invalidDdl();
    }
    ++i;
    const auto name = dottedName(tokens, i, end);
    DdlWriter w(tokens, names);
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
                     const NameLookup& names, ParamTable& params) {
    const Token& first = tokens[begin];
    if (first.isWord("CREATE")) {
        return create(tokens, begin, end, names, params);
    }
    if (first.isWord("DROP")) {
        return {drop(tokens, begin, end), {}};
    }
    if (first.isWord("ALTER")) {
        return {alter(tokens, begin, end, names), {}};
    }
    throw invalidDdl();
}

}  // namespace kavro::engine::dialect
