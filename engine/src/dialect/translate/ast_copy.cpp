#include "ast_copy.h"

namespace kavro::engine::dialect::ast {

ExprPtr copyExpr(const Expr& e) {
    if (e.subquery || e.window || e.withinGroup || e.keep) {
        return nullptr;
    }
    auto out = std::make_unique<Expr>();
    out->kind = e.kind;
    out->text = e.text;
    out->parameterKinds = e.parameterKinds;
    out->names = e.names;
    out->argumentNames = e.argumentNames;
    out->collation = e.collation;
    out->param = e.param;
    out->outerJoin = e.outerJoin;
    out->negated = e.negated;
    out->distinct = e.distinct;
    out->starArgument = e.starArgument;
    out->hasOperand = e.hasOperand;
    out->hasElse = e.hasElse;
    out->dateLiteral = e.dateLiteral;
    out->keepLast = e.keepLast;
    for (const auto& arg : e.args) {
        ExprPtr copied = copyExpr(*arg);
        if (!copied) {
            return nullptr;
        }
        out->args.push_back(std::move(copied));
    }
    return out;
}

}  // namespace kavro::engine::dialect::ast
