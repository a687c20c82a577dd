// The parser's part for GROUP BY with ROLLUP, CUBE, GROUPING SETS and (), and for GROUPING() /
// GROUPING_ID(). SQLite groups by one list only: a block with several grouping sets becomes the
// UNION ALL of one block per set (each parsed again from the same tokens), where the columns a
// set does not group by are Null and GROUPING() is the constant it is for that set.
#include <algorithm>

#include "dialect/values/ora_codes.h"
#include "expr_build.h"
#include "kavro/engine.h"
#include "parser.h"
#include "semantic_checks.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

// Upper bound on the number of grouping sets one block may expand to. `product` throws once its
// output passes this bound, so 256 sets are accepted and 257 are refused.
constexpr std::size_t kMaxGroupingSets = 256;

// Markers for the nodes that `groupingElement` builds. Those nodes are flagged quoted, so
// `isConstruct` never matches an ordinary unquoted call. The space in "GROUPING SETS" also keeps
// it apart from any single word.
const char* const kRollup = "ROLLUP";
const char* const kCube = "CUBE";
const char* const kSets = "GROUPING SETS";

bool isConstruct(const Expr& e, const char* name) {
    return e.kind == ExprKind::Function && e.names.size() == 1 && e.names.front().quoted &&
           e.names.front().text == name;
}

// Only an unquoted GROUPING or GROUPING_ID without OVER is replaced by a per-set constant. A
// windowed call keeps its own meaning.
bool isGroupingCall(const Expr& e) {
    return e.kind == ExprKind::Function && e.names.size() == 1 && !e.names.front().quoted &&
           (e.names.front().text == "GROUPING" || e.names.front().text == "GROUPING_ID") &&
           !e.window;
}

using Set = std::vector<std::size_t>;  // indices into the block's distinct grouping expressions

// The block's distinct grouping expressions, in the order they are first written, and where
// each is in the tree.
class Groupings {
  public:
    // Returns the index of the first structurally equal expression, as judged by `sameExpr`. A new
    // expression is appended together with the address of the pointer that owns it, so `take` can
    // later move it out of the tree. For example, in GROUP BY ROLLUP(a, b), a, the expression a
    // gets 0, b gets 1, and the second a gets 0 again.
    std::size_t indexOf(ExprPtr& e) {
        for (std::size_t i = 0; i < exprs_.size(); ++i) {
            if (sameExpr(*exprs_[i], *e)) {
                return i;
            }
        }
        exprs_.push_back(e.get());
        places_.push_back(&e);
        return exprs_.size() - 1;
    }
    // Looks an expression up without adding it. `applySet` uses this to test select items and
    // HAVING against the grouping expressions.
    std::optional<std::size_t> find(const Expr& e) const {
        for (std::size_t i = 0; i < exprs_.size(); ++i) {
            if (sameExpr(*exprs_[i], e)) {
                return i;
            }
        }
        return std::nullopt;
    }
    std::size_t size() const { return exprs_.size(); }
    // Moves the owning pointer into the new GROUP BY list. The object stays alive, so `exprs_[i]`
    // still points at it, but taking the same index twice would yield null.
    ExprPtr take(std::size_t i) { return std::move(*places_[i]); }
    const Expr& at(std::size_t i) const { return *exprs_[i]; }

  private:
    std::vector<const Expr*> exprs_;
    std::vector<ExprPtr*> places_;
};

// Concatenates every left set with every right set. For example, {{}} combined with {{0,1},{0},{}}
// gives those three sets, in that order.
std::vector<Set> product(const std::vector<Set>& left, const std::vector<Set>& right) {
    std::vector<Set> out;
    for (const Set& l : left) {
        for (const Set& r : right) {
            Set s = l;
            s.insert(s.end(), r.begin(), r.end());
            out.push_back(std::move(s));
            if (out.size() > kMaxGroupingSets) {
                throw ora::detailed(ora::Code::InvalidStatement, "too many grouping sets");
            }
        }
    }
    return out;
}

// A unit of ROLLUP or CUBE: one expression, or a parenthesized list grouped together.
Set unitOf(ExprPtr& e, Groupings& g) {
    Set s;
    if (e->kind == ExprKind::Tuple) {
        for (auto& arg : e->args) {
            s.push_back(g.indexOf(arg));
        }
    } else {
        s.push_back(g.indexOf(e));
    }
    return s;
}

