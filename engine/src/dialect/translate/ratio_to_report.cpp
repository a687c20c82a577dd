// RATIO_TO_REPORT(x) OVER ([PARTITION BY ...]): x over the sum of x in its partition, written as
// x / SUM(x) OVER (...) so the decimal division and sum serve (a Null x gives Null; a sum of zero
// is ORA-01476).
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "parser.h"

namespace kavro::engine::dialect {

using namespace ast;

ExprPtr Parser::ratioToReport(ExprPtr call, std::size_t argumentsStart, std::size_t windowStart) {
    if (call->args.size() != 1 || call->distinct || call->starArgument ||
        !call->argumentNames.empty()) {
        throw ora::error(ora::Code::ArgumentCount);
    }
    if (!call->window) {
        throw ora::error(ora::Code::MissingWindow);
    }
    if (!call->window->order.empty() || !call->window->frame.empty()) {
        throw ora::error(ora::Code::OrderByNotAllowed);
    }
    // The argument once more, from its tokens between the parentheses.
    Parser again(tokens_, argumentsStart + 1, windowStart - 1, params_);
    ExprPtr copy = again.expression();
    again.expectEnd();

    auto sum = std::make_unique<Expr>();
    sum->kind = ExprKind::Function;
    sum->names = {Name{"SUM", false}};
    sum->args.push_back(std::move(copy));
    sum->window = std::move(call->window);

    auto ratio = std::make_unique<Expr>();
    ratio->kind = ExprKind::Binary;
    ratio->text = "/";
    ratio->args.push_back(std::move(call->args.front()));
    ratio->args.push_back(std::move(sum));
    return ratio;
}

}  // namespace kavro::engine::dialect
