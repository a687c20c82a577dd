// Small builders of expression nodes for the rewrites that the parser's own pieces make
// (datetime syntax, ANY / ALL, RATIO_TO_REPORT, trees of rows, grouping sets).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ast.h"

namespace kavro::engine::dialect::build {

inline ast::ExprPtr node(ast::ExprKind kind, std::string text = {}) {
    auto e = std::make_unique<ast::Expr>();
    e->kind = kind;
    e->text = std::move(text);
    return e;
}

inline ast::ExprPtr number(long long n) {
    return node(ast::ExprKind::Number, std::to_string(n));
}

template <typename... Exprs>
std::vector<ast::ExprPtr> list(Exprs... exprs) {
    std::vector<ast::ExprPtr> out;
    (out.push_back(std::move(exprs)), ...);
    return out;
}

inline ast::ExprPtr binary(std::string op, ast::ExprPtr a, ast::ExprPtr b) {
    auto e = node(ast::ExprKind::Binary, std::move(op));
    e->args = list(std::move(a), std::move(b));
    return e;
}

// A call of the built-in `name` (upper-case, unquoted).
inline ast::ExprPtr call(std::string name, std::vector<ast::ExprPtr> args) {
    auto e = node(ast::ExprKind::Function);
    e->names = {ast::Name{std::move(name), false}};
    e->args = std::move(args);
    return e;
}

// The query block SELECT * FROM (query): a query kept whole where one block is wanted.
inline ast::SelectCore selectAllFrom(ast::SelectPtr query) {
    ast::SelectCore block;
    ast::SelectItem all;
    all.star = true;
    block.items.push_back(std::move(all));
    ast::FromItem from;
    from.table.subquery = std::move(query);
    block.from.push_back(std::move(from));
    return block;
}

inline bool isCall(const ast::Expr& e, std::string_view name) {
    return e.kind == ast::ExprKind::Function && e.names.size() == 1 && !e.names.front().quoted &&
           e.names.front().text == name;
}

}  // namespace kavro::engine::dialect::build
