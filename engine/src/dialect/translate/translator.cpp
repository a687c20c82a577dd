/*
 * Turns one Oracle statement into a Translation. translate validates the text and first matches
 * SET ROLE and account statements on the raw text. It then tokenizes in block mode and sends BEGIN
 * or DECLARE to the PL/SQL translator; otherwise it drops one trailing semicolon and calls
 * translateStatement. translateStatement picks a translator from the leading tokens and refuses
 * some kinds up front on PostgreSQL. Queries and DML are parsed, rewritten, typed, rewritten for
 * hierarchies, then printed. The ParamTable passed through collects bind names and WITH tables,
 * which are copied into the result at the end.
 */
#include "translator.h"

#include "account_sql.h"
#include "alter_session.h"
#include "ddl.h"
#include "dialect/plsql/block_parser.h"
#include "dialect/values/ora_codes.h"
#include "hierarchy.h"
#include "merge.h"
#include "multi_insert.h"
#include "parser.h"
#include "pg_unprinted.h"
#include "printer.h"
#include "rewrite.h"
#include "row_lock.h"
#include "set_role.h"
#include "statement.h"
#include "tokenizer.h"
#include "types.h"
#include "unbuilt.h"

namespace kavro::engine::dialect {

namespace {

// Per select item of the first query block, up to the first * (past it positions are unknown):
// DateTime where the typer knows the item is a date (SYSDATE, TO_DATE(...), sysdate + 1,
// ADD_MONTHS(...), a date column, ...), which SQLite cannot tell from its stored text.
std::vector<std::optional<FieldType>> columnHints(const ast::Select& select,
                                                  const std::vector<SqlType>& types) {
    // With types {Date, not Date} and SELECT SYSDATE, name, * FROM t this gives {DateTime,
    // nullopt} and stops at the *. Only the first core's items are read.
    std::vector<std::optional<FieldType>> hints;
    for (const ast::SelectItem& item : select.cores.front().items) {
        if (item.star) {
            break;
        }
        const std::size_t i = hints.size();
        hints.push_back(i < types.size() && types[i] == SqlType::Date
                            ? std::optional<FieldType>(FieldType::DateTime)
                            : std::nullopt);
    }
    return hints;
}

// What the typer knows of the statement's binds (by their numbers) and routines' results.
TypingHints typingHints(const NameLookup& names, const ParamTable& params) {
    TypingHints hints;
    hints.routineResult = names.routineResult;
    if (!names.bindTypes.empty()) {
        // The bind types follow params.names(), the ?1, ?2 order, so binds[k] types ?k+1. They are
        // left empty when the caller has no bind types.
        for (const std::string& name : params.names()) {
            hints.binds.push_back(names.bindTypes.of(name));
        }
    }
    return hints;
}

Translation query(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                  const NameLookup& names, ParamTable& params, Target target) {
    Parser parser(tokens, begin, end, params);
    ast::SelectPtr select = parser.query();
    parser.expectEnd();
    // The typer sees the tree after rewriteQuery but before rewriteHierarchies.
    rewriteQuery(*select, names);
    const Typing typing = typeQuery(*select, names.tableColumns, typingHints(names, params));
    rewriteHierarchies(*select, tokens);
    Translation t;
    t.kind = StatementKind::Query;
    t.sql = Printer(tokens, target).query(*select);
    t.columnHints = columnHints(*select, typing.columns);
    t.typedByBinds = typing.bindsDecide;
    return t;
}

Translation dml(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                const NameLookup& names, ParamTable& params, Target target) {
    Parser parser(tokens, begin, end, params);
    ast::Dml statement = parser.dml();
    parser.expectEnd();
    rewriteDml(statement, names);
    const Typing typing = typeDml(statement, names.tableColumns, typingHints(names, params));
    // Only INSERT ... SELECT carries a query that may hold a hierarchy.
    if (auto* insert = std::get_if<ast::Insert>(&statement); insert && insert->query) {
        rewriteHierarchies(*insert->query, tokens);
    }
    Translation t;
    t.kind = StatementKind::Dml;
    t.sql = Printer(tokens, target).dml(statement);
    t.typedByBinds = typing.bindsDecide;
    return t;
}

// The name of SAVEPOINT name / ROLLBACK TO name, the only token left at `end`.
std::string savepointName(const std::vector<Token>& tokens, std::size_t i, std::size_t end) {
    if (i >= end ||
        (tokens[i].kind != TokenKind::Word && tokens[i].kind != TokenKind::QuotedName)) {
        throw ora::error(ora::Code::InvalidStatement);
    }
    if (i + 1 != end) {
        throw ora::error(ora::Code::NotProperlyEnded);
    }
    // Unquoted names are upper-cased, so SAVEPOINT a and SAVEPOINT "A" name the same savepoint.
    return tokens[i].kind == TokenKind::Word ? tokens[i].upper : tokens[i].text;
}

// COMMIT [WORK] / ROLLBACK [WORK] [TO [SAVEPOINT] name] / SAVEPOINT name. A user's savepoint is
// kept under a name of its own, apart from the engine's savepoints.
Translation transaction(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    Translation t;
    t.kind = StatementKind::Transaction;
    if (tokens[begin].isWord("SAVEPOINT")) {
        t.savepoint = savepointName(tokens, begin + 1, end);
        // SAVEPOINT sp1 prints as SAVEPOINT followed by the quoted name USER:SP1.
        t.sql = "SAVEPOINT " + quoteName("USER:" + t.savepoint);
        return t;
    }
    // The optional WORK after COMMIT or ROLLBACK is skipped.
    std::size_t last = begin + 1;
    if (last < end && tokens[last].isWord("WORK")) {
        ++last;
    }
    if (tokens[begin].isWord("ROLLBACK") && last < end && tokens[last].isWord("TO")) {
        ++last;
        // ROLLBACK WORK TO SAVEPOINT x and ROLLBACK TO x both end with the savepoint x.
        if (last < end && tokens[last].isWord("SAVEPOINT")) {
            ++last;
        }
        t.savepoint = savepointName(tokens, last, end);
        t.sql = "ROLLBACK TO " + quoteName("USER:" + t.savepoint);
        return t;
    }
    // COMMIT or ROLLBACK followed by any other word, such as COMMIT WRITE, fails here.
    if (last != end) {
        throw ora::error(ora::Code::NotProperlyEnded);
    }
    // The SQL is just the upper-cased first word, so "commit work" becomes COMMIT.
    t.sql = tokens[begin].upper;
    return t;
}

}  // namespace

Translation translateStatement(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                               const NameLookup& names, ParamTable& params, Target target) {
    if (begin >= end) {
        throw ora::error(ora::Code::InvalidStatement);
    }
    if (target == Target::Postgres) {
        refuseUnprintedOnServer(tokens, begin, end);
    }
    const Token& first = tokens[begin];
    Translation t;
    try {
        // The order matters: MERGE and INSERT ALL or INSERT FIRST are tested before plain INSERT.
        // Sequence and ALTER SESSION statements are also tested before the general CREATE, DROP
        // and ALTER branch.
        if (first.isWord("SELECT") || first.isWord("WITH") || first.isSymbol("(")) {
            RowLock lock;
            // readForUpdate fills the lock from a FOR UPDATE clause and returns where the query
            // itself ends.
            const std::size_t queryEnd = readForUpdate(tokens, begin, end, lock);
            if (target == Target::Postgres && lock.wait != RowLockWait::None) {
                throw unimplementedFeature("SELECT ... FOR UPDATE on PostgreSQL");
            }
            t = query(tokens, begin, queryEnd, names, params, target);
            t.rowLock = lock;
        } else if (first.isWord("MERGE")) {
            if (target == Target::Postgres) {
                throw unimplementedFeature("MERGE on PostgreSQL");
            }
            t = translateMerge(tokens, begin, end, names, params);
        } else if (isMultiInsert(tokens, begin, end)) {
            if (target == Target::Postgres) {
                throw unimplementedFeature("INSERT ALL / INSERT FIRST on PostgreSQL");
            }
            t = translateMultiInsert(tokens, begin, end, names, params);
        } else if (first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE")) {
            t = dml(tokens, begin, end, names, params, target);
        } else if (auto sequence = readSequenceStatement(tokens, begin, end)) {
            t.kind = StatementKind::Sequence;
            t.sequence = std::move(*sequence);
            // On SQLite the sql stays empty and the statement is carried by t.sequence.
            if (target == Target::Postgres) {
                t.sql = pgSequenceSql(t.sequence);
            }
        } else if (isAlterSession(tokens, begin, end)) {
            t = translateAlterSession(tokens, begin, end, target);
        } else if (first.isWord("CREATE") || first.isWord("DROP") || first.isWord("ALTER")) {
            t.kind = StatementKind::Ddl;
            auto ddl = translateDdl(tokens, begin, end, names, params, target);
            t.sql = std::move(ddl.sql);
            t.createdView = std::move(ddl.createdView);
        } else if (first.isWord("COMMIT") || first.isWord("ROLLBACK") ||
                   first.isWord("SAVEPOINT")) {
            t = transaction(tokens, begin, end);
        } else {
            throw ora::error(ora::Code::InvalidStatement);
        }
    } catch (const Error&) {
        // A statement the dialect does not build yet is named rather than misread.
        refuseUnbuiltAt(tokens, begin, end);
        throw;
    }
    // Copied only after a successful translation, from the table the caller passed in.
    t.parameters = params.names();
    t.withTables = params.withTables();
    return t;
}

Translation translate(std::string_view oracleSql, const NameLookup& names, Target target) {
    requireUtf8(oracleSql);
    if (auto role = translateSetRole(oracleSql)) {
        return std::move(*role);
    }
    if (auto account = translateAccountStatement(oracleSql)) {
        return std::move(*account);
    }
    // Block mode makes % a symbol, and a statement that is not a block is refused below if it
    // holds one.
    const std::vector<Token> tokens = tokenizeBlock(oracleSql);
    if (tokens.empty()) {
        throw ora::error(ora::Code::InvalidStatement);
    }
    if (tokens.front().isWord("BEGIN") || tokens.front().isWord("DECLARE")) {
        return plsql::translateBlock(tokens, names, target);
    }
    for (const Token& t : tokens) {
        if (t.isSymbol("%")) {  // only a block's declarations have it (v%TYPE)
            throw ora::error(ora::Code::InvalidCharacter);
        }
    }
    std::size_t end = tokens.size();
    // Only one trailing semicolon is dropped.
    if (tokens.back().isSymbol(";")) {
        --end;
    }
    // A fresh table, so parameter numbering starts at ?1 for each statement.
    ParamTable params;
    return translateStatement(tokens, 0, end, names, params, target);
}

}  // namespace kavro::engine::dialect
