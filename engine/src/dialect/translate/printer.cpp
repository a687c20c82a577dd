#include "printer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <utility>

#include "dialect/values/builtins.h"
#include "dialect/values/ora_codes.h"
#include "dialect/values/text_case.h"
#include "names_text.h"
#include "pg_temporary.h"
#include "pg_types.h"
#include "rownum.h"
#include "semantic_checks.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

bool needsParentheses(ExprKind kind) {
    switch (kind) {
        case ExprKind::Unary:
        case ExprKind::Binary:
        case ExprKind::And:
        case ExprKind::Or:
        case ExprKind::Not:
        case ExprKind::In:
        case ExprKind::Between:
        case ExprKind::Like:
        case ExprKind::IsNull:
            return true;
        case ExprKind::Number:
        case ExprKind::String:
        case ExprKind::Null:
        case ExprKind::Param:
        case ExprKind::Column:
        case ExprKind::SysDate:
        case ExprKind::User:
        case ExprKind::Concat:
        case ExprKind::Function:
        case ExprKind::Routine:
        case ExprKind::Case:
        case ExprKind::Exists:
        case ExprKind::Subquery:
        case ExprKind::Tuple:
        case ExprKind::Cast:
            return false;
    }
    assert(!"unknown expression kind");
    return false;
}

bool isPlainWord(const std::string& text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) {
        return false;
    }
    for (char c : text) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string dotted(const std::vector<Name>& names) {
    std::string out;
    for (const auto& n : names) {
        out += (out.empty() ? "" : ".") + quoteName(n.text);
    }
    return out;
}

}  // namespace

std::string orderLiteral(const OrderItem& item) {
    const std::string direction = item.direction.empty() ? "ASC" : item.direction;
    return quoteLiteral(direction + (item.nulls.empty() ? "" : " NULLS " + item.nulls));
}

// Oracle sorts Nulls as the highest values: last going up, first going down.
std::string directionAndNulls(const OrderItem& item) {
    std::string out = item.direction.empty() ? "" : " " + item.direction;
    const std::string nulls =
        !item.nulls.empty() ? item.nulls : (item.direction == "DESC" ? "FIRST" : "LAST");
    return out + " NULLS " + nulls;
}

std::string quoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string quoteLiteral(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// ---- queries --------------------------------------------------------------------------------

std::string Printer::query(const Select& select) const {
    // One operator between each two query blocks, and at least one block.
    assert(!select.cores.empty() && select.operators.size() == select.cores.size() - 1);
    std::string out;
    if (!select.with.empty()) {
        out += "WITH ";
        for (std::size_t i = 0; i < select.with.size(); ++i) {
            const CommonTable& table = select.with[i];
            out += (i ? ", " : "") + quoteName(table.name.text);
            if (!table.columns.empty()) {
                out += " (";
                for (std::size_t c = 0; c < table.columns.size(); ++c) {
                    out += (c ? ", " : "") + quoteName(table.columns[c].text);
                }
                out += ")";
            }
            out += std::string(table.notMaterialized ? " AS NOT MATERIALIZED (" : " AS (") +
                   query(*table.query) + ")";
        }
        out += " ";
    }
    const bool single = select.cores.size() == 1;
    for (std::size_t i = 0; i < select.cores.size(); ++i) {
        if (i) {
            out += " " + select.operators[i - 1] + " ";
        }
        const SelectCore& c = select.cores[i];
        if (!c.rowLimit) {
            out += core(c);
        } else if (single && select.orderBy.empty()) {
            out += core(c) + " LIMIT " + (server() ? pgRowLimit(*c.rowLimit) : expr(*c.rowLimit));
        } else if (server()) {
            out += "SELECT * FROM (" + core(c) + " LIMIT " + pgRowLimit(*c.rowLimit) +
                   ") AS \"KAVRO_LIMITED\"";
        } else {
            // Oracle numbers (and so limits) the rows before sorting them or joining them to
            // the other blocks: the limit applies to this block alone. (OFFSET keeps SQLite
            // from merging the block into the sorted query, which would limit after sorting.)
            out += "SELECT * FROM (" + core(c) + " LIMIT " + expr(*c.rowLimit) + " OFFSET 0)";
        }
    }
    if (select.paging && pagedByRank(select) && !server()) {
        return rankedPage(select, out);
    }
    if (!select.orderBy.empty()) {
        out += " ORDER BY " + (single && select.cores.front().rowLimit
                                   ? limitedOrderItems(select.cores.front(), select.orderBy)
                                   : orderItems(select.orderBy));
    }
    if (select.paging) {
        return server() ? pgPage(select, std::move(out)) : page(select, std::move(out));
    }
    return out;
}

// The ORDER BY of a block whose rows were limited in a subquery: from outside it, a select item
// is known by its position, and a column by its name only.
std::string Printer::limitedOrderItems(const SelectCore& c,
                                       const std::vector<OrderItem>& items) const {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Expr& e = *items[i].expr;
        std::string key;
        for (std::size_t k = 0; k < c.items.size() && key.empty(); ++k) {
            const SelectItem& item = c.items[k];
            const bool byAlias = item.alias && e.kind == ExprKind::Column && e.names.size() == 1 &&
                                 sameName(*item.alias, e.names.front());
            if (byAlias || (item.expr && sameExpr(e, *item.expr))) {
                key = std::to_string(k + 1);
            }
        }
        if (key.empty() && e.kind == ExprKind::Number) {
            key = e.text;
        } else if (key.empty() && e.kind == ExprKind::Column) {
            key = quoteName(e.names.back().text);
        } else if (key.empty()) {
            throw ora::detailed(ora::Code::InvalidStatement,
                                "beside ROWNUM, ORDER BY takes the select list's expressions, "
                                "positions or columns only");
        }
        out += (i ? ", " : "") + key + directionAndNulls(items[i]);
    }
    return out;
}

