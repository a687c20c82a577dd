/*
 * Rewrites each query block that has START WITH / CONNECT BY into two common tables that the block
 * then reads. Rewriter walks the statement, visiting WITH tables, FROM subqueries and expression
 * subqueries before the blocks that contain them, and hands each hierarchical block to a
 * TreeBlock. TreeBlock moves the block's FROM into a source table, KAVRO_SOURCE_n, which computes
 * every column the tree needs once, as KAVRO_Cn. It also builds a tree table, KAVRO_TREE_n: a
 * UNION ALL of root rows and of source rows joined to their parent KAVRO_PRIOR, with level,
 * ancestor path and carried values. CONNECT BY must be rewritten before any result expression,
 * because its PRIOR terms fill the loop values that the path and the leaf and loop tests read.
 */
#include "hierarchy.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <string>
#include <utility>

#include "ast_copy.h"
#include "conjuncts.h"
#include "dialect/values/ora_codes.h"
#include "expr_build.h"
#include "kavro/engine.h"
#include "printer.h"
#include "unbuilt.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

// Names of the rows in the generated SQL: the reading block's row, the parent row of a step, the
// candidate child of a leaf or loop test.
const Name kRow{"KAVRO_ROW", true};
const Name kPrior{"KAVRO_PRIOR", true};
const Name kChild{"KAVRO_CHILD", true};
// Columns the generated tables add: the tree level, the ancestors' path, and the 0/1 START WITH
// result.
const Name kLevel{"KAVRO_LEVEL", true};
const Name kPath{"KAVRO_PATH", true};
const Name kStart{"KAVRO_START", true};

ExprPtr make(ExprKind kind) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    return e;
}

// A table.column reference, the form that every rewritten column takes, qualified by a row alias
// or a tree name.
ExprPtr columnOf(const Name& table, const Name& column) {
    auto e = make(ExprKind::Column);
    e->names = {table, column};
    return e;
}

ExprPtr number(const char* text) {
    auto e = make(ExprKind::Number);
    e->text = text;
    return e;
}

ExprPtr call(const char* name, std::vector<ExprPtr> args) {
    auto e = make(ExprKind::Function);
    e->names = {Name{name, false}};
    e->args = std::move(args);
    return e;
}

ExprPtr binary(const char* op, ExprPtr left, ExprPtr right) {
    auto e = make(ExprKind::Binary);
    e->text = op;
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
}

// Only an unquoted one-part name matches, so a quoted "LEVEL" stays an ordinary column.
bool isWord(const Expr& e, const char* word) {
    return e.kind == ExprKind::Column && e.names.size() == 1 && !e.names.front().quoted &&
           e.names.front().text == word;
}

// PRIOR, CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH arrive as calls with one unquoted name and are
// matched by that name.
bool isOperator(const Expr& e, const char* name) {
    return e.kind == ExprKind::Function && e.names.size() == 1 && !e.names.front().quoted &&
           e.names.front().text == name;
}

// ROWNUM is listed so that substitute leaves it as written instead of moving it into the source
// table.
bool isPseudoColumn(const Expr& e) {
    return isWord(e, "LEVEL") || isWord(e, "ROWNUM") || isWord(e, "CONNECT_BY_ISLEAF") ||
           isWord(e, "CONNECT_BY_ISCYCLE");
}

// A copy of a condition without subqueries (the CONNECT BY condition, read again for the leaf
// and loop tests).
ExprPtr copy(const Expr& e) {
    // A null copy means the condition holds something copyExpr does not copy, and that is reported
    // as unimplemented.
    ExprPtr out = ast::copyExpr(e);
    if (!out) {
        throw unimplementedFeature(
            "a subquery or analytic function in CONNECT BY beside "
            "CONNECT_BY_ISLEAF or CONNECT_BY_ISCYCLE");
    }
    return out;
}

// Recurses through args only; subqueries and window clauses are not searched.
bool mentions(const Expr& e, const char* word) {
    if (isWord(e, word)) {
        return true;
    }
    for (const auto& arg : e.args) {
        if (mentions(*arg, word)) {
            return true;
        }
    }
    return false;
}

