// The printer's PostgreSQL text: binds as $N, Oracle's operators and built-ins in the server's
// words or as our support schema's functions (pg_support), the way the typer typed each value.
#include <algorithm>
#include <cassert>
#include <string>

#include "dialect/values/builtins.h"
#include "dialect/values/ora_codes.h"
#include "dialect/values/pg_builtins.h"
#include "dialect/values/text_case.h"
#include "names_text.h"
#include "pg_types.h"
#include "printer.h"
#include "sequence_sql.h"
#include "unbuilt.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

std::string ours(std::string_view name) {
    return quoteName(kPgSupportSchema) + "." + quoteName(std::string(name));
}

bool isWholeLiteral(const Expr& e) {
    return e.kind == ExprKind::Number && e.text.find_first_of(".eE") == std::string::npos;
}

// The server's type for a value of the typer's type, where a bind must say it.
const char* serverType(SqlType type) {
    switch (type) {
        case SqlType::Number:
            return "numeric";
        case SqlType::Date:
            return "timestamp(0)";
        case SqlType::Text:
            return "text";
        case SqlType::Unknown:
        case SqlType::Null:
            return nullptr;
    }
    return nullptr;
}

// The parameter letter (pg_builtins.h) of a value of `type`; "" for one whose type only the value
// tells.
std::string_view typeLetter(SqlType type) {
    switch (type) {
        case SqlType::Text:
            return "t";
        case SqlType::Number:
            return "n";
        case SqlType::Date:
            return "d";
        case SqlType::Unknown:
        case SqlType::Null:
            return "";
    }
    return "";
}

}  // namespace

// A bind of a type the typer knows says it; the others take the type their place gives them.
std::string Printer::pgParam(const Expr& e) const {
    const std::string bind = "$" + std::to_string(e.param);
    const char* type = serverType(e.type);
    return type ? "CAST(" + bind + " AS " + type + ")" : bind;
}

// A value where a number is wanted. Whole literals are integers to the server, whose division
// drops the fraction: they are numeric here, as every Oracle number is.
std::string Printer::pgNumber(const Expr& e) const {
    if (e.type == SqlType::Text) {
        return ours("TO_NUMBER") + "(" + expr(e) + ")";
    }
    if (isWholeLiteral(e) || e.type != SqlType::Number) {
        return "CAST(" + expr(e) + " AS numeric)";
    }
    return wrapped(e);
}

// A value where text is wanted: a number as Oracle writes it (no trailing zeros, no 0 before
// the point), anything else as the server's text.
std::string Printer::pgText(const Expr& e) const {
    if (e.type == SqlType::Number) {
        return ours("NUMBER_TEXT") + "(" + expr(e) + ")";
    }
    if (e.type == SqlType::Date) {
        return ours("DATE_TEXT") + "(" + expr(e) + ")";
    }
    return e.type == SqlType::Text ? expr(e) : "CAST(" + expr(e) + " AS text)";
}

// a || b: Null counts as empty, an empty result is Null, and VARCHAR2's 4000 bytes bound it.
std::string Printer::pgConcat(const std::vector<ExprPtr>& args) const {
    std::string out = ours("TEXT_LIMIT") + "(concat(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        out += (i ? ", " : "") + pgText(*args[i]);
    }
    return out + "))";
}

// + - * / on numbers (the typer wrote date arithmetic as functions of its own).
std::string Printer::pgArithmetic(const Expr& e) const {
    return "(" + pgNumber(*e.args[0]) + " " + e.text + " " + pgNumber(*e.args[1]) + ")";
}