std::string Printer::core(const SelectCore& c) const {
    std::string out = c.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        out += (i ? ", " : "") + selectItem(c.items[i]);
    }
    out += " FROM ";
    // The server binds a comma looser than JOIN, so a join's ON could not name a table listed
    // before it; CROSS JOIN keeps the list's meaning and every table in sight.
    const bool crossJoined =
        server() && std::any_of(c.from.begin(), c.from.end(),
                                [](const FromItem& f) { return !f.joins.empty(); });
    for (std::size_t i = 0; i < c.from.size(); ++i) {
        const FromItem& item = c.from[i];
        out += (i ? (crossJoined ? " CROSS JOIN " : ", ") : "") + tableRef(item.table);
        for (const Join& join : item.joins) {
            out += " " + join.keyword + " " + tableRef(join.table);
            if (join.on) {
                out += " ON " + expr(*join.on);
            }
            if (!join.usingColumns.empty()) {
                out += " USING (";
                for (std::size_t u = 0; u < join.usingColumns.size(); ++u) {
                    out += (u ? ", " : "") + quoteName(join.usingColumns[u].text);
                }
                out += ")";
            }
        }
    }
    if (c.where) {
        out += " WHERE " + expr(*c.where);
    }
    if (!c.groupBy.empty()) {
        out += " GROUP BY " + groupByList(c.groupBy);
    } else if (c.having && !isAggregated(c)) {
        // Oracle's HAVING without GROUP BY makes the whole block one group; SQLite needs a
        // group function or a GROUP BY for it.
        out += " GROUP BY NULL";
    }
    if (c.having) {
        out += " HAVING " + expr(*c.having);
    }
    return out;
}

std::string Printer::selectItem(const SelectItem& item) const {
    if (item.star) {
        return item.starQualifier.empty() ? "*" : dotted(item.starQualifier) + ".*";
    }
    std::string out = expr(*item.expr);
    if (item.alias) {
        return out + " AS " + quoteName(item.alias->text);
    }
    if (isRownum(*item.expr)) {
        return out + " AS \"ROWNUM\"";
    }
    if (item.expr->kind == ExprKind::Column) {
        // SQLite names a plain column after its declaration, as Oracle does, except ROWID.
        const Name& last = item.expr->names.back();
        return !last.quoted && last.text == "ROWID" ? out + " AS \"ROWID\"" : out;
    }
    return out + " AS " + quoteName(heading(item));
}