// The qualifiers (table or alias) a condition's columns are written with.
void qualifiers(const Expr& e, std::vector<std::string>& out) {
    // The qualifier is the part just before the column: for S.E.SAL it is E. Text is compared
    // without quoting, and each qualifier is kept once.
    if (e.kind == ExprKind::Column && e.names.size() >= 2) {
        const std::string& q = e.names[e.names.size() - 2].text;
        if (std::find(out.begin(), out.end(), q) == out.end()) {
            out.push_back(q);
        }
    }
    for (const auto& arg : e.args) {
        qualifiers(*arg, out);
    }
}

// Where an expression of the block is read once the block is rewritten.
enum class Place {
    Result,     // the select list, WHERE, GROUP BY, HAVING, ORDER BY: a row of the tree
    Step,       // CONNECT BY in the step: the child is KAVRO_ROW, the parent KAVRO_PRIOR
    ChildTest,  // CONNECT BY in a leaf or loop test: the child is KAVRO_CHILD, the parent the
                // tree's row
};

// Rewrites one block, which it holds by reference. Substitution fills the source items, loop
// values and carried values that the two tables are built from at the end, so rewrite must be
// called only once.
class TreeBlock {
  public:
    // The number keeps table names distinct across the blocks of one statement: block 2 gets
    // KAVRO_SOURCE_2 and KAVRO_TREE_2.
    TreeBlock(SelectCore& core, int number, const Printer& printer)
        : core_(core),
          source_{"KAVRO_SOURCE_" + std::to_string(number), true},
          tree_{"KAVRO_TREE_" + std::to_string(number), true},
          printer_(printer) {}

    // The two WITH tables; the block itself then reads the tree.
    std::pair<CommonTable, CommonTable> rewrite(std::vector<OrderItem>* orderBy) {
        // The hierarchy is moved out and cleared, so the block no longer carries CONNECT BY once
        // it reads the tree.
        Hierarchy h = std::move(*core_.hierarchy);
        core_.hierarchy.reset();
        for (const SelectItem& item : core_.items) {
            // A star is refused because the block will read the tree, whose columns are the
            // generated ones, not the original tables'.
            if (item.star) {
                throw unimplementedFeature("* in a query with CONNECT BY");
            }
        }
        noCycle_ = h.noCycle;
        source_core_.from = std::move(core_.from);
        moveJoinConditions();
        // START WITH becomes the source column KAVRO_START, which the roots member filters on;
        // without it every source row is a root.
        if (h.startWith) {
            addSourceItem(condition(std::move(h.startWith)), kStart);
            startColumn_ = true;
        }
        std::vector<OrderItem> queue;
        {
            // In SQLite's recursive common tables, ORDER BY orders the queue of rows still to
            // expand. Taking the deepest level first gives a depth-first walk, with siblings in
            // ORDER SIBLINGS BY order.
            OrderItem level;
            level.expr = std::make_unique<Expr>();
            level.expr->kind = ExprKind::Column;
            level.expr->names = {kLevel};
            level.direction = "DESC";
            queue.push_back(std::move(level));
        }
        // Sibling keys become source columns so that the tree's ORDER BY can name them on its
        // rows.
        for (OrderItem& item : h.siblingsOrder) {
            OrderItem key;
            key.expr = make(ExprKind::Column);
            key.expr->names = {sourceColumn(std::move(item.expr))};
            key.direction = item.direction;
            key.nulls = item.nulls;
            queue.push_back(std::move(key));
        }
        // The test copy is taken before substitution because the step and the tests rewrite the
        // same condition against different rows.
        const bool tests = usesTests(orderBy);
        ExprPtr childTest = tests ? copy(*h.connectBy) : nullptr;
        // The step is substituted first so that loopValues_ is complete before leafTest and
        // loopTest build their path checks.
        substitute(h.connectBy, Place::Step);
        connectBy_ = std::move(h.connectBy);
        if (childTest) {
            substitute(childTest, Place::ChildTest);
            childTest_ = std::move(childTest);
        }
        for (SelectItem& item : core_.items) {
            // Naming comes before substitution, so the heading comes from the expression as
            // written: an unaliased ENAME keeps the heading ENAME though it now reads
            // KAVRO_TREE_1.KAVRO_C1.
            nameAfterExpression(item);
            substitute(item.expr, Place::Result);
        }
        substituteOptional(core_.where);
        for (auto& g : core_.groupBy) {
            substitute(g, Place::Result);
        }
        substituteOptional(core_.having);
        // ORDER BY is passed only for a lone block. A name that is a select item's alias is left
        // alone, since the item keeps that alias.
        if (orderBy) {
            for (OrderItem& item : *orderBy) {
                if (!namesSelectItem(*item.expr)) {
                    substitute(item.expr, Place::Result);
                }
            }
        }
        // The block's FROM is now just the tree, which all substituted expressions refer to.
        FromItem treeRow;
        treeRow.table.name = {tree_};
        core_.from.push_back(std::move(treeRow));
        // Returned in WITH order, since the tree reads the source.
        return {sourceTable(), treeTable(std::move(queue))};
    }

