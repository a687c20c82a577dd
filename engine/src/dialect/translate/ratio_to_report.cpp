// RATIO_TO_REPORT(x) OVER ([PARTITION BY ...]): x over the sum of x in its partition, written as
// x / SUM(x) OVER (...) so the decimal division and sum serve (a Null x gives Null; a sum of zero
// is ORA-01476).
#include "dialect/values/ora_codes.h"
#include "expr_build.h"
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

    ExprPtr sum = build::call("SUM", build::list(std::move(copy)));
    sum->window = std::move(call->window);
    return build::binary("/", std::move(call->args.front()), std::move(sum));
}

}  // namespace kavro::engine::dialect