// Oracle's heading of an unnamed expression: its text upper-cased, blanks left out.
std::string Printer::heading(const SelectItem& item) const {
    std::string out;
    for (std::size_t i = item.firstToken; i < item.endToken; ++i) {
        const Token& t = tokens_[i];
        switch (t.kind) {
            case TokenKind::Word:
                out += t.upper;
                break;
            case TokenKind::QuotedName:
                out += "\"" + t.text + "\"";
                break;
            case TokenKind::String:
                out += upperText(quoteLiteral(t.text));
                break;
            case TokenKind::Number:
                out += upperText(t.text);
                break;
            case TokenKind::Param:
                out += ":" + t.text;
                break;
            case TokenKind::Symbol:
                out += t.text;
                break;
        }
    }
    return out;
}

std::string Printer::tableName(const std::vector<Name>& name) const {
    if (server() && name.size() == 2) {
        return quoteName(pgSessionSchema(name.front().text)) + "." + quoteName(name.back().text);
    }
    return dotted(name);
}

std::string Printer::tableRef(const TableRef& ref) const {
    std::string out = ref.subquery ? "(" + query(*ref.subquery) + ")" : tableName(ref.name);
    if (server() && ref.name.size() == 1 && !ref.name[0].quoted && ref.name[0].text == "DUAL") {
        // The support script's, found without a search path (a stored routine has none of ours).
        out = "public." + out;
    }
    if (ref.alias) {
        out += " AS " + quoteName(ref.alias->text);
    } else if (ref.subquery && server()) {
        // The server names every inline view.
        out += " AS \"KAVRO_VIEW_" + std::to_string(++views_) + "\"";
    }
    return out;
}

std::string Printer::orderItems(const std::vector<OrderItem>& items) const {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i ? ", " : "") + expr(*items[i].expr) + directionAndNulls(items[i]);
    }
    return out;
}

std::string Printer::window(const Window& w) const {
    std::string out;
    if (!w.partition.empty()) {
        out += "PARTITION BY " + list(w.partition);
    }
    if (!w.order.empty()) {
        out += (out.empty() ? "" : " ") + std::string("ORDER BY ") + orderItems(w.order);
    }
    if (!w.frame.empty()) {
        out += (out.empty() ? "" : " ") + w.frame;
    }
    return " OVER (" + out + ")";
}

// ---- expressions ----------------------------------------------------------------------------

std::string Printer::list(const std::vector<ExprPtr>& items) const {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i ? ", " : "") + expr(*items[i]);
    }
    return out;
}

// Oracle groups by what GROUP BY says: a number there is that number, never a select item's
// position as SQLite would read it.
std::string Printer::groupByList(const std::vector<ExprPtr>& items) const {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Expr& e = *items[i];
        out += (i ? ", " : "") +
               (e.kind == ExprKind::Number ? "CAST(" + e.text + " AS NUMERIC)" : expr(e));
    }
    return out;
}

std::string Printer::wrapped(const Expr& e) const {
    return needsParentheses(e.kind) ? "(" + expr(e) + ")" : expr(e);
}