  private:
    // Oracle joins the tables before it builds the tree: the WHERE conditions that join two
    // tables of a comma list go with the rows read; the others filter the tree.
    void moveJoinConditions() {
        // With one table or no WHERE, there is no join to move.
        if (source_core_.from.size() < 2 || !core_.where) {
            return;
        }
        std::vector<ExprPtr> conjuncts;
        splitConjuncts(std::move(core_.where), conjuncts);
        std::vector<ExprPtr> joins;
        std::vector<ExprPtr> filters;
        for (auto& c : conjuncts) {
            std::vector<std::string> tables;
            // A conjunct naming two qualifiers, such as E.DEPTNO = D.DEPTNO, joins. E.SAL > 100 or
            // an unqualified conjunct filters the tree.
            qualifiers(*c, tables);
            (tables.size() >= 2 ? joins : filters).push_back(std::move(c));
        }
        source_core_.where = joinConjuncts(std::move(joins));
        core_.where = joinConjuncts(std::move(filters));
    }

    // Whether CONNECT_BY_ISLEAF or CONNECT_BY_ISCYCLE is read.
    bool usesTests(const std::vector<OrderItem>* orderBy) const {
        const auto uses = [](const Expr* e) {
            return e && (mentions(*e, "CONNECT_BY_ISLEAF") || mentions(*e, "CONNECT_BY_ISCYCLE"));
        };
        // Both tests read the same copied condition, so one flag decides whether the copy is made.
        bool any = uses(core_.where.get()) || uses(core_.having.get());
        for (const auto& item : core_.items) {
            any = any || uses(item.expr.get());
        }
        for (const auto& g : core_.groupBy) {
            any = any || uses(g.get());
        }
        if (orderBy) {
            for (const auto& item : *orderBy) {
                any = any || uses(item.expr.get());
            }
        }
        return any;
    }

    // An unnamed item keeps Oracle's heading once its expression is rewritten.
    void nameAfterExpression(SelectItem& item) const {
        if (item.alias) {
            return;
        }
        // A column keeps its last name. Any other expression takes the printer's heading, quoted
        // so its case is kept.
        if (item.expr->kind == ExprKind::Column) {
            item.alias = item.expr->names.back();
        } else {
            item.alias = Name{printer_.heading(item), true};
        }
    }

    // An ORDER BY name that is a select item's alias.
    bool namesSelectItem(const Expr& e) const {
        // Only a one-part name can be an alias, and it is compared through sameName.
        if (e.kind != ExprKind::Column || e.names.size() != 1) {
            return false;
        }
        for (const SelectItem& item : core_.items) {
            if (item.alias && sameName(*item.alias, e.names.front())) {
                return true;
            }
        }
        return false;
    }

    // CASE WHEN test THEN 1 ELSE 0 END stores the START WITH result as a column, which the roots
    // member compares with 1.
    static ExprPtr condition(ExprPtr test) {
        auto e = make(ExprKind::Case);
        e->args.push_back(std::move(test));
        e->args.push_back(number("1"));
        e->args.push_back(number("0"));
        e->hasElse = true;
        return e;
    }

    void substituteOptional(ExprPtr& e) {
        if (e) {
            substitute(e, Place::Result);
        }
    }

