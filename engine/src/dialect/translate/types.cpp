#include "types.h"

#include <cassert>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "dialect/values/blank_padded.h"
#include "dialect/values/builtins.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "names_text.h"
#include "semantic_checks.h"
#include "type_rules.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

struct NamedType {
    std::string name;  // "" for an unnamed expression
    SqlType type = SqlType::Unknown;
    DeclaredType declared;  // of a table's column; Unknown elsewhere
};

// One FROM item of a query block.
struct Source {
    std::optional<std::string> alias;
    std::string schema;
    std::string table;                              // empty for an inline view
    std::optional<std::vector<NamedType>> columns;  // nullopt: not known
};

struct Block {
    const Block* parent = nullptr;
    std::vector<Source> sources;
};

class Typer {
  public:
    Typer(const TableColumns& lookup, const TypingHints& hints) : lookup_(lookup), hints_(hints) {}

    bool bindsDecide() const { return bindsDecide_; }

    // The result columns of a query.
    std::vector<NamedType> select(Select& s, const Block* outer) {
        const std::size_t withCount = withTables_.size();
        for (auto& table : s.with) {
            std::vector<NamedType> columns = select(*table.query, outer);
            for (std::size_t i = 0; i < table.columns.size() && i < columns.size(); ++i) {
                columns[i].name = table.columns[i].text;
            }
            if (table.columns.size() > columns.size()) {
                columns.resize(table.columns.size());
                for (std::size_t i = 0; i < columns.size(); ++i) {
                    columns[i].name = table.columns[i].text;
                }
            }
            withTables_.emplace_back(table.name.text, std::move(columns));
        }
        std::vector<NamedType> result;
        std::optional<Block> first;
        for (std::size_t i = 0; i < s.cores.size(); ++i) {
            Block block;
            std::vector<NamedType> columns = core(s.cores[i], outer, block);
            if (i == 0) {
                result = std::move(columns);
                first.emplace(std::move(block));
                continue;
            }
            // Set operators: each column of one type in every block.
            for (std::size_t c = 0; c < result.size() && c < columns.size(); ++c) {
                if (known(result[c].type) && known(columns[c].type) &&
                    result[c].type != columns[c].type) {
                    throw ora::error(ora::Code::SetOperandTypes);
                }
                if (!known(result[c].type)) {
                    result[c].type = columns[c].type;
                }
            }
        }
        for (auto& item : s.orderBy) {
            expr(item.expr, &*first);
        }
        withTables_.resize(withCount);
        return result;
    }

    void dml(Dml& statement) {
        if (auto* s = std::get_if<Insert>(&statement)) {
            insert(*s);
        } else if (auto* s = std::get_if<Update>(&statement)) {
            update(*s);
        } else {
            auto& d = std::get<Delete>(statement);
            Block block;
            block.sources.push_back(tableSource(d.target.name, d.target.alias));
            if (d.where) {
                expr(d.where, &block);
            }
        }
    }

  private:
    std::vector<NamedType> core(SelectCore& c, const Block* outer, Block& block) {
        block.parent = outer;
        for (auto& item : c.from) {
            block.sources.push_back(source(item.table, outer));
            for (auto& join : item.joins) {
                block.sources.push_back(source(join.table, outer));
            }
        }
        refuseSelectAliases(c, block);
        if (c.ungrouped) {
            throw groupingError(c);
        }
        for (auto& item : c.from) {
            for (auto& join : item.joins) {
                if (join.on) {
                    expr(join.on, &block);
                }
            }
        }
        if (c.where) {
            expr(c.where, &block);
        }
        if (c.hierarchy) {  // START WITH and CONNECT BY compare as WHERE does
            for (ExprPtr* e : {&c.hierarchy->startWith, &c.hierarchy->connectBy}) {
                if (*e) {
                    expr(*e, &block);
                }
            }
        }
        for (auto& g : c.groupBy) {
            expr(g, &block);
        }
        if (c.having) {
            expr(c.having, &block);
        }
        std::vector<NamedType> columns;
        bool positionsKnown = true;
        for (auto& item : c.items) {
            if (item.star) {
                positionsKnown = positionsKnown && star(item.starQualifier, block, columns);
                continue;
            }
            NamedType column;
            column.type = expr(item.expr, &block);
            if (item.alias) {
                column.name = item.alias->text;
            } else if (item.expr->kind == ExprKind::Column) {
                column.name = item.expr->names.back().text;
            }
            if (positionsKnown) {
                columns.push_back(std::move(column));
            }
        }
        return columns;
    }