std::string Printer::expr(const Expr& e) const {
    switch (e.kind) {
        case ExprKind::Number:
            return e.text;
        case ExprKind::String:
            assert(!e.text.empty());  // '' parses as Null
            if (e.dateLiteral && server()) {
                return "CAST(" + quoteLiteral(e.text) + " AS timestamp(0))";
            }
            return quoteLiteral(e.text);
        case ExprKind::Null:
            return "NULL";
        case ExprKind::Param:
            assert(e.param >= 1);  // numbered from 1 by the ParamTable
            return server() ? pgParam(e) : "?" + std::to_string(e.param);
        case ExprKind::Column:
            if (e.outerJoin) {
                throw ora::error(ora::Code::OuterJoinNotAllowed);
            }
            assert(!e.names.empty() && e.names.size() <= 3);
            if (isRownum(e)) {
                // Rows numbered as they pass WHERE, before ORDER BY sorts them.
                return "ROW_NUMBER() OVER ()";
            }
            return dotted(e.names);
        case ExprKind::SysDate:
            // The server's local time to the second, the same all through the statement.
            return server() ? "CAST(date_trunc('second', LOCALTIMESTAMP) AS timestamp(0))"
                            : "ORA_SYSDATE()";
        case ExprKind::User:
            return server() ? "CAST(SESSION_USER AS text)" : "ORA_USER()";
        case ExprKind::Unary:
            if (server()) {
                return e.text + "(" + pgNumber(*e.args[0]) + ")";
            }
            // A negative literal stays a literal; any other operand may be text or a date.
            if (e.text == "-" && e.args[0]->kind != ExprKind::Number) {
                return "ORA_NEG(" + expr(*e.args[0]) + ")";
            }
            return e.text + wrapped(*e.args[0]);
        case ExprKind::Binary:
            return binary(e);
        case ExprKind::And:
        case ExprKind::Or: {
            const std::string op = e.kind == ExprKind::And ? " AND " : " OR ";
            std::string out;
            for (std::size_t i = 0; i < e.args.size(); ++i) {
                out += (i ? op : "") + wrapped(*e.args[i]);
            }
            return out;
        }
        case ExprKind::Not:
            return "NOT " + wrapped(*e.args[0]);
        case ExprKind::Concat:
            return server() ? pgConcat(e.args) : "ORA_CONCAT(" + list(e.args) + ")";
        case ExprKind::Function:
            return function(e);
        case ExprKind::Routine: {
            if (server()) {
                return pgRoutine(e);
            }
            std::string out = "ORA_CALL(" + quoteLiteral(joinedName(e.names));
            for (const auto& arg : e.args) {
                out += ", " + expr(*arg);
            }
            return out + ")";
        }
        case ExprKind::Case:
            return caseExpr(e);
        case ExprKind::In: {
            if (e.subquery) {
                return wrapped(*e.args[0]) + (e.negated ? " NOT IN (" : " IN (") +
                       query(*e.subquery) + ")";
            }
            return inList(e);
        }
        case ExprKind::Between:
            return wrapped(*e.args[0]) + (e.negated ? " NOT BETWEEN " : " BETWEEN ") +
                   wrapped(*e.args[1]) + " AND " + wrapped(*e.args[2]);
        case ExprKind::Like: {
            std::string out =
                wrapped(*e.args[0]) + (e.negated ? " NOT LIKE " : " LIKE ") + wrapped(*e.args[1]);
            if (e.args.size() > 2 && server()) {
                out += " ESCAPE " + wrapped(*e.args[2]);
            } else if (e.args.size() > 2) {
                // SQLite takes a longer escape or one that ends the pattern without a word.
                out +=
                    " ESCAPE ORA_LIKE_ESCAPE(" + expr(*e.args[2]) + ", " + expr(*e.args[1]) + ")";
            }
            return out;
        }
        case ExprKind::IsNull:
            return wrapped(*e.args[0]) + (e.negated ? " IS NOT NULL" : " IS NULL");
        case ExprKind::Exists:
            return "EXISTS (" + query(*e.subquery) + ")";
        case ExprKind::Subquery:
            return scalarSubquery(*e.subquery);
        case ExprKind::Tuple:
            return "(" + list(e.args) + ")";
        case ExprKind::Cast:
            return "CAST(" + expr(*e.args[0]) + " AS " +
                   (server() ? pgColumnType(e.text) : e.text) + ")";
    }
    assert(!"unknown expression kind");
    return "NULL";
}