std::string Printer::pgFunction(const Expr& e) const {
    const std::string& name = e.names.front().text;
    const PgBuiltin* row =
        e.names.size() == 1 && !e.names.front().quoted ? findPgBuiltin(name) : nullptr;
    if (!row) {
        // Not a built-in the server is given: refused by name, as SQLite refuses a function
        // it lacks.
        if (findBuiltin(name)) {
            // The translator's own spellings (ORA_EXTRACT) are named as the user wrote them.
            const bool own = name.rfind("ORA_", 0) == 0;
            throw unimplementedFeature((own ? name.substr(4) : name) + " on PostgreSQL");
        }
        throw ora::detailed(ora::Code::InvalidIdentifier, quoteName(name));
    }
    const Builtin* builtin = findBuiltin(name);
    assert(builtin);
    if (!builtin->takes(static_cast<int>(e.args.size())) && !e.starArgument) {
        throw ora::error(ora::Code::ArgumentCount);
    }
    if (row->form == PgForm::Printed) {
        return pgPrinted(e, name);
    }
    const std::string_view serverName = row->serverName.empty() ? name : row->serverName;
    std::string out = row->form == PgForm::Ours     ? ours(serverName)
                      : row->form == PgForm::Orafce ? "oracle." + lowerText(serverName)
                                                    : std::string(serverName);
    out += "(";
    if (e.distinct) {
        out += "DISTINCT ";
    }
    if (e.starArgument) {
        out += "*";
    }
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        out += (i ? ", " : "") + pgArgument(*e.args[i], row->parameters, i);
    }
    out += ")";
    if (e.window) {
        out += window(*e.window);
    }
    return row->form == PgForm::SameOrNull ? "NULLIF(" + out + ", '')" : out;
}

// An argument converted to what its parameter takes, as Oracle converts it: a number where text
// is wanted is its text, text where a number or a date is wanted is read as one.
std::string Printer::pgArgument(const Expr& arg, std::string_view parameters, std::size_t i) const {
    if (parameters.empty()) {
        return expr(arg);
    }
    const char wanted = parameters[std::min(i, parameters.size() - 1)];
    if (wanted == 't' && (arg.type == SqlType::Number || arg.type == SqlType::Date)) {
        return pgText(arg);
    }
    if (wanted == 'n' && arg.type == SqlType::Text) {
        return ours("TO_NUMBER") + "(" + expr(arg) + ")";
    }
    if (wanted == 'n') {
        return pgNumber(arg);
    }
    if (wanted == 'd' && arg.type == SqlType::Text) {
        return ours("TEXT_TO_DATE") + "(" + expr(arg) + ")";
    }
    return expr(arg);
}

// The built-ins the printer writes itself.
std::string Printer::pgPrinted(const Expr& e, const std::string& name) const {
    const auto& a = e.args;
    if (name == "DECODE") {
        // DECODE(x, s1, r1, ..., default): Null equals Null, and x and the searches compare in
        // the first search's type.
        const std::string_view kind = typeLetter(a[1]->type);
        const std::string value = "(" + pgArgument(*a[0], kind, 0) + ")";
        std::string out = "CASE";
        std::size_t i = 1;
        for (; i + 1 < a.size(); i += 2) {
            out += " WHEN " + value + " IS NOT DISTINCT FROM (" + pgArgument(*a[i], kind, 0) +
                   ") THEN " + expr(*a[i + 1]);
        }
        if (i < a.size()) {
            out += " ELSE " + expr(*a[i]);
        }
        return out + " END";
    }
    if (name == "NVL2") {
        return "CASE WHEN " + wrapped(*a[0]) + " IS NOT NULL THEN " + expr(*a[1]) + " ELSE " +
               expr(*a[2]) + " END";
    }
    if (name == "ORA_CONCAT" || name == "CONCAT") {
        return pgConcat(a);
    }
    if (name == "GREATEST" || name == "LEAST") {
        // The arguments compare in the first one's type; Oracle's answer is Null when any
        // argument is, where the server's skips them.
        const std::string_view kind = typeLetter(a[0]->type);
        std::string args;
        for (std::size_t i = 0; i < a.size(); ++i) {
            args += (i ? ", " : "") + pgArgument(*a[i], kind, i);
        }
        return "CASE WHEN num_nulls(" + args + ") > 0 THEN NULL ELSE " + name + "(" + args +
               ") END";
    }
    if (name == "ORA_NEXTVAL" || name == "ORA_CURRVAL") {
        assert(a.size() == 1 && a[0]->kind == ExprKind::String);
        const std::string sequence = quoteLiteral(quotedSequenceName(a[0]->text));
        // CURRVAL before NEXTVAL is Oracle's ORA-08002 with the sequence's name.
        return name == "ORA_NEXTVAL" ? "nextval(" + sequence + ")"
                                     : ours("CURRVAL") + "(" + sequence + ", " + expr(*a[0]) + ")";
    }
    if (name == "ORA_DATE_ADD" || name == "ORA_DATE_SUB") {
        return "CAST(" + wrapped(*a[0]) + (name == "ORA_DATE_ADD" ? " + " : " - ") +
               pgNumber(*a[1]) + " * INTERVAL '1 day' AS timestamp(0))";
    }
    if (name == "ORA_DAYS_BETWEEN") {
        return "(EXTRACT(EPOCH FROM " + wrapped(*a[0]) + " - " + wrapped(*a[1]) + ") / 86400)";
    }
    if (name == "ROUND" || name == "TRUNC") {
        return pgRound(e, name == "ROUND" ? "round" : "trunc");
    }
    if (name == "ORA_ROWNUM_LIMIT") {
        return pgRowLimit(e);
    }
    throw unimplementedFeature(name + " on PostgreSQL");
}