std::vector<Set> setsOf(ExprPtr& e, Groupings& g) {
    if (isConstruct(*e, kRollup)) {
        std::vector<Set> units;
        for (auto& arg : e->args) {
            units.push_back(unitOf(arg, g));
        }
        std::vector<Set> out;
        // For ROLLUP with n units, this yields n+1 prefixes, longest first. ROLLUP(a, b) gives
        // {a,b}, {a}, {}.
        for (std::size_t k = units.size() + 1; k-- > 0;) {
            Set s;
            for (std::size_t i = 0; i < k; ++i) {
                s.insert(s.end(), units[i].begin(), units[i].end());
            }
            out.push_back(std::move(s));
        }
        return out;
    }
    if (isConstruct(*e, kCube)) {
        std::vector<Set> units;
        for (auto& arg : e->args) {
            units.push_back(unitOf(arg, g));
        }
        // The limit of 8 units caps CUBE at 2^8 = 256 sets. It also keeps the shift below small.
        if (units.size() > 8) {
            throw ora::detailed(ora::Code::InvalidStatement, "too many grouping sets");
        }
        std::vector<Set> out;
        const std::size_t all = (std::size_t{1} << units.size()) - 1;
        // The mask counts down from all units. Unit i is bit n-1-i, so the first unit is the
        // highest bit. CUBE(a, b) takes masks 3, 2, 1, 0 and gives {a,b}, {a}, {b}, {}.
        for (std::size_t mask = all + 1; mask-- > 0;) {
            Set s;
            for (std::size_t i = 0; i < units.size(); ++i) {
                if (mask & (std::size_t{1} << (units.size() - 1 - i))) {
                    s.insert(s.end(), units[i].begin(), units[i].end());
                }
            }
            out.push_back(std::move(s));
        }
        return out;
    }
    // GROUPING SETS is the concatenation of its elements' sets. Duplicates are kept, so a repeated
    // set yields a repeated block.
    if (isConstruct(*e, kSets)) {
        std::vector<Set> out;
        for (auto& arg : e->args) {
            for (Set& s : setsOf(arg, g)) {
                out.push_back(std::move(s));
            }
        }
        return out;
    }
    // A plain expression or tuple is one set. The empty tuple () is the empty set.
    return {unitOf(e, g)};
}

std::vector<Set> groupingSets(std::vector<ExprPtr>& groupBy, Groupings& g) {
    // Starts from one empty set and crosses in each item in turn. GROUP BY a, ROLLUP(b) gives
    // {a,b} and {a}.
    std::vector<Set> sets{Set{}};
    for (auto& e : groupBy) {
        sets = product(sets, setsOf(e, g));
    }
    return sets;
}

bool contains(const Set& s, std::size_t i) {
    return std::find(s.begin(), s.end(), i) != s.end();
}

ExprPtr number(long long n) {
    auto e = std::make_unique<Expr>();
    e->kind = ExprKind::Number;
    e->text = std::to_string(n);
    return e;
}

// Within one grouping set: what the set does not group by is Null, GROUPING(x) is 0 for what it
// groups by and 1 for the rest, GROUPING_ID(a, b, ...) those bits, a's the highest.
void applySet(ExprPtr& e, const Set& set, const Groupings& g) {
    if (isGroupingCall(*e)) {
        long long bits = 0;
        for (const auto& arg : e->args) {
            const auto i = g.find(*arg);
            if (!i) {
                throw ora::error(ora::Code::NotGroupByExpression);
            }
            bits = bits * 2 + (contains(set, *i) ? 0 : 1);
        }
        // The argument count is checked after the loop. GROUPING_ID() therefore skips the loop and
        // fails here.
        if (e->args.empty() || (e->names.front().text == "GROUPING" && e->args.size() != 1)) {
            throw ora::error(ora::Code::ArgumentCount);
        }
        e = number(bits);
        return;
    }
    // Aggregate arguments are left untouched. SUM(b) still sums the real b in a set that does not
    // group by b.
    if (isAggregateCall(*e)) {
        return;
    }
    // A whole expression is matched before its arguments are visited. If a+b is a grouping
    // expression missing from the set, it becomes Null as a unit.
    if (const auto i = g.find(*e); i && !contains(set, *i)) {
        e = std::make_unique<Expr>();  // Null
        return;
    }
    for (auto& arg : e->args) {
        applySet(arg, set, g);
    }
}

bool mentionsGrouping(const Expr& e) {
    if (isGroupingCall(e)) {
        return true;
    }
    for (const auto& arg : e.args) {
        if (mentionsGrouping(*arg)) {
            return true;
        }
    }
    return false;
}

bool blockMentionsGrouping(const SelectCore& c) {
    for (const auto& item : c.items) {
        if (item.expr && mentionsGrouping(*item.expr)) {
            return true;
        }
    }
    return c.having && mentionsGrouping(*c.having);
}

// An empty tuple counts as a construct. GROUP BY () is therefore expanded too, and becomes GROUP
// BY NULL.
bool hasConstruct(const std::vector<ExprPtr>& groupBy) {
    for (const auto& e : groupBy) {
        if (isConstruct(*e, kRollup) || isConstruct(*e, kCube) || isConstruct(*e, kSets) ||
            (e->kind == ExprKind::Tuple && e->args.empty())) {
            return true;
        }
    }
    return false;
}

}  // namespace

// GROUP BY's list: expressions, ROLLUP (...), CUBE (...), GROUPING SETS (...) and ().
std::vector<ExprPtr> Parser::groupByItems() {
    std::vector<ExprPtr> items;
    do {
        items.push_back(groupingElement(true));
    } while (acceptSymbol(","));
    return items;
}