    // The rows read compute `e` once; its column there.
    Name sourceColumn(ExprPtr e) {
        // A column's key is its parts in order, with quoted parts marked, so E.SAL read twice maps
        // to one source column. Any other expression gets a new column each time.
        std::string key;
        if (e->kind == ExprKind::Column) {
            for (const Name& n : e->names) {
                key += (n.quoted ? "\"" : "") + n.text + ".";
            }
            if (auto found = columns_.find(key); found != columns_.end()) {
                return found->second;
            }
        }
        // Names count the source's items: with KAVRO_START already item 1, the next column is
        // KAVRO_C2.
        const Name name{"KAVRO_C" + std::to_string(source_core_.items.size() + 1), true};
        addSourceItem(std::move(e), name);
        if (!key.empty()) {
            columns_.emplace(key, name);
        }
        return name;
    }

    void addSourceItem(ExprPtr e, const Name& name) {
        SelectItem item;
        item.expr = std::move(e);
        item.alias = name;
        source_core_.items.push_back(std::move(item));
    }

    // A value the tree carries from each row to its children: `root` for a root, `step` (read
    // from KAVRO_PRIOR) for the others.
    Name carried(ExprPtr root, ExprPtr step) {
        // Callers may replace the step afterwards through carriedStep_.back(), as CONNECT_BY_ROOT
        // and SYS_CONNECT_BY_PATH do, because their step reads this very name from the parent.
        const Name name{"KAVRO_V" + std::to_string(carriedRoot_.size() + 1), true};
        carriedRoot_.push_back(std::move(root));
        carriedStep_.push_back(std::move(step));
        carriedNames_.push_back(name);
        return name;
    }

    // The tree's level of the row a CONNECT BY condition or a result reads.
    ExprPtr level(Place place) const {
        // In the step, the row is one level below its parent KAVRO_PRIOR. In a child test, the
        // candidate is one level below the tree row.
        switch (place) {
            case Place::Result:
                return columnOf(tree_, kLevel);
            case Place::Step:
                return binary("+", columnOf(kPrior, kLevel), number("1"));
            case Place::ChildTest:
                return binary("+", columnOf(tree_, kLevel), number("1"));
        }
        return nullptr;
    }

    const Name& rowOf(Place place) const {
        switch (place) {
            case Place::Result:
                return tree_;
            case Place::Step:
                return kRow;
            case Place::ChildTest:
                return kChild;
        }
        return kRow;
    }

    void substitute(ExprPtr& e, Place place) {
        // A column with outerJoin set is left unchanged.
        if (e->kind == ExprKind::Column && !e->outerJoin) {
            if (isWord(*e, "LEVEL")) {
                e = level(place);
            } else if (isWord(*e, "CONNECT_BY_ISLEAF") || isWord(*e, "CONNECT_BY_ISCYCLE")) {
                // The tests exist only on finished tree rows, so inside CONNECT BY they raise the
                // pseudo-column error.
                if (place != Place::Result) {
                    throw ora::error(ora::Code::PseudoColumnNotAllowed);
                }
                e = isWord(*e, "CONNECT_BY_ISLEAF") ? leafTest() : loopTest();
            } else if (!isPseudoColumn(*e)) {
                // Any other column is computed in the source and read from the row that this place
                // means.
                e = columnOf(rowOf(place), sourceColumn(std::move(e)));
            }
            return;
        }
        // PRIOR is handled before recursing, because its whole argument is read from the parent.
        if (isOperator(*e, "PRIOR")) {
            prior(e, place);
            return;
        }
        if (isOperator(*e, "CONNECT_BY_ROOT") || isOperator(*e, "SYS_CONNECT_BY_PATH")) {
            if (place != Place::Result) {
                throw ora::error(ora::Code::PseudoColumnNotAllowed);
            }
            // CONNECT_BY_ROOT: a root carries its own value and each child copies its parent's, so
            // every row holds its root's value.
            const bool root = isOperator(*e, "CONNECT_BY_ROOT");
            const Name value = sourceColumn(std::move(e->args[0]));
            Name name;
            if (root) {
                name = carried(columnOf(kRow, value), nullptr);
                carriedStep_.back() = columnOf(kPrior, name);
            } else {
                // SYS_CONNECT_BY_PATH: a root computes ORA_CONNECT_BY_PATH(NULL, sep, value), and
                // each child extends its parent's carried path. The separator is copied for the
                // root and moved into the step.
                ExprPtr& separator = e->args[1];
                if (separator->kind != ExprKind::String && separator->kind != ExprKind::Null) {
                    throw unimplementedFeature(
                        "SYS_CONNECT_BY_PATH with a separator that is no literal");
                }
                std::vector<ExprPtr> rootArgs;
                rootArgs.push_back(make(ExprKind::Null));
                rootArgs.push_back(copy(*separator));
                rootArgs.push_back(columnOf(kRow, value));
                name = carried(call("ORA_CONNECT_BY_PATH", std::move(rootArgs)), nullptr);
                std::vector<ExprPtr> stepArgs;
                stepArgs.push_back(columnOf(kPrior, name));
                stepArgs.push_back(std::move(separator));
                stepArgs.push_back(columnOf(kRow, value));
                carriedStep_.back() = call("ORA_CONNECT_BY_PATH", std::move(stepArgs));
            }
            // In the result, the function becomes the carried tree column.
            e = columnOf(tree_, name);
            return;
        }
        // Other expressions are rewritten through their arguments, window partition and order, and
        // WITHIN GROUP order; subqueries are not entered.
        for (auto& arg : e->args) {
            substitute(arg, place);
        }
        if (e->window) {
            for (auto& p : e->window->partition) {
                substitute(p, place);
            }
            for (auto& o : e->window->order) {
                substitute(o.expr, place);
            }
        }
        if (e->withinGroup) {
            for (auto& o : e->withinGroup->order) {
                substitute(o.expr, place);
            }
        }
    }

