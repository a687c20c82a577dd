// The parser's part for trees of rows: START WITH / CONNECT BY and the operators that read
// another row of the tree (PRIOR, CONNECT_BY_ROOT).
#include "dialect/values/ora_codes.h"
#include "parser.h"

namespace kavro::engine::dialect {

using namespace ast;

// Oracle takes the two clauses in either order, each at most once.
std::unique_ptr<Hierarchy> Parser::hierarchy() {
    auto h = std::make_unique<Hierarchy>();
    for (;;) {
        if (!h->startWith && acceptWord("START")) {
            expectWord("WITH", ora::Code::MissingKeyword);
            h->startWith = condition();
        } else if (!h->connectBy && acceptWord("CONNECT")) {
            expectWord("BY", ora::Code::MissingBy);
            h->noCycle = acceptWord("NOCYCLE");
            h->connectBy = condition();
        } else {
            break;
        }
    }
    if (!h->connectBy) {
        throw ora::error(ora::Code::MissingKeyword);  // START WITH alone
    }
    return h;
}

// PRIOR x and CONNECT_BY_ROOT x bind to the primary after them; they become calls of the same
// name that the hierarchy's rewrite replaces by the other row's value.
ExprPtr Parser::hierarchyOperator() {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Function;
    e->names = {Name{tokens_[pos_++].upper, false}};
    e->args.push_back(primary());
    return e;
}

}  // namespace kavro::engine::dialect
