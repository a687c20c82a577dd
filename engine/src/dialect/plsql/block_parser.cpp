/*
 * Parses an anonymous PL/SQL block's tokens into a Program and packs it into a Block translation.
 * BlockParser moves a cursor over the tokens by recursive descent: block, declarations,
 * statements, handlers. It translates each embedded piece of SQL (an expression, a condition, a
 * query, DML) through the statement translator, after turning the block's variables into named
 * parameters. Variables live in one growing list addressed by slot, with a stack of scopes that
 * holds the slots visible at each nesting level. Every translated piece passes through kept, which
 * gathers the caller's parameters and WITH tables for the whole block.
 */
#include "block_parser.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "dialect/translate/names_text.h"
#include "dialect/translate/param_table.h"
#include "dialect/translate/parser.h"
#include "dialect/translate/printer.h"
#include "dialect/translate/rewrite.h"
#include "dialect/translate/statement.h"
#include "dialect/translate/types.h"
#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "exceptions.h"
#include "program.h"

namespace kavro::engine::dialect::plsql {

namespace {

// Wraps a PLS message in the PlsqlBlock ORA error. Every parser error except the unimplemented
// ones goes through here.
Error pls(const std::string& text) {
    return ora::error(ora::Code::PlsqlBlock, {text});
}

Error unimplemented(const std::string& what) {
    return ora::detailed(ora::Code::UnimplementedFeature, what);
}

// How a token reads in PLS-00103 messages: words upper-cased, strings re-quoted, parameters with
// their colon. Example: the string abc shows as 'abc'.
std::string shown(const Token& t) {
    switch (t.kind) {
        case TokenKind::Word:
            return t.upper;
        case TokenKind::String:
            return "'" + t.text + "'";
        case TokenKind::Param:
            return ":" + t.text;
        case TokenKind::QuotedName:
        case TokenKind::Number:
        case TokenKind::Symbol:
            return t.text;
    }
    return t.text;
}

// Synthesized tokens take the offset and length of `near`, so they carry a source position. Word
// text is used as its own upper form, so callers pass it already upper-cased.
Token made(TokenKind kind, std::string text, const Token& near) {
    Token t;
    t.kind = kind;
    t.upper = kind == TokenKind::Word ? text : std::string();
    t.text = std::move(text);
    t.offset = near.offset;
    t.length = near.length;
    return t;
}

// The scalar types a declaration may name, and the column type each stands for.
std::optional<std::string> scalarTypeName(const std::string& upper) {
    // A linear search over the aliases. The mapped text is later parsed by dialect::declaredType.
    // A name missing here gives PLS-00201, and BOOLEAN is refused before this is reached.
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {"NUMBER", "NUMBER"},
        {"NUMERIC", "NUMBER"},
        {"DECIMAL", "NUMBER"},
        {"DEC", "NUMBER"},
        {"FLOAT", "NUMBER"},
        {"REAL", "NUMBER"},
        {"INTEGER", "INTEGER"},
        {"INT", "INTEGER"},
        {"SMALLINT", "INTEGER"},
        {"PLS_INTEGER", "INTEGER"},
        {"BINARY_INTEGER", "INTEGER"},
        {"SIMPLE_INTEGER", "INTEGER"},
        {"NATURAL", "INTEGER"},
        {"POSITIVE", "INTEGER"},
        {"VARCHAR2", "VARCHAR2"},
        {"VARCHAR", "VARCHAR2"},
        {"NVARCHAR2", "VARCHAR2"},
        {"CHAR", "CHAR"},
        {"NCHAR", "CHAR"},
        {"DATE", "DATE"},
    };
    for (const auto& [name, type] : kTypes) {
        if (name == upper) {
            return std::string(type);
        }
    }
    return std::nullopt;
}

class BlockParser {
  public:
    BlockParser(const std::vector<Token>& tokens, const NameLookup& names, Target target)
        : tokens_(tokens), names_(names), target_(target) {
        // A sentinel that at() returns past the last token. It sits at the last token's position,
        // so errors at the end point there.
        end_.kind = TokenKind::Symbol;
        end_.text = "end-of-file";
        if (!tokens.empty()) {
            end_.offset = tokens.back().offset;
            end_.length = tokens.back().length;
        }
    }

    Translation run() {
        // The tokens must hold exactly one block. Any tokens after its final ';' give PLS-00103
        // expecting end-of-file.
        program_.main = std::move(*block());
        if (pos_ < tokens_.size()) {
            throw encountered("end-of-file");
        }
        Translation t;
        t.kind = dialect::StatementKind::Block;
        t.program = std::make_shared<const Program>(std::move(program_));
        // Only the caller's parameters gathered by kept. The '$' names that the block supplies
        // itself are not among them.
        t.parameters = callerParams_.names();
        t.withTables = withTables_;
        return t;
    }

  private:
    // ---- tokens ---------------------------------------------------------------------------

