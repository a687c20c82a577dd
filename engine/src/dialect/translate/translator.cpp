#include "translator.h"

#include "account_sql.h"
#include "alter_session.h"
#include "block.h"
#include "ddl.h"
#include "dialect/values/ora_codes.h"
#include "parser.h"
#include "printer.h"
#include "rewrite.h"
#include "set_role.h"
#include "statement.h"
#include "tokenizer.h"
#include "types.h"

namespace kavro::engine::dialect {

namespace {

// Per select item of the first query block, up to the first * (past it positions are unknown):
// DateTime where the typer knows the item is a date (SYSDATE, TO_DATE(...), sysdate + 1,
// ADD_MONTHS(...), a date column, ...), which SQLite cannot tell from its stored text.
std::vector<std::optional<FieldType>> columnHints(const ast::Select& select,
                                                  const std::vector<SqlType>& types) {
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

Translation query(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                  const NameLookup& names, ParamTable& params) {
    Parser parser(tokens, begin, end, params);
    ast::SelectPtr select = parser.query();
    parser.expectEnd();
    rewriteQuery(*select, names);
    const std::vector<SqlType> types = typeQuery(*select, names.tableColumns);
    Translation t;
    t.kind = StatementKind::Query;
    t.sql = Printer(tokens).query(*select);
    t.columnHints = columnHints(*select, types);
    return t;
}

Translation dml(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                const NameLookup& names, ParamTable& params) {
    Parser parser(tokens, begin, end, params);
    ast::Dml statement = parser.dml();
    parser.expectEnd();
    rewriteDml(statement, names);
    typeDml(statement, names.tableColumns);
    Translation t;
    t.kind = StatementKind::Dml;
    t.sql = Printer(tokens).dml(statement);
    return t;
}

// COMMIT [WORK] / ROLLBACK [WORK].
Translation transaction(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    std::size_t last = begin + 1;
    if (last < end && tokens[last].isWord("WORK")) {
        ++last;
    }
    if (last != end) {
        throw ora::error(ora::Code::NotProperlyEnded);
    }
    Translation t;
    t.kind = StatementKind::Transaction;
    t.sql = tokens[begin].upper;
    return t;
}

}  // namespace

Translation translateStatement(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                               const NameLookup& names, ParamTable& params) {
    if (begin >= end) {
        throw ora::error(ora::Code::InvalidStatement);
    }
    const Token& first = tokens[begin];
    Translation t;
    if (first.isWord("SELECT") || first.isWord("WITH") || first.isSymbol("(")) {
        t = query(tokens, begin, end, names, params);
    } else if (first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE")) {
        t = dml(tokens, begin, end, names, params);
    } else if (isAlterSession(tokens, begin, end)) {
        t = translateAlterSession(tokens, begin, end);
    } else if (first.isWord("CREATE") || first.isWord("DROP") || first.isWord("ALTER")) {
        t.kind = StatementKind::Ddl;
        auto ddl = translateDdl(tokens, begin, end, names, params);
        t.sql = std::move(ddl.sql);
        t.createdView = std::move(ddl.createdView);
    } else if (first.isWord("COMMIT") || first.isWord("ROLLBACK")) {
        t = transaction(tokens, begin, end);
    } else {
        throw ora::error(ora::Code::InvalidStatement);
    }
    t.parameters = params.names();
    t.withTables = params.withTables();
    return t;
}

Translation translate(std::string_view oracleSql, const NameLookup& names) {
    requireUtf8(oracleSql);
    if (auto role = translateSetRole(oracleSql)) {
        return std::move(*role);
    }
    if (auto account = translateAccountStatement(oracleSql)) {
        return std::move(*account);
    }
    const std::vector<Token> tokens = tokenize(oracleSql);
    if (tokens.empty()) {
        throw ora::error(ora::Code::InvalidStatement);
    }
    if (tokens.front().isWord("BEGIN") || tokens.front().isWord("DECLARE")) {
        return translateBlock(tokens, names);
    }
    std::size_t end = tokens.size();
    if (tokens.back().isSymbol(";")) {
        --end;
    }
    ParamTable params;
    return translateStatement(tokens, 0, end, names, params);
}

}  // namespace kavro::engine::dialect
