// The printer's part for OFFSET n ROWS FETCH {FIRST | NEXT} m [PERCENT] ROWS {ONLY | WITH TIES}.
#include "printer.h"
#include "rownum.h"
#include "semantic_checks.h"
#include "unbuilt.h"

namespace kavro::engine::dialect {

using namespace ast;

bool Printer::pagedByRank(const Select& select) {
    const Paging& p = *select.paging;
    return p.count && (p.percent || (p.withTies && !select.orderBy.empty()));
}

// SQLite's LIMIT and OFFSET after the sorted query.
std::string Printer::page(const Select& select, std::string sorted) const {
    const Paging& p = *select.paging;
    const bool limited =
        select.cores.size() == 1 && select.cores.front().rowLimit && select.orderBy.empty();
    if (limited) {
        sorted = "SELECT * FROM (" + sorted + ")";  // it ends with the ROWNUM's LIMIT
    }
    const std::string offset = p.offset ? expr(*p.offset) : "0";
    return sorted + " LIMIT ORA_FETCH_LIMIT(" + offset + (p.count ? ", " + expr(*p.count) : "") +
           ") OFFSET ORA_FETCH_OFFSET(" + offset + ")";
}

// The name a select item's column has in the query's result.
std::string Printer::outputName(const SelectItem& item) const {
    if (item.alias) {
        return item.alias->text;
    }
    if (isRownum(*item.expr)) {
        return "ROWNUM";
    }
    if (item.expr->kind == ExprKind::Column) {
        return item.expr->names.back().text;
    }
    return heading(item);
}

// The rows numbered in ORDER BY order (and ranked, for the ties), the count of them for a
// percentage; the page is the rows past the offset up to its count, the ties of its last row
// with them.
std::string Printer::rankedPage(const Select& select, const std::string& unsorted) const {
    const Paging& p = *select.paging;
    const auto& items = select.cores.front().items;
    std::vector<std::string> names;
    for (const SelectItem& item : items) {
        if (item.star) {
            throw unimplementedFeature("FETCH with PERCENT or WITH TIES beside *");
        }
        names.push_back(outputName(item));
    }
    std::string keys;
    for (const OrderItem& o : select.orderBy) {
        const Expr& e = *o.expr;
        std::string key;
        for (std::size_t k = 0; k < items.size() && key.empty(); ++k) {
            const bool byPosition = e.kind == ExprKind::Number && e.text == std::to_string(k + 1);
            const bool byName = e.kind == ExprKind::Column && e.names.size() == 1 &&
                                e.names.front().text == names[k];
            if (byPosition || byName || sameExpr(e, *items[k].expr)) {
                key = quoteName(names[k]);
            }
        }
        if (key.empty()) {
            throw unimplementedFeature(
                "FETCH with PERCENT or WITH TIES ordered by what is not selected");
        }
        keys += (keys.empty() ? "" : ", ") + key + directionAndNulls(o);
    }
    const std::string order = keys.empty() ? "" : "ORDER BY " + keys;
    std::string columns;
    for (const std::string& name : names) {
        columns += (columns.empty() ? "" : ", ") + quoteName(name);
    }
    const std::string offset = p.offset ? expr(*p.offset) : "0";
    const std::string count =
        p.percent ? "ORA_FETCH_PERCENT(" + expr(*p.count) + ", \"KAVRO_ROWS\")" : expr(*p.count);
    const char* rank = p.withTies && !keys.empty() ? "\"KAVRO_RANK\"" : "\"KAVRO_ROW\"";
    return "SELECT " + columns + " FROM (SELECT *, ROW_NUMBER() OVER (" + order +
           ") AS \"KAVRO_ROW\", RANK() OVER (" + order +
           ") AS \"KAVRO_RANK\", COUNT(*) OVER () AS \"KAVRO_ROWS\" FROM (" + unsorted +
           ")) WHERE \"KAVRO_ROW\" > ORA_FETCH_OFFSET(" + offset + ") AND " + rank +
           " <= ORA_FETCH_OFFSET(" + offset + ") + ORA_FETCH_LIMIT(" + offset + ", " + count +
           ") ORDER BY \"KAVRO_ROW\"";
}

}  // namespace kavro::engine::dialect
