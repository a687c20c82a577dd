// The parser's part after the query blocks: ORDER [SIBLINGS] BY, then OFFSET / FETCH.
#include "dialect/values/ora_codes.h"
#include "parser.h"

namespace kavro::engine::dialect {

using namespace ast;

void Parser::orderAndPaging(Select& select) {
    if (acceptWord("ORDER")) {
        // SIBLINGS BY is allowed only on a single block that has CONNECT BY. Its order is stored
        // on the hierarchy, not in `select.orderBy`.
        if (acceptWord("SIBLINGS")) {
            expectWord("BY", ora::Code::MissingBy);
            SelectCore& core = select.cores.front();
            if (select.cores.size() != 1 || !core.hierarchy) {
                throw ora::error(ora::Code::SiblingsOrderNotAllowed);
            }
            core.hierarchy->siblingsOrder = orderItems();
        } else {
            expectWord("BY", ora::Code::MissingBy);
            select.orderBy = orderItems();
        }
    }
    // Paging is read only when OFFSET or FETCH follows, so its absence leaves `select.paging`
    // null.
    if (peekWord("OFFSET") || peekWord("FETCH")) {
        select.paging = paging();
    }
}

// OFFSET n {ROW | ROWS} and / or FETCH {FIRST | NEXT} [n [PERCENT]] {ROW | ROWS}
// {ONLY | WITH TIES}.
std::unique_ptr<Paging> Parser::paging() {
    auto p = std::make_unique<Paging>();
    const auto rowWord = [this]() {
        if (!acceptWord("ROWS") && !acceptWord("ROW")) {
            throw ora::error(ora::Code::MissingKeyword);
        }
    };
    if (acceptWord("OFFSET")) {
        // `additive` reads a value without conditions. ROW and ROWS are interchangeable, and
        // OFFSET must come before FETCH.
        p->offset = additive();
        rowWord();
    }
    if (acceptWord("FETCH")) {
        if (!acceptWord("FIRST") && !acceptWord("NEXT")) {
            throw ora::error(ora::Code::MissingKeyword);
        }
        // With no count before ROW or ROWS, as in FETCH FIRST ROW ONLY, the count is the number 1.
        if (!peekWord("ROW") && !peekWord("ROWS")) {
            p->count = additive();
            p->percent = acceptWord("PERCENT");
        } else {
            p->count = std::make_unique<Expr>();
            p->count->kind = ExprKind::Number;
            p->count->text = "1";
        }
        rowWord();
        // FETCH must end in WITH TIES or ONLY. Anything else is ORA-00905.
        if (acceptWord("WITH")) {
            expectWord("TIES", ora::Code::MissingKeyword);
            p->withTies = true;
        } else {
            expectWord("ONLY", ora::Code::MissingKeyword);
        }
    }
    return p;
}

}  // namespace kavro::engine::dialect
