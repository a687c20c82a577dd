#include "conjuncts.h"

#include <memory>

namespace kavro::engine::dialect {

using ast::Expr;
using ast::ExprKind;
using ast::ExprPtr;

void splitConjuncts(ExprPtr e, std::vector<ExprPtr>& out) {
    if (e->kind == ExprKind::And) {
        for (auto& arg : e->args) {
            splitConjuncts(std::move(arg), out);
        }
        return;
    }
    out.push_back(std::move(e));
}

ExprPtr joinConjuncts(std::vector<ExprPtr> conjuncts) {
    if (conjuncts.empty()) {
        return nullptr;
    }
    if (conjuncts.size() == 1) {
        return std::move(conjuncts.front());
    }
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::And;
    e->args = std::move(conjuncts);
    return e;
}

}  // namespace kavro::engine::dialect