    // PRIOR x: the parent's x. In CONNECT BY its values are also what finds a loop.
    void prior(ExprPtr& e, Place place) {
        // PRIOR PRIOR x is refused.
        if (isOperator(*e->args[0], "PRIOR")) {
            throw ora::error(ora::Code::PseudoColumnNotAllowed);
        }
        const Name value = sourceColumn(std::move(e->args[0]));
        switch (place) {
            case Place::Step:
                // Each distinct value read with PRIOR in the step is a loop value. For CONNECT BY
                // PRIOR EMPNO = MGR, a child whose EMPNO is already on its path closes a loop.
                if (std::find_if(loopValues_.begin(), loopValues_.end(), [&](const Name& n) {
                        return sameName(n, value);
                    }) == loopValues_.end()) {
                    loopValues_.push_back(value);
                }
                e = columnOf(kPrior, value);
                return;
            // In a child test, the tree row is the parent of the candidate KAVRO_CHILD.
            case Place::ChildTest:
                e = columnOf(tree_, value);
                return;
            // In a result, PRIOR x is carried: NULL for a root, and KAVRO_PRIOR.x for a child.
            case Place::Result:
                e = columnOf(tree_, carried(make(ExprKind::Null), columnOf(kPrior, value)));
                return;
        }
    }

    // ORA_TREE_HAS(path of `row`, the child's values): whether the child is an ancestor.
    ExprPtr onPath(const Name& pathRow, const Name& childRow) const {
        // The path comes first, then childRow's loop values in loopValues_ order, the order in
        // which pathStep stored them.
        std::vector<ExprPtr> args;
        args.push_back(columnOf(pathRow, kPath));
        for (const Name& v : loopValues_) {
            args.push_back(columnOf(childRow, v));
        }
        return call("ORA_TREE_HAS", std::move(args));
    }

    // EXISTS a child of the tree's row that the CONNECT BY condition takes, with `extra`.
    ExprPtr childExists(ExprPtr extra) const {
        // Correlated subquery: KAVRO_CHILD ranges over the source while the copied condition reads
        // the outer tree row. childTest_ is copied so every test built gets its own condition.
        assert(childTest_);
        SelectCore c;
        SelectItem one;
        one.expr = number("1");
        one.alias = Name{"ONE", true};
        c.items.push_back(std::move(one));
        FromItem from;
        from.table.name = {source_};
        from.table.alias = kChild;
        c.from.push_back(std::move(from));
        std::vector<ExprPtr> conjuncts;
        conjuncts.push_back(copy(*childTest_));
        if (extra) {
            conjuncts.push_back(std::move(extra));
        }
        c.where = joinConjuncts(std::move(conjuncts));
        auto e = make(ExprKind::Exists);
        e->subquery = std::make_unique<Select>();
        e->subquery->cores.push_back(std::move(c));
        return e;
    }