// Inside GROUPING SETS, `setsAllowed` is false, so a nested GROUPING SETS is not taken as a
// construct. ROLLUP and CUBE members are read by `expression()`, which gives (a, b) as a tuple.
ExprPtr Parser::groupingElement(bool setsAllowed) {
    const auto construct = [this](const char* name) {
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Function;
        e->names = {Name{name, true}};
        return e;
    };
    if ((peekWord("ROLLUP") || peekWord("CUBE")) && peekSymbol("(", 1)) {
        auto e = construct(peekWord("ROLLUP") ? kRollup : kCube);
        // Skips the word and its opening parenthesis, both already checked by `peek`.
        pos_ += 2;
        do {
            e->args.push_back(expression());  // (a, b) is a unit of its own
        } while (acceptSymbol(","));
        expectClosing();
        return e;
    }
    if (setsAllowed && peekWord("GROUPING") && peekWord("SETS", 1) && peekSymbol("(", 2)) {
        auto e = construct(kSets);
        pos_ += 3;
        do {
            e->args.push_back(groupingElement(false));
        } while (acceptSymbol(","));
        expectClosing();
        return e;
    }
    if (peekSymbol("(") && peekSymbol(")", 1)) {
        pos_ += 2;
        auto e = std::make_unique<Expr>();
        e->kind = ExprKind::Tuple;  // the empty set: one group of every row
        return e;
    }
    return expression();
}

SelectCore Parser::expandGroupingSets(SelectCore first, std::size_t start) {
    // `regrouping_` stops the re-parse in the loop below from expanding its block again.
    if (regrouping_ || !(hasConstruct(first.groupBy) || blockMentionsGrouping(first))) {
        return first;
    }
    if (first.groupBy.empty()) {
        throw ora::error(ora::Code::NotGroupByExpression);  // GROUPING() without GROUP BY
    }
    // `end` is where the block's tokens end. Each re-parse moves `pos_` back to `start`, and
    // `pos_` is restored to `end` afterwards.
    const std::size_t end = pos_;
    std::vector<SelectCore> blocks;
    std::size_t count = 0;
    // The number of sets is known only once the first block's sets are computed. Each later block
    // is parsed afresh from `start`, because `Groupings` holds pointers into one tree and `take`
    // empties it.
    for (std::size_t n = 0; n == 0 || n < count; ++n) {
        SelectCore c;
        if (n == 0) {
            c = std::move(first);
        } else {
            pos_ = start;
            regrouping_ = true;
            c = core();
            regrouping_ = false;
        }
        Groupings g;
        // `written` must outlive the `applySet` calls below. `g` points at expressions still owned
        // by it.
        std::vector<ExprPtr> written = std::move(c.groupBy);
        const std::vector<Set> sets = groupingSets(written, g);
        count = sets.size();
        const Set& set = sets[n];
        std::vector<ExprPtr> groupBy;
        std::vector<bool> taken(g.size(), false);
        // A set may repeat an index. `taken` makes GROUP BY list each expression once.
        for (std::size_t i : set) {
            if (!taken[i]) {  // (a, a) groups by a once
                taken[i] = true;
                groupBy.push_back(g.take(i));
            }
        }
        for (auto& item : c.items) {
            if (item.expr) {
                applySet(item.expr, set, g);
            }
        }
        if (c.having) {
            applySet(c.having, set, g);
        }
        // An empty set still keeps the block grouped, with all rows in one group.
        if (groupBy.empty()) {
            groupBy.push_back(std::make_unique<Expr>());  // GROUP BY NULL: all rows, one group
        }
        c.groupBy = std::move(groupBy);
        blocks.push_back(std::move(c));
    }
    pos_ = end;
    // A single set, such as GROUP BY a with GROUPING(a) in the items, needs no UNION ALL.
    if (blocks.size() == 1) {
        return std::move(blocks.front());
    }
    auto all = std::make_unique<Select>();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i) {
            all->operators.push_back("UNION ALL");
        }
        all->cores.push_back(std::move(blocks[i]));
    }
    // The UNION ALL of the blocks is wrapped by `build::selectAllFrom` to stand as one block.
    return build::selectAllFrom(std::move(all));
}

void Parser::keepClause(Expr& call) {
    // The caller has already seen KEEP and "(", so they are skipped unchecked. FIRST is the
    // default whenever LAST is absent.
    pos_ += 2;  // KEEP (
    expectWord("DENSE_RANK", ora::Code::MissingKeyword);
    if (acceptWord("LAST")) {
        call.keepLast = true;
    } else {
        expectWord("FIRST", ora::Code::MissingKeyword);
    }
    expectWord("ORDER", ora::Code::MissingKeyword);
    expectWord("BY", ora::Code::MissingBy);
    // Only the window's order is set. It carries the ORDER BY of the KEEP clause.
    call.keep = std::make_unique<Window>();
    call.keep->order = orderItems();
    expectClosing();
}

}  // namespace kavro::engine::dialect