    // A select-list alias names nothing in WHERE, GROUP BY, HAVING or ON (Oracle's ORA-00904),
    // where SQLite would take the aliased expression. Only said where every table around is
    // known, so the name surely is no column.
    static void refuseSelectAliases(const SelectCore& c, const Block& block) {
        const auto check = [&](const ExprPtr& e) {
            if (e) {
                refuseAliasIn(*e, c, block);
            }
        };
        check(c.where);
        for (const auto& g : c.groupBy) {
            check(g);
        }
        check(c.having);
        for (const auto& item : c.from) {
            for (const auto& join : item.joins) {
                check(join.on);
            }
        }
    }

    static void refuseAliasIn(const Expr& e, const SelectCore& c, const Block& block) {
        if (e.kind == ExprKind::Column && e.names.size() == 1) {
            for (const auto& item : c.items) {
                if (item.alias && sameName(*item.alias, e.names.front()) &&
                    !mayBeColumn(e.names.front().text, &block)) {
                    throw ora::about(ora::Code::InvalidIdentifier,
                                     "\"" + e.names.front().text + "\"");
                }
            }
            return;
        }
        for (const auto& arg : e.args) {  // a subquery has tables of its own
            refuseAliasIn(*arg, c, block);
        }
    }

    // Whether some table of the block or one around it has, or may have, the column.
    static bool mayBeColumn(const std::string& column, const Block* block) {
        if (column == "ROWNUM" || column == "ROWID" || column == "LEVEL") {
            return true;
        }
        for (; block; block = block->parent) {
            for (const Source& s : block->sources) {
                if (!s.columns || find(s, column)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Appends the columns a * or t.* stands for; false when they are not known.
    bool star(const std::vector<Name>& qualifier, const Block& block,
              std::vector<NamedType>& columns) const {
        for (const Source& s : block.sources) {
            if (!qualifier.empty() && !names(s, qualifier)) {
                continue;
            }
            if (!s.columns) {
                return false;
            }
            columns.insert(columns.end(), s.columns->begin(), s.columns->end());
        }
        return true;
    }

    Source source(TableRef& ref, const Block* outer) {
        if (ref.subquery) {
            Source s;
            s.alias = ref.alias ? std::optional<std::string>(ref.alias->text) : std::nullopt;
            s.columns = select(*ref.subquery, outer);
            return s;
        }
        return tableSource(ref.name, ref.alias);
    }

    Source tableSource(const std::vector<Name>& name, const std::optional<Name>& alias) {
        Source s;
        s.alias = alias ? std::optional<std::string>(alias->text) : std::nullopt;
        s.table = name.back().text;
        s.schema = name.size() > 1 ? name.front().text : std::string();
        if (s.schema.empty()) {
            for (auto it = withTables_.rbegin(); it != withTables_.rend(); ++it) {
                if (it->first == s.table) {
                    s.columns = it->second;
                    return s;
                }
            }
        }
        s.columns = tableColumns(s.schema, s.table);
        return s;
    }

    std::optional<std::vector<NamedType>> tableColumns(const std::string& schema,
                                                       const std::string& table) {
        if (!lookup_) {
            return std::nullopt;
        }
        const std::string key = schema + "." + table;
        if (auto found = tables_.find(key); found != tables_.end()) {
            return found->second;
        }
        std::optional<std::vector<NamedType>> columns;
        if (auto declared = lookup_(schema, table)) {
            columns.emplace();
            for (const TableColumn& c : *declared) {
                const DeclaredType d = declaredType(c.declaredType);
                columns->push_back({c.name, d.type, d});
            }
        }
        tables_.emplace(key, columns);
        return columns;
    }

    // Whether `qualifier` (alias, table or schema.table) names the source.
    static bool names(const Source& s, const std::vector<Name>& qualifier) {
        if (qualifier.size() == 1) {
            return s.alias ? *s.alias == qualifier[0].text
                           : !s.table.empty() && s.table == qualifier[0].text;
        }
        return !s.alias && qualifier.size() == 2 && s.schema == qualifier[0].text &&
               s.table == qualifier[1].text;
    }

    static const NamedType* find(const Source& s, const std::string& column) {
        if (!s.columns) {
            return nullptr;
        }
        for (const NamedType& c : *s.columns) {
            if (c.name == column) {
                return &c;
            }
        }
        return nullptr;
    }

    // The column a name refers to, in this block or one around it.
    static const NamedType* resolve(const std::vector<Name>& name, const Block* block) {
        const std::string& column = name.back().text;
        const std::vector<Name> qualifier(name.begin(), name.end() - 1);
        for (; block; block = block->parent) {
            const NamedType* found = nullptr;
            int matches = 0;
            bool unknownSource = false;
            for (const Source& s : block->sources) {
                if (!qualifier.empty() && !names(s, qualifier)) {
                    continue;
                }
                if (!s.columns) {
                    unknownSource = true;
                }
                if (const NamedType* c = find(s, column)) {
                    found = c;
                    ++matches;
                }
            }
            if (matches == 1 && !unknownSource) {
                return found;
            }
            if (matches > 1 || unknownSource) {
                return nullptr;  // ambiguous here, or maybe in a table not known
            }
        }
        return nullptr;
    }

    SqlType column(const Expr& e, const Block* block) const {
        if (const NamedType* c = resolve(e.names, block)) {
            return c->type;
        }
        if (e.names.size() == 1 && !e.names[0].quoted && e.names[0].text == "ROWNUM") {
            return SqlType::Number;
        }
        return SqlType::Unknown;
    }

    void compare(ExprPtr& left, SqlType& lt, ExprPtr& right, SqlType& rt) {
        if (lt == rt || lt == SqlType::Null || rt == SqlType::Null) {
            return;
        }
        if (known(lt) && known(rt)) {
            if (lt == SqlType::Text) {
                lt = convert(left, lt, rt);
            } else if (rt == SqlType::Text) {
                rt = convert(right, rt, lt);
            } else {
                throw inconsistent(lt, rt);
            }
            return;
        }
        // One side is not known: only a bind is converted to the other's type.
        if (known(rt) && rt != SqlType::Text) {
            lt = convert(left, lt, rt);
        } else if (known(lt) && lt != SqlType::Text) {
            rt = convert(right, rt, lt);
        }
    }

    // The type of a result among several (CASE, DECODE): the first known one.
    static SqlType firstKnown(const std::vector<SqlType>& types) {
        for (SqlType t : types) {
            if (known(t)) {
                return t;
            }
        }
        return types.empty() ? SqlType::Unknown : types.front();
    }

    SqlType expr(ExprPtr& e, const Block* block) {
        const SqlType type = exprType(e, block);
        e->type = type;
        return type;
    }

    SqlType exprType(ExprPtr& e, const Block* block) {
        switch (e->kind) {
            case ExprKind::Number:
                return SqlType::Number;
            case ExprKind::String:
                return e->dateLiteral ? SqlType::Date : SqlType::Text;
            case ExprKind::Null:
                return SqlType::Null;
            case ExprKind::Param:
                return bindType(*e);
            case ExprKind::Column:
                return column(*e, block);
            case ExprKind::SysDate:
                return SqlType::Date;
            case ExprKind::User:
                return SqlType::Text;
            case ExprKind::Unary: {
                SqlType t = expr(e->args[0], block);
                if (t == SqlType::Date) {
                    throw inconsistent(SqlType::Number, SqlType::Date);
                }
                convert(e->args[0], t, SqlType::Number);
                return SqlType::Number;
            }
            case ExprKind::Binary:
                return binary(e, block);
            case ExprKind::And:
            case ExprKind::Or:
            case ExprKind::Not:
            case ExprKind::IsNull:
            case ExprKind::Exists:
            case ExprKind::Tuple:
                walk(*e, block);
                return SqlType::Unknown;
            case ExprKind::Concat:
                for (auto& arg : e->args) {
                    asText(arg, expr(arg, block));
                }
                return SqlType::Text;
            case ExprKind::Function:
                return function(e, block);
            case ExprKind::Routine:
                walk(*e, block);
                return routineResult(*e);
            case ExprKind::Case:
                return caseExpr(*e, block);
            case ExprKind::In:
                in(*e, block);
                return SqlType::Unknown;
            case ExprKind::Between: {
                SqlType t = expr(e->args[0], block);
                for (std::size_t i = 1; i < 3; ++i) {
                    SqlType bound = expr(e->args[i], block);
                    compare(e->args[0], t, e->args[i], bound);
                }
                return SqlType::Unknown;
            }
            case ExprKind::Like:
                for (auto& arg : e->args) {
                    asText(arg, expr(arg, block));
                }
                return SqlType::Unknown;
            case ExprKind::Subquery: {
                const auto columns = select(*e->subquery, block);
                return columns.empty() ? SqlType::Unknown : columns.front().type;
            }
            case ExprKind::Cast:
                return cast(e, block);
        }
        assert(!"unknown expression kind");
        return SqlType::Unknown;
    }

    SqlType bindType(const Expr& e) const {
        const auto index = static_cast<std::size_t>(e.param) - 1;
        return e.param > 0 && index < hints_.binds.size() ? hints_.binds[index] : SqlType::Unknown;
    }

    // A stored function's call has the type its routine declares it returns.
    SqlType routineResult(const Expr& e) const {
        if (!hints_.routineResult) {
            return SqlType::Unknown;
        }
        return declaredType(hints_.routineResult(joinedName(e.names))).type;
    }

    // The parts of an expression whose own type is not a value's.
    void walk(Expr& e, const Block* block) {
        for (auto& arg : e.args) {
            expr(arg, block);
        }
        if (e.subquery) {
            select(*e.subquery, block);
        }
        window(e, block);
    }

    void window(Expr& e, const Block* block) {
        if (!e.window) {
            return;
        }
        for (auto& p : e.window->partition) {
            expr(p, block);
        }
        for (auto& o : e.window->order) {
            expr(o.expr, block);
        }
    }

    // Arithmetic with a DATE becomes the date's own operation, so no value is taken for a date
    // from its text; an operand whose type only the value tells (a bind, a routine's result)
    // stays with + and -, which decide by the value.
    SqlType binary(ExprPtr& node, const Block* block) {
        Expr& e = *node;
        SqlType lt = expr(e.args[0], block);
        SqlType rt = expr(e.args[1], block);
        if (isComparison(e.text)) {
            compare(e.args[0], lt, e.args[1], rt);
            if (textual(lt) && textual(rt) && (lt == SqlType::Text || rt == SqlType::Text)) {
                e.collation = textCollation(*e.args[0], *e.args[1], block);
            }
            return SqlType::Unknown;
        }
        // Arithmetic: text operands are numbers; dates take and give days.
        for (std::size_t i = 0; i < 2; ++i) {
            if (e.args[i]->kind == ExprKind::Param && (i == 0 ? lt : rt) == SqlType::Unknown) {
                bindsDecide_ = true;  // a bound date makes a date of the result, or a number
            }
        }
        if (lt == SqlType::Text) {
            lt = convert(e.args[0], lt, SqlType::Number);
        }
        if (rt == SqlType::Text) {
            rt = convert(e.args[1], rt, SqlType::Number);
        }
        const bool leftDate = lt == SqlType::Date;
        const bool rightDate = rt == SqlType::Date;
        if (!leftDate && !rightDate) {
            // A bind or routine result added to a number may be a date: only * and / say
            // that the result is a number.
            const bool multiplies = e.text == "*" || e.text == "/";
            return (known(lt) && known(rt)) || (multiplies && (known(lt) || known(rt)))
                       ? SqlType::Number
                       : SqlType::Unknown;
        }
        const bool plus = e.text == "+";
        const bool minus = e.text == "-";
        if (plus && leftDate && rightDate) {
            throw ora::error(ora::Code::DatePlusDate);
        }
        if ((!plus && !minus) || (minus && rightDate && known(lt) && !leftDate)) {
            throw inconsistent(SqlType::Number, SqlType::Date);
        }
        const SqlType other = leftDate ? rt : lt;
        if (!known(other) && other != SqlType::Null) {
            // date + x is a date whatever x is; date - x a number for a date, else a date;
            // x - date a number.
            return plus ? SqlType::Date : leftDate ? SqlType::Unknown : SqlType::Number;
        }
        if (minus && leftDate && rightDate) {
            operation(e, "ORA_DAYS_BETWEEN");
            return SqlType::Number;
        }
        if (rightDate) {  // days + date
            std::swap(e.args[0], e.args[1]);
        }
        operation(e, minus ? "ORA_DATE_SUB" : "ORA_DATE_ADD");
        return SqlType::Date;
    }

    // CAST(x AS type) as Oracle converts: NUMBER(p,s) rounds to its scale and refuses more
    // digits (the check a column makes), text is cut to its length (a number or a date that does
    // not fit is refused), a DATE is read from text by the session's format; a number is never a
    // date nor a date a number (ORA-00932).
    SqlType cast(ExprPtr& e, const Block* block) {
        const SqlType from = expr(e->args[0], block);
        const DeclaredType to = declaredType(e->text);
        ExprPtr value = std::move(e->args[0]);
        switch (to.type) {
            case SqlType::Number:
                if (from == SqlType::Date) {
                    throw inconsistent(SqlType::Number, from);
                }
                wrap(value, "ORA_STORE_NUMBER");
                value->args.push_back(numberOrNull(to.precision));
                value->args.push_back(numberOrNull(to.scale));
                value->args.push_back(literal(ExprKind::Null, ""));
                break;
            case SqlType::Text: {
                const bool fromText = from == SqlType::Text || !known(from);
                asText(value, from);
                wrap(value, "ORA_CAST_TEXT");
                value->args.push_back(numberOrNull(to.length));
                value->args.push_back(literal(ExprKind::Number, to.blankPadded ? "1" : "0"));
                value->args.push_back(literal(ExprKind::Number, fromText ? "1" : "0"));
                break;
            }
            case SqlType::Date:
                if (from == SqlType::Number) {
                    throw inconsistent(SqlType::Date, from);
                }
                if (from != SqlType::Date) {
                    wrap(value, "ORA_TEXT_TO_DATE");
                }
                break;
            case SqlType::Unknown:
            case SqlType::Null:
                throw ora::error(ora::Code::InvalidDatatype);
        }
        e = std::move(value);
        return to.type;
    }

    // Text, or a value whose type only the value tells (a bind).
    static bool textual(SqlType t) { return t == SqlType::Text || t == SqlType::Unknown; }

    // Oracle compares two texts blank-padded when both are CHAR or literals, and byte for byte
    // when either is VARCHAR2 (a column, a bind, a function's result). A CHAR column brings its
    // blank-padded collation, which its indexes share, so only two literals need it said, and a
    // CHAR column against a VARCHAR2 value needs the plain one.
    static std::string textCollation(const Expr& a, const Expr& b, const Block* block) {
        const Padding pa = padding(a, block);
        const Padding pb = padding(b, block);
        if (pa == Padding::Unknown || pb == Padding::Unknown) {
            return "";
        }
        const bool aPadded = pa != Padding::None;
        const bool bPadded = pb != Padding::None;
        if (pa == Padding::Literal && pb == Padding::Literal) {
            return kBlankPaddedCollation;
        }
        if (aPadded != bPadded && (pa == Padding::Column || pb == Padding::Column)) {
            return "BINARY";
        }
        return "";
    }

    enum class Padding { None, Literal, Column, Unknown };

    static Padding padding(const Expr& e, const Block* block) {
        switch (e.kind) {
            case ExprKind::String:
                return Padding::Literal;
            case ExprKind::Column: {
                const NamedType* c = resolve(e.names, block);
                if (!c || c->declared.type == SqlType::Unknown) {
                    return Padding::Unknown;
                }
                return c->declared.blankPadded ? Padding::Column : Padding::None;
            }
            default:
                return Padding::None;
        }
    }

    // A binary operator node as a call of `function` on its two operands.
    static void operation(Expr& e, const char* function) {
        e.kind = ExprKind::Function;
        e.names = {Name{function, false}};
        e.text.clear();
    }

    SqlType function(ExprPtr& e, const Block* block) {
        window(*e, block);
        std::vector<SqlType> types;
        for (auto& arg : e->args) {
            types.push_back(expr(arg, block));
        }
        if (e->names.size() != 1) {
            return SqlType::Unknown;
        }
        const Builtin* builtin = findBuiltin(e->names.front().text);
        if (!builtin) {
            return SqlType::Unknown;
        }
        switch (builtin->result) {
            case ResultType::Unknown:
                return SqlType::Unknown;
            case ResultType::Number:
                return SqlType::Number;
            case ResultType::TextMeasure:
                for (std::size_t i = 0; i < e->args.size(); ++i) {
                    asText(e->args[i], types[i]);  // they measure the date's text
                }
                return SqlType::Number;
            case ResultType::Text:
                for (std::size_t i = 0; i < e->args.size(); ++i) {
                    asText(e->args[i], types[i]);
                }
                return SqlType::Text;
            case ResultType::Formatted:
                if (e->args.size() == 1 && types[0] == SqlType::Date) {
                    // A date without a format: the session's date format.
                    ExprPtr date = std::move(e->args[0]);
                    wrap(date, "ORA_DATE_TEXT");
                    e = std::move(date);
                }
                return SqlType::Text;
            case ResultType::Date:
                return SqlType::Date;
            case ResultType::DateOrNumber:
                if (types.empty() || types[0] == SqlType::Unknown) {
                    return SqlType::Unknown;  // the value tells
                }
                if (types[0] == SqlType::Date) {
                    return SqlType::Date;
                }
                if (types[0] == SqlType::Text) {
                    convert(e->args[0], types[0], SqlType::Number);
                }
                return SqlType::Number;
            case ResultType::FirstArgument:
                return sameAsFirst(*e, types, 0);
            case ResultType::SecondArgument:
                return e->args.size() == 3 ? sameAsFirst(*e, types, 1) : SqlType::Unknown;
            case ResultType::FirstResult:
                return decode(*e, types);
        }
        assert(!"unknown result type");
        return SqlType::Unknown;
    }

    // NVL, COALESCE, GREATEST, ...: the arguments from `first` on take its type.
    static SqlType sameAsFirst(Expr& e, const std::vector<SqlType>& types, std::size_t first) {
        if (first >= types.size()) {
            return SqlType::Unknown;
        }
        const SqlType type =
            known(types[first])
                ? types[first]
                : firstKnown({types.begin() + static_cast<long>(first), types.end()});
        if (!known(types[first])) {
            return type;
        }
        for (std::size_t i = first + 1; i < types.size(); ++i) {
            convert(e.args[i], types[i], type);
        }
        return type;
    }

    // DECODE(x, search, result, ..., [default]): the results take the first result's type.
    static SqlType decode(Expr& e, const std::vector<SqlType>& types) {
        if (types.size() < 3) {
            return SqlType::Unknown;
        }
        const SqlType type = types[2];
        if (!known(type)) {
            return type;
        }
        // Results at 2, 4, ...; with an even count of arguments the last is the default.
        std::vector<std::size_t> results;
        for (std::size_t k = 4; k < types.size(); k += 2) {
            results.push_back(k);
        }
        if (types.size() % 2 == 0) {
            results.push_back(types.size() - 1);
        }
        for (std::size_t k : results) {
            if (type == SqlType::Text && types[k] == SqlType::Number) {
                wrap(e.args[k], "TO_CHAR");
                continue;
            }
            convert(e.args[k], types[k], type);
        }
        return type;
    }

    SqlType caseExpr(Expr& e, const Block* block) {
        std::size_t i = 0;
        SqlType operand = SqlType::Unknown;
        if (e.hasOperand) {
            operand = expr(e.args[i++], block);
        }
        const std::size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
        std::vector<SqlType> results;
        for (; i + 1 < pairsEnd; i += 2) {
            const SqlType when = expr(e.args[i], block);
            if (e.hasOperand && known(operand) && known(when) && operand != when) {
                throw inconsistent(operand, when);
            }
            results.push_back(expr(e.args[i + 1], block));
        }
        if (e.hasElse) {
            results.push_back(expr(e.args.back(), block));
        }
        const SqlType type = firstKnown(results);
        for (SqlType t : results) {
            if (known(t) && t != type) {
                throw inconsistent(type, t);
            }
        }
        return type;
    }

    void in(Expr& e, const Block* block) {
        SqlType t = expr(e.args[0], block);
        if (e.subquery) {
            const auto columns = select(*e.subquery, block);
            if (!columns.empty() && t == SqlType::Text && known(columns.front().type)) {
                convert(e.args[0], t, columns.front().type);
            }
            return;
        }
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            SqlType item = expr(e.args[i], block);
            compare(e.args[0], t, e.args[i], item);
            // Each item is compared as `=` would compare it.
            if (textual(t) && textual(item) && (t == SqlType::Text || item == SqlType::Text)) {
                e.args[i]->collation = textCollation(*e.args[0], *e.args[i], block);
            }
        }
    }

    // ---- DML: every value through its column's check --------------------------------------

    // The check of a value stored into `column` of `table`.
    static void store(ExprPtr& value, SqlType type, const NamedType& column,
                      const std::string& label) {
        const DeclaredType& d = column.declared;
        if (known(type) && d.type != SqlType::Unknown && type != d.type &&
            !(d.type == SqlType::Text) && !(type == SqlType::Text)) {
            throw inconsistent(d.type, type);
        }
        switch (d.type) {
            case SqlType::Number: {
                wrap(value, "ORA_STORE_NUMBER");
                value->args.push_back(numberOrNull(d.precision));
                value->args.push_back(numberOrNull(d.scale));
                value->args.push_back(literal(ExprKind::String, label));
                return;
            }
            case SqlType::Text:
                asText(value, type);
                wrap(value, "ORA_STORE_TEXT");
                value->args.push_back(numberOrNull(d.length));
                value->args.push_back(literal(ExprKind::String, label));
                value->args.push_back(literal(ExprKind::Number, d.blankPadded ? "1" : "0"));
                return;
            case SqlType::Date:
                wrap(value, "ORA_STORE_DATE");
                value->args.push_back(literal(ExprKind::String, label));
                return;
            case SqlType::Unknown:
            case SqlType::Null:
                return;
        }
    }

    static std::string label(const std::vector<Name>& table, const std::string& column) {
        std::string out;
        for (const Name& n : table) {
            out += "\"" + n.text + "\".";
        }
        return out + "\"" + column + "\"";
    }

    // The target's columns named by `names` (all of them, in order, when empty); nullopt when
    // the table or one of the columns is not known.
    std::optional<std::vector<NamedType>> targetColumns(const Source& target,
                                                        const std::vector<Name>& names) const {
        if (!target.columns) {
            return std::nullopt;
        }
        if (names.empty()) {
            return target.columns;
        }
        std::vector<NamedType> out;
        for (const Name& n : names) {
            const NamedType* c = find(target, n.text);
            if (!c) {
                return std::nullopt;
            }
            out.push_back(*c);
        }
        return out;
    }

    // Rows of a query stored into `columns`: the query becomes a WITH table whose columns go
    // through the checks, WITH "KAVRO_ROWS" (C1, ...) AS (query) SELECT check(C1), ... FROM it.
    static void storeRows(SelectPtr& query, const std::vector<SqlType>& types,
                          const std::vector<NamedType>& columns, const std::vector<Name>& table) {
        for (std::size_t i = 0; i < types.size() && i < columns.size(); ++i) {
            const SqlType want = columns[i].declared.type;
            if (known(types[i]) && want != SqlType::Unknown && types[i] != want &&
                want != SqlType::Text && types[i] != SqlType::Text) {
                throw inconsistent(want, types[i]);
            }
        }
        auto rows = std::make_unique<Select>();
        CommonTable with;
        with.name = Name{"KAVRO_ROWS", true};
        SelectCore core;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string name = "C" + std::to_string(i + 1);
            with.columns.push_back(Name{name, true});
            SelectItem item;
            item.expr = std::make_unique<Expr>();
            item.expr->kind = ExprKind::Column;
            item.expr->names.push_back(Name{name, true});
            store(item.expr, i < types.size() ? types[i] : SqlType::Unknown, columns[i],
                  label(table, columns[i].name));
            item.alias = Name{name, true};
            core.items.push_back(std::move(item));
        }
        with.query = std::move(query);
        FromItem from;
        from.table.name.push_back(Name{"KAVRO_ROWS", true});
        core.from.push_back(std::move(from));
        rows->with.push_back(std::move(with));
        rows->cores.push_back(std::move(core));
        query = std::move(rows);
    }

    static std::vector<SqlType> typesOf(const std::vector<NamedType>& columns) {
        std::vector<SqlType> out;
        for (const NamedType& c : columns) {
            out.push_back(c.type);
        }
        return out;
    }

    void insert(Insert& s) {
        const Source target = tableSource(s.target.name, s.target.alias);
        const auto columns = targetColumns(target, s.columns);
        if (s.query) {
            const auto types = typesOf(select(*s.query, nullptr));
            if (columns) {
                storeRows(s.query, types, *columns, s.target.name);
            }
            return;
        }
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            const SqlType type = expr(s.values[i], nullptr);  // VALUES reads no table
            if (columns && i < columns->size()) {
                store(s.values[i], type, (*columns)[i], label(s.target.name, (*columns)[i].name));
            }
        }
    }

    void update(Update& s) {
        Block block;
        block.sources.push_back(tableSource(s.target.name, s.target.alias));
        for (auto& a : s.assignments) {
            const auto columns = targetColumns(block.sources.front(), a.columns);
            if (a.tuple && a.value->kind == ExprKind::Subquery) {
                const auto types = typesOf(select(*a.value->subquery, &block));
                if (columns) {
                    storeRows(a.value->subquery, types, *columns, s.target.name);
                }
                continue;
            }
            const SqlType type = expr(a.value, &block);
            if (columns && !a.tuple && columns->size() == 1) {
                store(a.value, type, columns->front(), label(s.target.name, columns->front().name));
            }
        }
        if (s.where) {
            expr(s.where, &block);
        }
    }

    const TableColumns& lookup_;
    const TypingHints& hints_;
    bool bindsDecide_ = false;
    std::map<std::string, std::optional<std::vector<NamedType>>> tables_;
    std::vector<std::pair<std::string, std::vector<NamedType>>> withTables_;
};

}  // namespace

Typing typeQuery(Select& select, const TableColumns& columns, const TypingHints& hints) {
    Typer typer(columns, hints);
    Typing out;
    for (const NamedType& c : typer.select(select, nullptr)) {
        out.columns.push_back(c.type);
    }
    out.bindsDecide = typer.bindsDecide();
    return out;
}

Typing typeDml(Dml& statement, const TableColumns& columns, const TypingHints& hints) {
    Typer typer(columns, hints);
    typer.dml(statement);
    Typing out;
    out.bindsDecide = typer.bindsDecide();
    return out;
}

std::vector<SqlType> typeQuery(Select& select, const TableColumns& columns) {
    return typeQuery(select, columns, {}).columns;
}

void typeDml(Dml& statement, const TableColumns& columns) {
    typeDml(statement, columns, {});
}

}  // namespace kavro::engine::dialect