    static ExprPtr whenElse(ExprPtr test, const char* yes, const char* no) {
        auto e = make(ExprKind::Case);
        e->args.push_back(std::move(test));
        e->args.push_back(number(yes));
        e->args.push_back(number(no));
        e->hasElse = true;
        return e;
    }

    // CONNECT_BY_ISLEAF: 1 when no row is the tree row's child (a loop's row is none with
    // NOCYCLE).
    ExprPtr leafTest() {
        ExprPtr notAncestor;
        // With NOCYCLE, a candidate already on the path does not count as a child, so a row whose
        // only children close loops is still a leaf.
        if (noCycle_) {
            notAncestor = binary("=", onPathLater(), number("0"));
        }
        return whenElse(childExists(std::move(notAncestor)), "0", "1");
    }

    // CONNECT_BY_ISCYCLE: 1 when a child the condition takes is also an ancestor.
    ExprPtr loopTest() {
        // 1 when some child the condition accepts is already on the tree row's path.
        return whenElse(childExists(binary("=", onPathLater(), number("1"))), "1", "0");
    }

    // The loop's values are known once CONNECT BY is rewritten, which happens first.
    ExprPtr onPathLater() const {
        if (loopValues_.empty()) {
            // Returns the literal 0 rather than a path check.
            return number("0");  // without PRIOR no row is another's ancestor
        }
        return onPath(tree_, kChild);
    }

    CommonTable sourceTable() {
        CommonTable t;
        t.name = source_;
        t.notMaterialized = true;
        t.query = std::make_unique<Select>();
        // A source with no items gets the column KAVRO_C1 = 1, so its select list is never empty.
        if (source_core_.items.empty()) {
            addSourceItem(number("1"), Name{"KAVRO_C1", true});
        }
        t.query->cores.push_back(std::move(source_core_));
        return t;
    }

    // KAVRO_ROW.* gives each tree row every source column under its source name.
    SelectItem rowStar() const {
        SelectItem all;
        all.star = true;
        all.starQualifier = {kRow};
        return all;
    }

    static SelectItem named(ExprPtr e, const Name& name) {
        SelectItem item;
        item.expr = std::move(e);
        item.alias = name;
        return item;
    }

    // The ancestors' path of a root (no parent) or of a child of KAVRO_PRIOR.
    ExprPtr pathStep(bool child) const {
        // A root starts from a NULL path; a child extends its parent's path with its own loop
        // values.
        std::vector<ExprPtr> args;
        args.push_back(child ? columnOf(kPrior, kPath) : make(ExprKind::Null));
        for (const Name& v : loopValues_) {
            args.push_back(columnOf(kRow, v));
        }
        return call("ORA_TREE_STEP", std::move(args));
    }

    // Roots read the source as KAVRO_ROW at level 1. Children join the tree as KAVRO_PRIOR with
    // the source as KAVRO_ROW on the CONNECT BY condition. Both members add star, level, path and
    // carried columns in the same order, so the UNION ALL columns line up.
    CommonTable treeTable(std::vector<OrderItem> queue) {
        SelectCore roots;
        roots.items.push_back(rowStar());
        roots.items.push_back(named(number("1"), kLevel));
        SelectCore children;
        children.items.push_back(rowStar());
        children.items.push_back(named(binary("+", columnOf(kPrior, kLevel), number("1")), kLevel));
        // A path exists only when there are loop values, which is also when onPathLater reads one.
        if (!loopValues_.empty()) {
            roots.items.push_back(named(pathStep(false), kPath));
            children.items.push_back(named(pathStep(true), kPath));
        }
        for (std::size_t i = 0; i < carriedNames_.size(); ++i) {
            roots.items.push_back(named(std::move(carriedRoot_[i]), carriedNames_[i]));
            children.items.push_back(named(std::move(carriedStep_[i]), carriedNames_[i]));
        }
        FromItem rootRows;
        rootRows.table.name = {source_};
        rootRows.table.alias = kRow;
        roots.from.push_back(std::move(rootRows));
        if (startColumn_) {
            roots.where = binary("=", columnOf(kRow, kStart), number("1"));
        }
        FromItem parents;
        parents.table.name = {tree_};
        parents.table.alias = kPrior;
        FromItem childRows;
        childRows.table.name = {source_};
        childRows.table.alias = kRow;
        children.from.push_back(std::move(parents));
        children.from.push_back(std::move(childRows));
        std::vector<ExprPtr> conjuncts;
        conjuncts.push_back(std::move(connectBy_));
        // With NOCYCLE, a row already on its parent's path is not joined as a child.
        if (noCycle_ && !loopValues_.empty()) {
            conjuncts.push_back(binary("=", onPath(kPrior, kRow), number("0")));
        }
        children.where = joinConjuncts(std::move(conjuncts));
        CommonTable t;
        t.name = tree_;
        t.query = std::make_unique<Select>();
        t.query->cores.push_back(std::move(roots));
        t.query->cores.push_back(std::move(children));
        t.query->operators.push_back("UNION ALL");
        t.query->orderBy = std::move(queue);
        return t;
    }

