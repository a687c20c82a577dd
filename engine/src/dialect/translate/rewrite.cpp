#include "rewrite.h"

#include <algorithm>
#include <type_traits>

#include "dialect/values/builtins.h"
#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "names_text.h"
#include "outer_join.h"
#include "routine_call.h"
#include "rownum.h"
#include "scope.h"
#include "semantic_checks.h"
#include "sequence_sql.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

class Rewriter {
  public:
    // `typedAfter`: the typer reads the tree next (it raises the grouping errors left to it).
    Rewriter(const NameLookup& names, bool typedAfter) : names_(names), typedAfter_(typedAfter) {}

    void select(Select& s, const Scope* outer) {
        for (auto& table : s.with) {
            select(*table.query, outer);
        }
        std::optional<Scope> firstScope;
        for (auto& c : s.cores) {
            Scope scope = core(c, outer, s.cores.size() == 1 ? &s.orderBy : nullptr);
            if (!firstScope) {
                firstScope.emplace(std::move(scope));
            }
        }
        for (auto& item : s.orderBy) {
            expr(item.expr, &*firstScope);
        }
        checkDistinctOrder(s);
    }

    void dml(Dml& statement) {
        std::visit([this](auto& s) { target(s); }, statement);
    }

    void expr(ExprPtr& e, const Scope* scope) {
        switch (e->kind) {
            case ExprKind::Column:
                if (!rewriteSequenceReference(*e)) {
                    column(*e, scope);
                }
                return;
            case ExprKind::Function:
                function(*e, scope);
                break;
            // Nothing to settle in these themselves; their parts are walked below.
            case ExprKind::Number:
            case ExprKind::String:
            case ExprKind::Null:
            case ExprKind::Param:
            case ExprKind::SysDate:
            case ExprKind::User:
            case ExprKind::Unary:
            case ExprKind::Binary:
            case ExprKind::And:
            case ExprKind::Or:
            case ExprKind::Not:
            case ExprKind::Concat:
            case ExprKind::Routine:
            case ExprKind::Case:
            case ExprKind::In:
            case ExprKind::Between:
            case ExprKind::Like:
            case ExprKind::IsNull:
            case ExprKind::Exists:
            case ExprKind::Subquery:
            case ExprKind::Tuple:
            case ExprKind::Cast:
                break;
        }
        for (auto& arg : e->args) {
            expr(arg, scope);
        }
        if (e->subquery) {
            select(*e->subquery, scope);
        }
        if (e->window) {
            for (auto& p : e->window->partition) {
                expr(p, scope);
            }
            for (auto& o : e->window->order) {
                expr(o.expr, scope);
            }
        }
        if (e->keep) {
            for (auto& o : e->keep->order) {
                expr(o.expr, scope);
            }
        }
    }

  private:
    Scope core(SelectCore& c, const Scope* outer, const std::vector<OrderItem>* orderBy) {
        Scope scope(outer);
        for (auto& item : c.from) {
            tableRef(item.table, outer, scope);
            for (auto& join : item.joins) {
                tableRef(join.table, outer, scope);
            }
        }
        for (auto& item : c.items) {
            if (item.expr) {
                expr(item.expr, &scope);
            }
        }
        for (auto& item : c.from) {
            for (auto& join : item.joins) {
                if (join.on) {
                    expr(join.on, &scope);
                }
            }
        }
        if (c.where) {
            expr(c.where, &scope);
        }
        if (c.hierarchy) {
            for (ExprPtr* e : {&c.hierarchy->startWith, &c.hierarchy->connectBy}) {
                if (*e) {
                    expr(*e, &scope);
                }
            }
            for (auto& o : c.hierarchy->siblingsOrder) {
                expr(o.expr, &scope);
            }
        }
        for (auto& g : c.groupBy) {
            expr(g, &scope);
        }
        if (c.having) {
            expr(c.having, &scope);
        }
        checkGroups(c, orderBy);
        checkViewColumns(c, orderBy);
        checkOrderNames(c, orderBy);
        rewriteRownum(c);
        rewriteOuterJoins(c, names_.tableColumns);
        return scope;
    }

    // A select-list alias in GROUP BY or HAVING names nothing there, which Oracle says
    // (ORA-00904) before it looks at the groups; only the typer knows whether the name is a
    // column after all, so it raises the grouping error then.
    void checkGroups(SelectCore& c, const std::vector<OrderItem>* orderBy) const {
        try {
            checkGrouping(c, orderBy);
        } catch (const Error&) {
            if (!typedAfter_ || !namesSelectAlias(c)) {
                throw;
            }
            c.ungrouped = true;
        }
    }