// SQLite compares an IN list with the left operand's collation, so the items the typer gave a
// collation go with a left operand of that collation, one IN per collation (a literal and a bind
// against a CHAR column: blank-padded and plain).
std::string Printer::inList(const Expr& e) const {
    std::vector<std::pair<std::string, std::string>> groups;  // collation, items
    for (std::size_t i = 1; i < e.args.size(); ++i) {
        const Expr& item = *e.args[i];
        // The server's char compares blank-padded by its type: no collations there.
        const std::string collation = server() ? std::string() : item.collation;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == collation; });
        if (group == groups.end()) {
            groups.emplace_back(collation, expr(item));
        } else {
            group->second += ", " + expr(item);
        }
    }
    const std::string left = wrapped(*e.args[0]);
    const char* const in = groups.size() == 1 && e.negated ? " NOT IN (" : " IN (";
    // Beside another group, a collation's operand is no plain column (+ changes no value): SQLite
    // would otherwise merge the groups into one IN of the column's own collation.
    const std::string collated = groups.size() == 1 ? left : "(+" + left + ")";
    std::string out;
    for (const auto& [collation, items] : groups) {
        out += (out.empty() ? "" : " OR ") +
               (collation.empty() ? left : "(" + collated + " COLLATE " + collation + ")") + in +
               items + ")";
    }
    return groups.size() == 1 ? out : (e.negated ? "NOT (" : "(") + out + ")";
}

std::string Printer::binary(const Expr& e) const {
    // Arithmetic is Oracle's, in decimals (1/2 is 0.5, 0.1 + 0.2 is 0.3) and on dates.
    static constexpr std::pair<const char*, const char*> kArithmetic[] = {
        {"+", "ORA_ADD("}, {"-", "ORA_SUB("}, {"*", "ORA_MUL("}, {"/", "ORA_DIV("}};
    for (const auto& [op, function] : kArithmetic) {
        if (e.text == op && server()) {
            return pgArithmetic(e);
        }
        if (e.text == op) {
            return function + expr(*e.args[0]) + ", " + expr(*e.args[1]) + ")";
        }
    }
    const std::string right = wrapped(*e.args[1]);
    const bool collated = !e.collation.empty() && !server();
    return wrapped(*e.args[0]) + " " + e.text + " " +
           (collated ? "(" + right + " COLLATE " + e.collation + ")" : right);
}

// A subquery as a value gives one row; Oracle fails with ORA-01427 on a second where SQLite
// would take the first. Only blocks that may give several rows pay for the check, and it reads at
// most two.
std::string Printer::scalarSubquery(const Select& s) const {
    const auto& items = s.cores.front().items;
    if (items.size() != 1 || items.front().star || givesAtMostOneRow(s)) {
        return "(" + query(s) + ")";
    }
    const std::string single = server() ? pgSingleRow() : "ORA_SINGLE_ROW";
    return "(WITH \"KAVRO_ROWS\"(\"V\") AS (" + query(s) + ") SELECT " + single +
           "(\"V\") FROM (SELECT \"V\" FROM \"KAVRO_ROWS\" LIMIT 2)" +
           (server() ? " AS \"KAVRO_TWO\")" : ")");
}

void Printer::checkListagg(const Expr& e) {
    if (!e.withinGroup) {
        throw ora::error(ora::Code::MissingWithin);
    }
    if (e.window || e.distinct) {
        throw ora::detailed(
            ora::Code::InvalidStatement,
            "LISTAGG is supported as a group function without DISTINCT or OVER (...)");
    }
    static const Builtin& kListagg = *findBuiltin("LISTAGG");
    if (!kListagg.takes(static_cast<int>(e.args.size()))) {
        throw ora::error(ora::Code::ArgumentCount);
    }
}

// LISTAGG(value [, delimiter]) WITHIN GROUP (ORDER BY ...) as ORA_LISTAGG(value, delimiter,
// key, order, ...).
std::string Printer::listagg(const Expr& e) const {
    checkListagg(e);
    std::string out = "ORA_LISTAGG(" + expr(*e.args[0]) + ", " +
                      (e.args.size() == 2 ? expr(*e.args[1]) : std::string("NULL"));
    for (const OrderItem& item : e.withinGroup->order) {
        out += ", " + expr(*item.expr) + ", " + orderLiteral(item);
    }
    return out + ")";
}

