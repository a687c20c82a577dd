#include "type_rules.h"

#include <map>
#include <memory>

namespace kavro::engine::dialect {

using namespace ast;

bool known(SqlType t) {
    return t != SqlType::Unknown && t != SqlType::Null;
}

Error inconsistent(SqlType expected, SqlType got) {
    return Error(932, "inconsistent datatypes: expected " + std::string(typeName(expected)) +
                          " got " + std::string(typeName(got)));
}

void wrap(ExprPtr& e, const char* function) {
    auto call = std::make_unique<Expr>();
    call->kind = ExprKind::Function;
    call->names.push_back(Name{function, false});
    call->args.push_back(std::move(e));
    e = std::move(call);
}

ExprPtr literal(ExprKind kind, std::string text) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->text = std::move(text);
    return e;
}

ExprPtr numberOrNull(const std::optional<int>& n) {
    return n ? literal(ExprKind::Number, std::to_string(*n)) : literal(ExprKind::Null, "");
}

SqlType convert(ExprPtr& e, SqlType from, SqlType to) {
    if (from == to || !known(to) || from == SqlType::Null) {
        return from;
    }
    const bool bind = e->kind == ExprKind::Param;
    if (from == SqlType::Unknown && !bind) {
        return from;
    }
    if (to == SqlType::Number && (from == SqlType::Text || bind)) {
        wrap(e, "TO_NUMBER");
        return to;
    }
    if (to == SqlType::Date && (from == SqlType::Text || bind)) {
        wrap(e, "ORA_TEXT_TO_DATE");
        return to;
    }
    if (to == SqlType::Text && from == SqlType::Date) {
        wrap(e, "ORA_DATE_TEXT");
        return to;
    }
    if (to == SqlType::Text && (from == SqlType::Number || bind)) {
        return from;  // text of a number: the functions that read text write it themselves
    }
    throw inconsistent(to, from);
}

void asText(ExprPtr& e, SqlType type) {
    if (type == SqlType::Date) {
        wrap(e, "ORA_DATE_TEXT");
    }
}

bool isComparison(const std::string& op) {
    return op == "=" || op == "<>" || op == "!=" || op == "^=" || op == "<" || op == ">" ||
           op == "<=" || op == ">=";
}

Result resultOf(const std::string& name) {
    static const std::map<std::string, Result> kFunctions = {
        {"ABS", Result::Number},
        {"AVG", Result::Number},
        {"CEIL", Result::Number},
        {"COUNT", Result::Number},
        {"FLOOR", Result::Number},
        {"INSTR", Result::Number},
        {"LENGTH", Result::Number},
        {"MOD", Result::Number},
        {"MONTHS_BETWEEN", Result::Number},
        {"POWER", Result::Number},
        {"SIGN", Result::Number},
        {"SQRT", Result::Number},
        {"SUM", Result::Number},
        {"TO_NUMBER", Result::Number},
        {"ROW_NUMBER", Result::Number},
        {"RANK", Result::Number},
        {"DENSE_RANK", Result::Number},
        {"ASCII", Result::Number},
        {"CHR", Result::Text},
        {"CONCAT", Result::Text},
        {"INITCAP", Result::Text},
        {"LISTAGG", Result::Text},
        {"LOWER", Result::Text},
        {"LPAD", Result::Text},
        {"LTRIM", Result::Text},
        {"REPLACE", Result::Text},
        {"RPAD", Result::Text},
        {"RTRIM", Result::Text},
        {"SUBSTR", Result::Text},
        {"TRANSLATE", Result::Text},
        {"TRIM", Result::Text},
        {"UPPER", Result::Text},
        {"TO_CHAR", Result::Text},
        {"ADD_MONTHS", Result::Date},
        {"LAST_DAY", Result::Date},
        {"NEXT_DAY", Result::Date},
        {"TO_DATE", Result::Date},
        {"COALESCE", Result::FirstArgument},
        {"GREATEST", Result::FirstArgument},
        {"LEAST", Result::FirstArgument},
        {"MAX", Result::FirstArgument},
        {"MIN", Result::FirstArgument},
        {"NVL", Result::FirstArgument},
    };
    const auto found = kFunctions.find(name);
    return found == kFunctions.end() ? Result::Unknown : found->second;
}

}  // namespace kavro::engine::dialect