    const Token& at(std::size_t i) const { return i < tokens_.size() ? tokens_[i] : end_; }
    // Every lookahead goes through at(), so reading past the end yields end_ and never leaves the
    // vector.
    const Token& peek(std::size_t ahead = 0) const { return at(pos_ + ahead); }
    bool acceptWord(std::string_view w) {
        if (peek().isWord(w)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool acceptSymbol(std::string_view s) {
        if (peek().isSymbol(s)) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Builds PLS-00103 around the current token, so callers move pos_ first when the error should
    // point somewhere else.
    Error encountered(std::string_view expecting) const {
        return pls("PLS-00103: Encountered the symbol \"" + shown(peek()) +
                   "\" when expecting one of the following: " + std::string(expecting));
    }
    void expectWord(std::string_view w) {
        if (!acceptWord(w)) {
            throw encountered(w);
        }
    }
    void expectSymbol(std::string_view s) {
        if (!acceptSymbol(s)) {
            throw encountered(s);
        }
    }
    // Identifiers are returned and compared in their upper-cased form.
    std::string word() {
        if (peek().kind != TokenKind::Word) {
            throw encountered("an identifier");
        }
        return tokens_[pos_++].upper;
    }

    // The first token from `from` on, outside parentheses and CASE ... END, that is the word `w`
    // (or, with `semicolon`, the ';' ending the statement).
    std::size_t find(std::size_t from, std::string_view w) const {
        // Parentheses and CASE ... END pairs are counted, so a THEN inside CASE WHEN x THEN 1 END
        // is not taken as the IF's THEN. A ';' at parenthesis depth 0 ends the search unless ';'
        // is what is sought. Not found gives tokens_.size().
        int parens = 0;
        int cases = 0;
        for (std::size_t i = from; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            if (t.isSymbol("(")) {
                ++parens;
            } else if (t.isSymbol(")")) {
                --parens;
            } else if (t.isWord("CASE")) {
                ++cases;
            } else if (t.isWord("END") && cases > 0) {
                --cases;
            } else if (parens == 0 && cases == 0 && (w == ";" ? t.isSymbol(";") : t.isWord(w))) {
                return i;
            } else if (parens == 0 && t.isSymbol(";")) {
                break;  // not in this statement
            }
        }
        return tokens_.size();
    }
    std::size_t required(std::size_t from, std::string_view w) {
        const std::size_t i = find(from, w);
        if (i >= tokens_.size()) {
            // On failure pos_ moves to the statement's ';', or to the end, so the message names
            // that token. Example: IF x = 1; without THEN reports ";".
            pos_ = std::min(find(from, ";"), tokens_.size());
            throw encountered(w);
        }
        return i;
    }
    std::size_t statementEnd() { return required(pos_, ";"); }

    // ---- names ----------------------------------------------------------------------------

    int lookup(const std::string& upper) const {
        // Searches the innermost scope first, and within a scope the latest slot first, so an
        // inner declaration hides an outer one of the same name. Returns -1 when none matches.
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
            for (auto slot = scope->rbegin(); slot != scope->rend(); ++slot) {
                if (program_.variables[static_cast<std::size_t>(*slot)].name == upper) {
                    return *slot;
                }
            }
        }
        return -1;
    }
    int declare(Variable v) {
        // Duplicates are refused only within the current scope. Slots are indices into
        // program_.variables, which only grows, so a slot is never reused.
        for (int slot : scopes_.back()) {
            if (program_.variables[static_cast<std::size_t>(slot)].name == v.name) {
                throw pls("PLS-00371: at most one declaration for '" + v.name + "' is permitted");
            }
        }
        const int slot = static_cast<int>(program_.variables.size());
        program_.variables.push_back(std::move(v));
        scopes_.back().push_back(slot);
        return slot;
    }
    int target(const std::string& name) const {
        const int slot = lookup(name);
        // Only scalar variables can be assigned: records, exceptions and unknown names give
        // PLS-00201. Constants, including a FOR range's index, give PLS-00363.
        if (slot < 0 ||
            program_.variables[static_cast<std::size_t>(slot)].kind != VariableKind::Scalar) {
            throw pls("PLS-00201: identifier '" + name + "' must be declared");
        }
        if (program_.variables[static_cast<std::size_t>(slot)].constant) {
            throw pls("PLS-00363: expression '" + name +
                      "' cannot be used as an assignment target");
        }
        return slot;
    }

    // ---- pieces of SQL ----------------------------------------------------------------------

    // tokens[b, e) with the block's variables turned into parameters. A name after a dot, before
    // '(' (a function) or before '=>' (a parameter's name) is no variable.
    std::vector<Token> substituted(std::size_t b, std::size_t e) const {
        // Example: in v + pkg.v + f(v => 1), only the first v is free. Free scalars become their
        // slot's parameter, and a record followed by .field becomes one field parameter. SQLCODE
        // and SQLERRM become $SQLCODE and $SQLERRM. Any other word, a column for instance, is
        // copied as it is.
        std::vector<Token> out;
        out.reserve(e - b);
        for (std::size_t i = b; i < e; ++i) {
            const Token& t = tokens_[i];
            const bool free = t.kind == TokenKind::Word && !(i > b && at(i - 1).isSymbol(".")) &&
                              !(i + 1 < e && at(i + 1).isSymbol("=>"));
            if (free && (t.upper == "SQLCODE" || t.upper == "SQLERRM")) {
                out.push_back(made(TokenKind::Param, "$" + t.upper, t));
                continue;
            }
            const int slot = free ? lookup(t.upper) : -1;
            if (slot >= 0) {
                const Variable& v = program_.variables[static_cast<std::size_t>(slot)];
                // A scalar's name followed by '(' is left as a word, so it is read as a function
                // call.
                if (v.kind == VariableKind::Scalar && !(i + 1 < e && at(i + 1).isSymbol("("))) {
                    out.push_back(made(TokenKind::Param, slotParameter(slot), t));
                    continue;
                }
                if (v.kind == VariableKind::Record && i + 2 < e && at(i + 1).isSymbol(".") &&
                    at(i + 2).kind == TokenKind::Word) {
                    out.push_back(made(TokenKind::Param, fieldParameter(slot, at(i + 2).upper), t));
                    // Skips the dot and the field name already folded into the parameter.
                    i += 2;
                    continue;
                }
            }
            out.push_back(t);
        }
        return out;
    }

    // The names a piece of SQL is translated with. A server must be told the types of the
    // block's variables (a DATE variable plus a number is date arithmetic there, where the value
    // alone decides on the embedded database).
    NameLookup pieceNames() const {
        // A copy per piece. Only for Postgres are the known types of the scalar variables added,
        // keyed by each slot's parameter name; untyped variables stay unbound.
        NameLookup names = names_;
        if (target_ == Target::Postgres) {
            for (std::size_t slot = 0; slot < program_.variables.size(); ++slot) {
                const Variable& v = program_.variables[slot];
                if (v.kind == VariableKind::Scalar && v.type.type != SqlType::Unknown) {
                    names.bindTypes.set(slotParameter(static_cast<int>(slot)), v.type.type);
                }
            }
        }
        return names;
    }

    Sql kept(Translation t) {
        for (const std::string& name : t.parameters) {
            // Parameters not starting with '$' belong to the caller: each is numbered once in
            // callerParams_ and so becomes a parameter of the whole block.
            if (name.empty() || name.front() != '$') {
                callerParams_.number(name);
            }
        }
        withTables_.insert(withTables_.end(), t.withTables.begin(), t.withTables.end());
        return std::make_shared<const Translation>(std::move(t));
    }
    Sql translated(const std::vector<Token>& tokens) {
        ParamTable params;
        // A fresh ParamTable for every piece, so each piece numbers its own parameters.
        return kept(translateStatement(tokens, 0, tokens.size(), pieceNames(), params, target_));
    }
    // SELECT <tokens[b, e)> FROM DUAL.
    Sql expression(std::size_t b, std::size_t e) {
        // An empty range, as in x := ;, raises PLS-00103 at b.
        if (b >= e) {
            pos_ = b;
            throw encountered("an expression");
        }
        std::vector<Token> tokens{made(TokenKind::Word, "SELECT", at(b))};
        for (Token& t : substituted(b, e)) {
            tokens.push_back(std::move(t));
        }
        // FROM DUAL takes the position of the expression's last token.
        tokens.push_back(made(TokenKind::Word, "FROM", at(e - 1)));
        tokens.push_back(made(TokenKind::Word, "DUAL", at(e - 1)));
        return translated(tokens);
    }
    // SELECT 1 FROM DUAL WHERE <tokens[b, e)>: a row when the condition is true.
    Sql condition(std::size_t b, std::size_t e) {
        // A false or Null condition leaves the WHERE with no row, so only a true condition yields
        // one.
        if (b >= e) {
            pos_ = b;
            throw encountered("an expression");
        }
        std::vector<Token> tokens{
            made(TokenKind::Word, "SELECT", at(b)), made(TokenKind::Number, "1", at(b)),
            made(TokenKind::Word, "FROM", at(b)), made(TokenKind::Word, "DUAL", at(b)),
            made(TokenKind::Word, "WHERE", at(b))};
        for (Token& t : substituted(b, e)) {
            tokens.push_back(std::move(t));
        }
        return translated(tokens);
    }
    // The conversion of a value (parameter $IN) into a variable's declared type.
    Sql conversion(const DeclaredType& type, const std::string& name) const {
        // Builds the query that stores $IN into a variable of this type. Example: NUMBER(5,2) on
        // SQLite gives SELECT ORA_STORE_NUMBER(?1, 5, 2, <quoted name>); a missing precision or
        // scale prints NULL. Unknown and Null types give nullptr, meaning no conversion.
        auto t = std::make_shared<Translation>();
        t->kind = dialect::StatementKind::Query;
        t->parameters = {"$IN"};
        const auto number = [](const std::optional<int>& n) {
            return n ? std::to_string(*n) : std::string("NULL");
        };
        // The same functions on both databases: the engine's own, or the server's in our schema.
        const bool server = target_ == Target::Postgres;
        // On Postgres the function is a quoted name in the support schema, with $1 as its
        // placeholder.
        const std::string prefix =
            server ? quoteName(kPgSupportSchema) + ".\"STORE_" : std::string("ORA_STORE_");
        const std::string close = server ? "\"(" : "(";
        const std::string in = server ? "$1" : "?1";
        switch (type.type) {
            case SqlType::Number:
                t->sql = "SELECT " + prefix + "NUMBER" + close + in + ", " +
                         number(type.precision) + ", " + number(type.scale) + ", " +
                         quoteLiteral(name) + ")";
                break;
            case SqlType::Text:
                t->sql = "SELECT " + prefix + "TEXT" + close + in + ", " + number(type.length) +
                         ", " + quoteLiteral(name) + ", " + (type.blankPadded ? "1" : "0") + ")";
                break;
            case SqlType::Date:
                t->sql = "SELECT " + prefix + "DATE" + close + in + ", " + quoteLiteral(name) + ")";
                break;
            case SqlType::Unknown:
            case SqlType::Null:
                return nullptr;
        }
        return t;
    }

    // ---- blocks and declarations -------------------------------------------------------------

    std::shared_ptr<Block> block() {
        // The scope opens before the declarations so they land in it. At end of input
        // declaration() fails in word(), so the DECLARE loop cannot spin forever.
        auto b = std::make_shared<Block>();
        scopes_.emplace_back();
        if (acceptWord("DECLARE")) {
            while (!peek().isWord("BEGIN")) {
                declaration();
            }
        }
        expectWord("BEGIN");
        b->body = statements({"EXCEPTION", "END"});
        if (acceptWord("EXCEPTION")) {
            // handlers_ stays raised across all of this block's handlers, so a bare RAISE in any
            // of them passes the check in raise().
            ++handlers_;
            while (acceptWord("WHEN")) {
                b->handlers.push_back(handler());
            }
            --handlers_;
            if (b->handlers.empty()) {
                throw encountered("WHEN");
            }
        }
        expectWord("END");
        // Any word between END and ';' is taken as the block's label and not checked.
        if (peek().kind == TokenKind::Word) {
            ++pos_;  // the block's label
        }
        expectSymbol(";");
        // Records the slots declared in this block before its scope closes.
        b->variables = scopes_.back();
        scopes_.pop_back();
        return b;
    }

    // Reads WHEN a OR b ... THEN. OTHERS sets a flag, predefined names become their codes, and any
    // other name must be a declared exception variable. The body runs to the next WHEN or END.
    Handler handler() {
        Handler h;
        do {
            const std::string name = word();
            if (name == "OTHERS") {
                h.others = true;
            } else if (const auto code = predefinedException(name)) {
                h.exceptions.push_back(*code);
            } else {
                const int slot = lookup(name);
                if (slot < 0 || program_.variables[static_cast<std::size_t>(slot)].kind !=
                                    VariableKind::Exception) {
                    throw pls("PLS-00201: identifier '" + name + "' must be declared");
                }
                h.exceptions.push_back(
                    program_.variables[static_cast<std::size_t>(slot)].exception);
            }
        } while (acceptWord("OR"));
        expectWord("THEN");
        h.body = statements({"WHEN", "END"});
        return h;
    }

    void declaration() {
        // Unsupported declaration kinds are refused before any name is read.
        for (const char* other : {"CURSOR", "TYPE", "SUBTYPE", "PRAGMA", "PROCEDURE", "FUNCTION"}) {
            if (peek().isWord(other)) {
                throw unimplemented(std::string(other) + " declarations in PL/SQL blocks");
            }
        }
        Variable v;
        v.name = word();
        if (acceptWord("EXCEPTION")) {
            v.kind = VariableKind::Exception;
            // Each declared exception gets its own id: -1, -2 and so on, in order of declaration.
            v.exception = nextException_--;
            expectSymbol(";");
            declare(std::move(v));
            return;
        }
        v.constant = acceptWord("CONSTANT");
        declaredType(v);
        if (acceptWord("NOT")) {
            expectWord("NULL");
            v.notNull = true;
        }
        // The initializer is translated before declare(v), so the variable's own name in it
        // resolves to an outer variable or stays a word. pos_ is left on the ';' for expectSymbol.
        if (acceptSymbol(":=") || acceptWord("DEFAULT")) {
            const std::size_t e = statementEnd();
            v.initial = expression(pos_, e);
            pos_ = e;
        } else if (v.constant) {
            throw pls("PLS-00322: declaration of a constant '" + v.name +
                      "' must contain an initialization assignment");
        } else if (v.notNull) {
            throw pls(
                "PLS-00218: a variable declared NOT NULL must have an initialization "
                "assignment");
        }
        expectSymbol(";");
        // store is built after declaredType has set the type.
        v.store = conversion(v.type, v.name);
        declare(std::move(v));
    }

    // NUMBER(p,s), VARCHAR2(n), DATE, ..., or name%TYPE of a variable or [schema.]table.column.
    void declaredType(Variable& v) {
        // Reads a dotted name and then either %TYPE or a scalar type with optional arguments.
        const std::size_t first = pos_;
        std::vector<std::string> parts{word()};
        while (acceptSymbol(".")) {
            parts.push_back(word());
        }
        if (acceptSymbol("%")) {
            const std::string attribute = word();
            if (attribute == "ROWTYPE") {
                throw unimplemented("%ROWTYPE");
            }
            if (attribute != "TYPE") {
                throw pls("PLS-00208: identifier '" + attribute + "' is not a legal type name");
            }
            anchoredType(v, parts);
            return;
        }
        if (parts.size() > 1) {
            // A dotted name without % is an error, reported at the token after the first name.
            pos_ = first + 1;
            throw encountered("%TYPE");
        }
        if (parts[0] == "BOOLEAN") {
            throw unimplemented("BOOLEAN variables");
        }
        const auto type = scalarTypeName(parts[0]);
        if (!type) {
            throw pls("PLS-00201: identifier '" + parts[0] + "' must be declared");
        }
        std::string text = *type;
        if (acceptSymbol("(")) {
            text += "(";
            // Arguments are copied as text, with a space before words. Example: VARCHAR2(10 CHAR)
            // gives "VARCHAR2(10 CHAR)", and NUMBER(5,2) gives "NUMBER(5,2)".
            while (!acceptSymbol(")")) {
                // Stops at ';' or the end, so a missing ')' cannot read past the statement.
                if (peek().isSymbol(";") || pos_ >= tokens_.size()) {
                    throw encountered(")");
                }
                text += (peek().kind == TokenKind::Word ? " " : "") + peek().text;
                ++pos_;
            }
            text += ")";
        }
        v.typeText = text;
        v.type = dialect::declaredType(text);
    }

    // One part copies another scalar variable's type. Two parts are table.column and three are
    // schema.table.column, with an empty schema when it is omitted. More parts, no tableColumns
    // callback or no matching column give PLS-00201.
    void anchoredType(Variable& v, const std::vector<std::string>& parts) {
        std::string written;
        for (const auto& p : parts) {
            written += (written.empty() ? "" : ".") + p;
        }
        if (parts.size() == 1) {
            const int slot = lookup(parts[0]);
            if (slot < 0 ||
                program_.variables[static_cast<std::size_t>(slot)].kind != VariableKind::Scalar) {
                throw pls("PLS-00201: identifier '" + written + "' must be declared");
            }
            const Variable& of = program_.variables[static_cast<std::size_t>(slot)];
            v.type = of.type;
            v.typeText = of.typeText;
            return;
        }
        if (parts.size() > 3 || !names_.tableColumns) {
            throw pls("PLS-00201: identifier '" + written + "' must be declared");
        }
        const std::string schema = parts.size() == 3 ? parts[0] : std::string();
        const std::string& table = parts[parts.size() - 2];
        if (const auto columns = names_.tableColumns(schema, table)) {
            for (const TableColumn& c : *columns) {
                // The column is matched by exact comparison with the upper-cased word.
                if (c.name == parts.back()) {
                    v.typeText = c.declaredType;
                    v.type = dialect::declaredType(c.declaredType);
                    return;
                }
            }
        }
        throw pls("PLS-00201: identifier '" + written + "' must be declared");
    }

    // ---- statements ---------------------------------------------------------------------------

    Statements statements(std::initializer_list<std::string_view> stops) {
        // Stop words are checked only where a statement would begin. An empty list raises "a
        // statement", and running out of tokens raises "END".
        Statements out;
        for (;;) {
            for (std::string_view stop : stops) {
                if (peek().isWord(stop)) {
                    if (out.empty()) {
                        throw encountered("a statement");
                    }
                    return out;
                }
            }
            if (pos_ >= tokens_.size()) {
                throw encountered("END");
            }
            out.push_back(statement());
        }
    }

    Statement statement() {
        const Token& t = peek();
        // NULL; yields a default Statement and does nothing.
        if (t.isWord("NULL") && peek(1).isSymbol(";")) {
            pos_ += 2;
            return Statement{};
        }
        if (t.isWord("IF")) {
            return ifStatement();
        }
        if (t.isWord("LOOP") || t.isWord("WHILE")) {
            return loop();
        }
        if (t.isWord("FOR")) {
            return forLoop();
        }
        if (t.isWord("EXIT") || t.isWord("CONTINUE")) {
            return exit();
        }
        if (t.isWord("RAISE")) {
            return raise();
        }
        if (t.isWord("BEGIN") || t.isWord("DECLARE")) {
            Statement s;
            s.kind = StatementKind::Block;
            s.block = block();
            return s;
        }
        if (t.isWord("SELECT") || t.isWord("WITH")) {
            return selectInto();
        }
        if (t.isWord("INSERT") || t.isWord("UPDATE") || t.isWord("DELETE") || t.isWord("MERGE")) {
            return dml();
        }
        // Transaction statements are translated from the source tokens with the caller's names.
        // Variables are not substituted into them.
        if (t.isWord("COMMIT") || t.isWord("ROLLBACK") || t.isWord("SAVEPOINT")) {
            const std::size_t e = statementEnd();
            ParamTable params;
            Statement s;
            s.kind = StatementKind::Sql;
            s.sql = kept(translateStatement(tokens_, pos_, e, names_, params, target_));
            pos_ = e + 1;
            return s;
        }
        for (const char* other :
             {"CASE", "GOTO", "OPEN", "FETCH", "CLOSE", "EXECUTE", "RETURN", "FORALL", "PIPE"}) {
            if (t.isWord(other)) {
                throw unimplemented(std::string(other) + " statements in PL/SQL blocks");
            }
        }
        // Checked after every keyword, so a statement starting with a keyword is never read as an
        // assignment.
        if (t.kind == TokenKind::Word && peek(1).isSymbol(":=")) {
            return assignment();
        }
        if (t.isSymbol("<") && peek(1).isSymbol("<")) {
            throw unimplemented("labels in PL/SQL blocks");
        }
        return call();
    }

    Statement assignment() {
        const std::string name = word();
        Statement s;
        s.kind = StatementKind::Assign;
        // The target is resolved before the expression, so a missing or constant variable fails
        // first.
        s.slot = target(name);
        // Skips the ':=' that statement() has already seen.
        ++pos_;  // :=
        const std::size_t e = statementEnd();
        s.sql = expression(pos_, e);
        pos_ = e + 1;
        return s;
    }

    Statement ifStatement() {
        Statement s;
        s.kind = StatementKind::If;
        // One condition and one branch per IF or ELSIF. The condition runs from the keyword to
        // THEN. ELSE adds one more branch, so a branch without a condition is the ELSE.
        do {
            ++pos_;  // IF or ELSIF
            const std::size_t then = required(pos_, "THEN");
            s.conditions.push_back(condition(pos_, then));
            pos_ = then + 1;
            s.branches.push_back(statements({"ELSIF", "ELSE", "END"}));
        } while (peek().isWord("ELSIF"));
        if (acceptWord("ELSE")) {
            s.branches.push_back(statements({"END"}));
        }
        expectWord("END");
        expectWord("IF");
        expectSymbol(";");
        return s;
    }

    Statements loopBody() {
        expectWord("LOOP");
        // loops_ counts nesting while the body is parsed, so EXIT and CONTINUE inside it pass
        // their check.
        ++loops_;
        Statements body = statements({"END"});
        --loops_;
        expectWord("END");
        expectWord("LOOP");
        if (peek().kind == TokenKind::Word) {
            ++pos_;  // the loop's label
        }
        expectSymbol(";");
        return body;
    }

    Statement loop() {
        Statement s;
        s.kind = StatementKind::Loop;
        if (acceptWord("WHILE")) {
            // The WHILE condition runs up to LOOP, and pos_ is left on LOOP for loopBody to
            // expect.
            const std::size_t loop = required(pos_, "LOOP");
            s.sql = condition(pos_, loop);
            pos_ = loop;
        }
        s.body = loopBody();
        return s;
    }

    Statement forLoop() {
        ++pos_;  // FOR
        Variable v;
        v.name = word();
        expectWord("IN");
        Statement s;
        // FOR r IN (SELECT ...) LOOP: the query is translated without its outer parentheses, and
        // the token before LOOP must be ')'. The loop variable is a record.
        if (peek().isSymbol("(") && (peek(1).isWord("SELECT") || peek(1).isWord("WITH"))) {
            s.kind = StatementKind::ForQuery;
            const std::size_t loop = required(pos_, "LOOP");
            if (!at(loop - 1).isSymbol(")")) {
                pos_ = loop;
                throw encountered(")");
            }
            s.sql = translated(substituted(pos_ + 1, loop - 1));
            pos_ = loop;
            v.kind = VariableKind::Record;
        } else {
            s.kind = StatementKind::ForRange;
            s.reverse = acceptWord("REVERSE");
            const std::size_t loop = required(pos_, "LOOP");
            std::size_t dots = pos_;
            // Finds the '..' written as two '.' symbols. The low bound lies before it, and the
            // high bound runs from after it to LOOP. Example: 1..n gives "1" and "n".
            while (dots + 1 < loop && !(at(dots).isSymbol(".") && at(dots + 1).isSymbol("."))) {
                ++dots;
            }
            if (dots + 1 >= loop) {
                pos_ = loop;
                throw encountered("..");
            }
            // Both bounds are translated before the index is declared, so they cannot see it.
            s.sql = expression(pos_, dots);
            s.high = expression(dots + 2, loop);
            pos_ = loop;
            v.type = dialect::declaredType("INTEGER");
            v.typeText = "PLS_INTEGER";
            v.store = conversion(v.type, v.name);
            v.constant = true;  // the body may not assign the loop's index
        }
        // The index lives in its own scope around the body only, and that scope closes after END
        // LOOP.
        scopes_.emplace_back();
        s.slot = declare(std::move(v));
        s.body = loopBody();
        scopes_.pop_back();
        return s;
    }

    Statement exit() {
        Statement s;
        // The kind is read from the current token before pos_ moves past it.
        s.kind = peek().isWord("EXIT") ? StatementKind::Exit : StatementKind::Continue;
        if (loops_ == 0) {
            throw pls(s.kind == StatementKind::Exit
                          ? "PLS-00376: illegal EXIT statement; it must appear inside a loop"
                          : "PLS-01906: illegal CONTINUE statement; it must appear inside a "
                            "loop");
        }
        ++pos_;
        if (peek().kind == TokenKind::Word && !peek().isWord("WHEN")) {
            throw unimplemented("loop labels");
        }
        // The WHEN condition runs to ';', and pos_ is left on the ';' for expectSymbol.
        if (acceptWord("WHEN")) {
            const std::size_t e = statementEnd();
            s.sql = condition(pos_, e);
            pos_ = e;
        }
        expectSymbol(";");
        return s;
    }

    Statement raise() {
        ++pos_;  // RAISE
        Statement s;
        s.kind = StatementKind::Raise;
        // A bare RAISE; is allowed only inside an exception handler.
        if (acceptSymbol(";")) {
            if (handlers_ == 0) {
                throw pls(
                    "PLS-00367: a RAISE statement with no exception name must be inside an "
                    "exception handler");
            }
            return s;
        }
        const std::string name = word();
        if (const auto code = predefinedException(name)) {
            s.exception = *code;
        } else {
            const int slot = lookup(name);
            if (slot < 0 || program_.variables[static_cast<std::size_t>(slot)].kind !=
                                VariableKind::Exception) {
                throw pls("PLS-00201: identifier '" + name + "' must be declared");
            }
            s.exception = program_.variables[static_cast<std::size_t>(slot)].exception;
            // slot is set only for user-declared exceptions. Predefined names leave it unset.
            s.slot = slot;
        }
        expectSymbol(";");
        return s;
    }

    // The targets of an INTO: variables separated by commas, up to `end`.
    std::vector<int> targets(std::size_t b, std::size_t e) {
        // Sets pos_ to b and leaves it at e. Each name must be an assignable scalar, and an empty
        // list raises PLS-00103.
        std::vector<int> out;
        pos_ = b;
        while (pos_ < e) {
            out.push_back(target(word()));
            if (pos_ < e) {
                expectSymbol(",");
            }
        }
        if (out.empty()) {
            throw encountered("an identifier");
        }
        return out;
    }

    Statement selectInto() {
        // Example: SELECT a, b INTO x, y FROM t WHERE c is translated as SELECT a, b FROM t WHERE
        // c, with targets x and y. FROM is searched from INTO onward, and an INTO after the
        // statement's end gives PLS-00428.
        const std::size_t e = statementEnd();
        const std::size_t into = find(pos_, "INTO");
        if (into >= e) {
            throw pls("PLS-00428: an INTO clause is expected in this SELECT statement");
        }
        const std::size_t from = find(into, "FROM");
        if (from >= e) {
            pos_ = e;
            throw encountered("FROM");
        }
        Statement s;
        s.kind = StatementKind::Sql;
        // The query must give exactly one row for its INTO.
        s.intoRule = IntoRule::ExactlyOne;
        std::vector<Token> tokens = substituted(pos_, into);
        for (Token& t : substituted(from, e)) {
            tokens.push_back(std::move(t));
        }
        s.sql = translated(tokens);
        s.into = targets(into + 1, from);
        pos_ = e + 1;
        return s;
    }

    Statement dml() {
        const std::size_t e = statementEnd();
        std::size_t returning = find(pos_, "RETURNING");
        if (returning >= e) {
            // RETURN is accepted as the short form of RETURNING.
            returning = find(pos_, "RETURN");
        }
        Statement s;
        s.kind = StatementKind::Sql;
        // DML without RETURNING is translated whole, with no targets.
        if (returning >= e) {
            s.sql = translated(substituted(pos_, e));
            pos_ = e + 1;
            return s;
        }
        if (peek().isWord("MERGE")) {
            throw unimplemented("RETURNING INTO of MERGE");
        }
        const std::size_t into = find(returning, "INTO");
        if (into >= e) {
            pos_ = e;
            throw encountered("INTO");
        }
        // The statement, then its RETURNING values printed as SQLite's RETURNING clause.
        const std::vector<Token> tokens = substituted(pos_, into);
        const std::size_t cut = returning - pos_;
        ParamTable params;
        // The statement part is translated into the same params table that the RETURNING values
        // use next, so parameter numbering continues across both.
        Translation t = translateStatement(tokens, 0, cut, pieceNames(), params, target_);
        std::string list;
        std::size_t b = cut + 1;
        int depth = 0;
        // i runs up to tokens.size(), so the last value, which has no comma after it, is also
        // emitted. Commas inside parentheses do not split. Example: RETURNING id, f(a, b) gives
        // "id" and "f(a, b)".
        for (std::size_t i = b; i <= tokens.size(); ++i) {
            if (i < tokens.size()) {
                depth += tokens[i].isSymbol("(") ? 1 : tokens[i].isSymbol(")") ? -1 : 0;
                if (!(tokens[i].isSymbol(",") && depth == 0)) {
                    continue;
                }
            }
            Parser parser(tokens, b, i, params);
            ast::ExprPtr value = parser.expression();
            parser.expectEnd();
            rewriteExpression(value, names_);
            list += (list.empty() ? "" : ", ") + Printer(tokens, target_).expr(*value);
            b = i + 1;
        }
        t.sql += " RETURNING " + list;
        // Replaced with the combined list, which covers the statement's parameters and the
        // RETURNING values' parameters.
        t.parameters = params.names();
        s.sql = kept(std::move(t));
        // DML may return no row, but more than one is refused.
        s.intoRule = IntoRule::AtMostOne;
        s.into = targets(into + 1, e);
        pos_ = e + 1;
        return s;
    }

    // A stored routine's call, or RAISE_APPLICATION_ERROR(code, text).
    Statement call() {
        // The whole statement must parse as a bare name or a plain function call, with no window,
        // DISTINCT, * or WITHIN GROUP, and nothing after it.
        const std::size_t e = statementEnd();
        const std::vector<Token> tokens = substituted(pos_, e);
        const std::string what = peek().kind == TokenKind::Word
                                     ? "a statement beginning with " + peek().upper
                                     : std::string("an expression");
        ParamTable params;
        Parser parser(tokens, 0, tokens.size(), params);
        ast::ExprPtr call;
        try {
            call = parser.expression();
        } catch (const Error&) {
            // A parse failure is reported as PLS-00103 expecting a statement.
            throw encountered("a statement");
        }
        const bool isCall = (call->kind == ast::ExprKind::Column && !call->outerJoin) ||
                            (call->kind == ast::ExprKind::Function && !call->window &&
                             !call->distinct && !call->starArgument && !call->withinGroup);
        if (!isCall || !parser.atEnd()) {
            // Moves pos_ by the parser's position before raising PLS-00103, so the error names a
            // token there.
            pos_ += parser.position();
            throw encountered(";");
        }
        const std::string name = joinedName(call->names);
        Statement s;
        if (name == "RAISE_APPLICATION_ERROR") {
            s.kind = StatementKind::Sql;
            // RAISE_APPLICATION_ERROR is run as an expression query through expression(), like any
            // other expression.
            s.sql = expression(pos_, e);
            pos_ = e + 1;
            return s;
        }
        // Any other name must be a routine known to isRoutine, or PLS-00201 is raised.
        if (!names_.isRoutine || !names_.isRoutine(name)) {
            throw pls("PLS-00201: identifier '" + name + "' must be declared");
        }
        resolveNamedArguments(*call, names_, ora::Code::PlsqlBlock);
        s.kind = StatementKind::Call;
        s.routine = name;
        // With no arguments s.sql stays empty.
        if (!call->args.empty()) {
            const Printer printer(tokens, target_);
            Translation arguments;
            arguments.kind = dialect::StatementKind::Query;
            arguments.sql = "SELECT ";
            for (std::size_t i = 0; i < call->args.size(); ++i) {
                // Each argument is rewritten before printing. On Postgres the rewritten arguments
                // are then moved into serverArguments, which needs them in that form.
                rewriteExpression(call->args[i], names_);
                arguments.sql += (i ? ", " : "") + printer.expr(*call->args[i]);
            }
            if (target_ == Target::Postgres) {
                arguments.sql = serverArguments(tokens, *call, params);
            }
            arguments.parameters = params.names();
            arguments.withTables = params.withTables();
            s.sql = kept(std::move(arguments));
        }
        pos_ = e + 1;
        return s;
    }

    // A call's arguments as one typed query, SELECT a1, a2, ... FROM DUAL: the server must be
    // told what each value is (a DATE variable plus one is a date), which only the typer knows.
    std::string serverArguments(const std::vector<Token>& tokens, ast::Expr& call,
                                const ParamTable& params) const {
        // Builds SELECT arg1 AS "A1", ... FROM DUAL. The bind types come from pieceNames in the
        // order of params.names(). The arguments are moved out, so `call` has none left
        // afterwards.
        ast::Select select;
        ast::SelectCore& core = select.cores.emplace_back();
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            ast::SelectItem item;
            item.expr = std::move(call.args[i]);
            item.alias = ast::Name{"A" + std::to_string(i + 1), true};
            core.items.push_back(std::move(item));
        }
        ast::FromItem dual;
        dual.table.name = {ast::Name{"DUAL", false}};
        core.from.push_back(std::move(dual));
        const NameLookup names = pieceNames();
        TypingHints hints;
        hints.routineResult = names.routineResult;
        for (const std::string& name : params.names()) {
            hints.binds.push_back(names.bindTypes.of(name));
        }
        typeQuery(select, names.tableColumns, hints);
        return Printer(tokens, target_).query(select);
    }

    // References held for the parser's lifetime. translateBlock creates and runs the parser within
    // one call, so both stay alive.
    const std::vector<Token>& tokens_;
    const NameLookup& names_;
    const Target target_;
    Token end_;
    // The cursor into tokens_, where each step resumes.
    std::size_t pos_ = 0;
    // Holds every variable of every nested block, addressed by slot.
    Program program_;
    // The innermost scope is last. Each scope lists the slots declared in it.
    std::vector<std::vector<int>> scopes_;
    // The caller's parameters, gathered by kept from every piece.
    ParamTable callerParams_;
    std::vector<std::string> withTables_;
    // Nesting depths that allow EXIT and CONTINUE inside loops and a bare RAISE inside handlers.
    int loops_ = 0;
    int handlers_ = 0;
    // The id for the next declared exception, counting down from -1.
    ExceptionId nextException_ = -1;
};

}  // namespace

Translation translateBlock(const std::vector<Token>& tokens, const NameLookup& names,
                           Target target) {
    // A fresh parser for each call, so no state carries over between blocks.
    return BlockParser(tokens, names, target).run();
}

}  // namespace kavro::engine::dialect::plsql