std::string Printer::function(const Expr& e) const {
    if (e.names.size() == 1 && e.names.front().text == "LISTAGG" && !e.names.front().quoted) {
        return server() ? pgListagg(e) : listagg(e);
    }
    if (e.withinGroup) {
        throw ora::detailed(ora::Code::InvalidStatement, "WITHIN GROUP is taken by LISTAGG only");
    }
    if (e.keep && server()) {
        throw ora::detailed(ora::Code::UnimplementedFeature, "KEEP on PostgreSQL");
    }
    if (e.keep) {
        return keepCall(e);
    }
    // A function named like one of SQLite's keywords (INNER, LEFT, ...) needs its quotes.
    const std::string& name = e.names.front().text;
    if (name == "PRIOR" || name == "CONNECT_BY_ROOT" || name == "SYS_CONNECT_BY_PATH") {
        throw ora::error(ora::Code::PseudoColumnNotAllowed);  // left by a block without CONNECT BY
    }
    if (server()) {
        return pgFunction(e);
    }
    const bool bare =
        isPlainWord(name) && !sqlite3_keyword_check(name.data(), static_cast<int>(name.size()));
    std::string out = (bare ? name : quoteName(name)) + "(";
    if (e.distinct) {
        out += "DISTINCT ";
    }
    out += e.starArgument ? "*" : list(e.args);
    out += ")";
    if (e.window) {
        out += window(*e.window);
    }
    return out;
}

std::string Printer::caseExpr(const Expr& e) const {
    // [operand] WHEN/THEN pairs (at least one) [ELSE].
    assert(e.args.size() >= (e.hasOperand ? 1u : 0u) + 2u + (e.hasElse ? 1u : 0u) &&
           (e.args.size() - (e.hasOperand ? 1u : 0u) - (e.hasElse ? 1u : 0u)) % 2 == 0);
    std::string out = "CASE";
    std::size_t i = 0;
    if (e.hasOperand) {
        out += " " + wrapped(*e.args[i++]);
    }
    const std::size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
    for (; i + 1 < pairsEnd; i += 2) {
        out += " WHEN " + expr(*e.args[i]) + " THEN " + expr(*e.args[i + 1]);
    }
    if (e.hasElse) {
        out += " ELSE " + expr(*e.args.back());
    }
    return out + " END";
}

// ---- DML ------------------------------------------------------------------------------------

std::string Printer::dml(const Dml& statement) const {
    if (const auto* s = std::get_if<Insert>(&statement)) {
        return insert(*s);
    }
    if (const auto* s = std::get_if<Update>(&statement)) {
        return update(*s);
    }
    return deleteStatement(std::get<Delete>(statement));
}

std::string Printer::target(const ast::Target& t) const {
    std::string out = tableName(t.name);
    if (t.alias) {
        out += " AS " + quoteName(t.alias->text);
    }
    return out;
}

std::string Printer::insert(const Insert& s) const {
    std::string out = "INSERT INTO " + target(s.target);
    if (!s.columns.empty()) {
        out += " (";
        for (std::size_t i = 0; i < s.columns.size(); ++i) {
            out += (i ? ", " : "") + quoteName(s.columns[i].text);
        }
        out += ")";
    }
    if (s.query) {
        return out + " " + query(*s.query);
    }
    return out + " VALUES (" + list(s.values) + ")";
}

std::string Printer::update(const Update& s) const {
    std::string out = "UPDATE " + target(s.target) + " SET ";
    for (std::size_t i = 0; i < s.assignments.size(); ++i) {
        const Assignment& a = s.assignments[i];
        out += i ? ", " : "";
        if (a.tuple) {
            out += "(";
            for (std::size_t c = 0; c < a.columns.size(); ++c) {
                out += (c ? ", " : "") + quoteName(a.columns[c].text);
            }
            out += ") = " + expr(*a.value);
        } else {
            out += quoteName(a.columns.front().text) + " = " + expr(*a.value);
        }
    }
    if (s.where) {
        out += " WHERE " + expr(*s.where);
    }
    return out;
}

std::string Printer::deleteStatement(const Delete& s) const {
    std::string out = "DELETE FROM " + target(s.target);
    if (s.where) {
        out += " WHERE " + expr(*s.where);
    }
    return out;
}

}  // namespace kavro::engine::dialect