// ROUND / TRUNC of a date (orafce's, by Oracle's format elements) or of a number (the server's
// numeric, half away from zero; the places are the whole part of the second argument).
std::string Printer::pgRound(const Expr& e, const char* name) const {
    const auto& a = e.args;
    if (e.type == SqlType::Date || a[0]->type == SqlType::Date) {
        return "CAST(oracle." + std::string(name) + "(CAST(" + expr(*a[0]) + " AS timestamp)" +
               (a.size() > 1 ? ", " + pgText(*a[1]) : std::string()) + ") AS timestamp(0))";
    }
    std::string out = std::string(name) + "(" + pgNumber(*a[0]);
    if (a.size() > 1) {
        out += ", CAST(trunc(" + pgNumber(*a[1]) + ") AS integer)";
    }
    return out + ")";
}

// The group function that gives a subquery's one value, ORA-01427 at a second row.
std::string Printer::pgSingleRow() {
    return ours("SINGLE_ROW");
}

// ROWNUM's conditions (operator, value, ...) as a LIMIT; Null is no limit.
std::string Printer::pgRowLimit(const Expr& limit) const {
    std::string operators;
    std::string values;
    for (std::size_t i = 0; i + 1 < limit.args.size(); i += 2) {
        operators += (i ? ", " : "") + expr(*limit.args[i]);
        values += (i ? ", " : "") + pgNumber(*limit.args[i + 1]);
    }
    return ours("ROWNUM_LIMIT") + "(ARRAY[" + operators + "]::text[], ARRAY[" + values +
           "]::numeric[])";
}

// LISTAGG(value [, delimiter]) WITHIN GROUP (ORDER BY ...) as the server's string_agg.
std::string Printer::pgListagg(const Expr& e) const {
    checkListagg(e);
    std::string out =
        "NULLIF(string_agg(" + pgText(*e.args[0]) + ", " +
        (e.args.size() == 2 ? "COALESCE(" + pgText(*e.args[1]) + ", '')" : std::string("''"));
    if (!e.withinGroup->order.empty()) {
        out += " ORDER BY " + orderItems(e.withinGroup->order);
    }
    return out + "), '')";
}

// OFFSET / FETCH in the server's own words: a negative or fractional count as Oracle reads it.
std::string Printer::pgPage(const Select& select, std::string sorted) const {
    const Paging& p = *select.paging;
    if (p.percent) {
        throw unimplementedFeature("FETCH PERCENT on PostgreSQL");
    }
    const auto rows = [this](const Expr& n) { return "GREATEST(trunc(" + pgNumber(n) + "), 0)"; };
    const bool limited =
        select.cores.size() == 1 && select.cores.front().rowLimit && select.orderBy.empty();
    if (limited) {
        sorted = "SELECT * FROM (" + sorted + ") AS \"KAVRO_LIMITED\"";
    }
    if (p.offset) {
        sorted += " OFFSET " + rows(*p.offset) + " ROWS";
    }
    if (p.count) {
        const bool ties = p.withTies && !select.orderBy.empty();
        sorted += " FETCH FIRST COALESCE(" + rows(*p.count) + ", 0) ROWS" +
                  (ties ? " WITH TIES" : " ONLY");
    }
    return sorted;
}

}  // namespace kavro::engine::dialect
