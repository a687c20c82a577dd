#include "type_rules.h"
#include "dialect/values/ora_codes.h"

#include <memory>

namespace kavro::engine::dialect {

using namespace ast;

bool known(SqlType t) {
    return t != SqlType::Unknown && t != SqlType::Null;
}

Error inconsistent(SqlType expected, SqlType got) {
    return ora::detailed(
        ora::Code::InconsistentDatatypes,
        "expected " + std::string(typeName(expected)) + " got " + std::string(typeName(got)));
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
        e->type = to;
        return to;
    }
    if (to == SqlType::Date && (from == SqlType::Text || bind)) {
        wrap(e, "ORA_TEXT_TO_DATE");
        e->type = to;
        return to;
    }
    if (to == SqlType::Text && from == SqlType::Date) {
        wrap(e, "ORA_DATE_TEXT");
        e->type = to;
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
        e->type = SqlType::Text;
    }
}

bool isComparison(const std::string& op) {
    return op == "=" || op == "<>" || op == "!=" || op == "^=" || op == "<" || op == ">" ||
           op == "<=" || op == ">=";
}

}  // namespace kavro::engine::dialect