    void tableRef(TableRef& ref, const Scope* outer, Scope& scope) {
        if (ref.subquery) {
            select(*ref.subquery, outer);
        }
        scope.add(scopeEntry(ref));
    }

    template <typename Statement>
    void target(Statement& s) {
        Scope scope;
        TableRef ref;
        ref.name = s.target.name;
        ref.alias = s.target.alias;
        scope.add(scopeEntry(ref));
        if constexpr (std::is_same_v<Statement, Insert>) {
            for (auto& v : s.values) {
                expr(v, nullptr);  // VALUES cannot read the target's columns
            }
            if (s.query) {
                select(*s.query, nullptr);
            }
        } else {
            if constexpr (std::is_same_v<Statement, Update>) {
                for (auto& a : s.assignments) {
                    expr(a.value, &scope);
                }
            }
            if (s.where) {
                expr(s.where, &scope);
                if (mentionsRownum(*s.where)) {
                    throw ora::detailed(ora::Code::InvalidStatement,
                                        "ROWNUM in UPDATE or DELETE is not supported");
                }
            }
        }
    }

    // table.column, schema.table.column, or a stored routine called without arguments.
    void column(Expr& e, const Scope* scope) {
        if (e.names.size() < 2 || e.outerJoin) {
            return;
        }
        const std::vector<Name> qualifier(e.names.begin(), e.names.end() - 1);
        if (scope && scope->resolves(qualifier)) {
            return;
        }
        if (isRoutine(e.names)) {
            e.kind = ExprKind::Routine;
            settleRoutineCall(e, names_);
        }
    }

    // A call is one of Oracle's built-ins or a stored routine. SQLite's own functions that
    // Oracle lacks (IFNULL, TYPEOF, PRINTF, ...) are unknown names, as they are to Oracle.
    void function(Expr& e, const Scope*) {
        if (e.names.size() < 2 && findBuiltin(e.names.front().text)) {
            if (!e.argumentNames.empty()) {
                throw ora::detailed(ora::Code::MissingRightParenthesis,
                                    "arguments by name (p => v) are taken by stored routines only");
            }
            return;
        }
        if (!isRoutine(e.names) || e.window || e.distinct || e.starArgument || e.withinGroup) {
            throw ora::about(ora::Code::InvalidIdentifier, quotedName(e.names));
        }
        e.kind = ExprKind::Routine;
        resolveNamedArguments(e, names_, ora::Code::PlsqlCall);
        settleRoutineCall(e, names_);
    }

    bool isRoutine(const std::vector<Name>& names) const {
        return names_.isRoutine && names_.isRoutine(joinedName(names));
    }

    const NameLookup& names_;
    bool typedAfter_;
};

}  // namespace

void resolveNamedArguments(Expr& call, const NameLookup& names, ora::Code code) {
    if (call.argumentNames.empty()) {
        return;
    }
    const std::string routine = joinedName(call.names);
    const auto wrongArguments = [&routine, code]() {
        return ora::error(code, {"PLS-00306: wrong number or types of arguments in call to '" +
                                 routine.substr(routine.rfind('.') + 1) + "'"});
    };
    const auto parameters =
        names.routineParameters ? names.routineParameters(routine) : std::nullopt;
    if (!parameters || call.args.size() > parameters->size()) {
        throw wrongArguments();
    }
    std::vector<ExprPtr> ordered(parameters->size());
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        std::size_t place = i;  // positional arguments come first
        if (!call.argumentNames[i].empty()) {
            const auto found =
                std::find(parameters->begin(), parameters->end(), call.argumentNames[i]);
            if (found == parameters->end()) {
                throw wrongArguments();
            }
            place = static_cast<std::size_t>(found - parameters->begin());
        }
        if (ordered[place]) {
            throw ora::error(code, {"PLS-00703: multiple instances of named argument in list"});
        }
        ordered[place] = std::move(call.args[i]);
    }
    for (const auto& argument : ordered) {
        if (!argument) {  // the catalogue's routines have no defaults
            throw wrongArguments();
        }
    }
    call.args = std::move(ordered);
    call.argumentNames.clear();
}

void rewriteQuery(Select& select, const NameLookup& names) {
    Rewriter(names, true).select(select, nullptr);
}

void rewriteDml(Dml& dml, const NameLookup& names) {
    Rewriter(names, true).dml(dml);
}

void rewriteExpression(ExprPtr& expr, const NameLookup& names) {
    Rewriter(names, false).expr(expr, nullptr);
}

}  // namespace kavro::engine::dialect