    // The block being rewritten; it is changed in place.
    SelectCore& core_;
    SelectCore source_core_;
    Name source_;
    Name tree_;
    const Printer& printer_;
    bool noCycle_ = false;
    bool startColumn_ = false;
    ExprPtr connectBy_;
    ExprPtr childTest_;
    // Source column by column key, so a column repeated across places is computed once.
    std::map<std::string, Name> columns_;
    std::vector<Name> loopValues_;
    // Parallel vectors, one entry per carried value: root expression, step expression, name.
    std::vector<ExprPtr> carriedRoot_;
    std::vector<ExprPtr> carriedStep_;
    std::vector<Name> carriedNames_;
};

// Numbers the hierarchical blocks across the whole statement, nested ones included, through
// count_.
class Rewriter {
  public:
    explicit Rewriter(const std::vector<Token>& tokens) : printer_(tokens) {}

    // Nested queries are rewritten first, then this statement's blocks, so every block's
    // subqueries are already rewritten before its own hierarchy.
    void select(Select& s) {
        for (auto& table : s.with) {
            select(*table.query);
        }
        for (auto& c : s.cores) {
            core(c);
        }
        for (auto& item : s.orderBy) {
            expr(*item.expr);
        }
        for (std::size_t i = 0; i < s.cores.size(); ++i) {
            if (s.cores[i].hierarchy) {
                tree(s, i);
            }
        }
    }

  private:
    // Visits FROM and join subqueries, items, WHERE and HAVING; GROUP BY is not visited.
    void core(SelectCore& c) {
        for (auto& item : c.from) {
            if (item.table.subquery) {
                select(*item.table.subquery);
            }
            for (auto& join : item.joins) {
                if (join.table.subquery) {
                    select(*join.table.subquery);
                }
            }
        }
        for (auto& item : c.items) {
            if (item.expr) {
                expr(*item.expr);
            }
        }
        if (c.where) {
            expr(*c.where);
        }
        if (c.having) {
            expr(*c.having);
        }
    }

    void expr(Expr& e) {
        for (auto& arg : e.args) {
            expr(*arg);
        }
        if (e.subquery) {
            select(*e.subquery);
        }
    }

    void tree(Select& s, std::size_t i) {
        // ORDER BY is passed only for a lone block, where it can read that block's items; in a
        // compound query it belongs to the compound.
        const bool single = s.cores.size() == 1;
        TreeBlock block(s.cores[i], ++count_, printer_);
        auto [source, treeTable] = block.rewrite(single ? &s.orderBy : nullptr);
        if (single) {
            s.with.push_back(std::move(source));
            s.with.push_back(std::move(treeTable));
            return;
        }
        // A member of a compound query reads its own WITH tables.
        auto inner = std::make_unique<Select>();
        inner->with.push_back(std::move(source));
        inner->with.push_back(std::move(treeTable));
        inner->cores.push_back(std::move(s.cores[i]));
        s.cores[i] = build::selectAllFrom(std::move(inner));
    }

    Printer printer_;
    int count_ = 0;
};

}  // namespace

// Rewrites every hierarchical block of `select` in place; the tokens serve the printer that makes
// headings.
void rewriteHierarchies(Select& select, const std::vector<Token>& tokens) {
    Rewriter(tokens).select(select);
}

}  // namespace kavro::engine::dialect
