// Writes the rewritten tree as SQLite SQL: names upper-cased and quoted, :params as ?N, Oracle's
// built-ins as the functions registerOracleFunctions provides, headings of unnamed expressions
// as explicit aliases. For PostgreSQL (printer_pg.cpp) the same, with :params as $N, operators
// and built-ins in the server's words and our support schema's functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ast.h"
#include "kavro/engine.h"
#include "target.h"
#include "tokenizer.h"

namespace kavro::engine::dialect {

class Printer {
  public:
    // `tokens` are those the tree was parsed from (headings are cut from them).
    explicit Printer(const std::vector<Token>& tokens, Target target = Target::Sqlite)
        : tokens_(tokens), target_(target) {}

    std::string query(const ast::Select& select) const;
    std::string dml(const ast::Dml& statement) const;
    std::string expr(const ast::Expr& e) const;
    // Oracle's heading of an unnamed select item: its text upper-cased, blanks left out.
    std::string heading(const ast::SelectItem& item) const;

  private:
    std::string wrapped(const ast::Expr& e) const;
    std::string list(const std::vector<ast::ExprPtr>& items) const;
    std::string groupByList(const std::vector<ast::ExprPtr>& items) const;
    std::string core(const ast::SelectCore& core) const;
    std::string selectItem(const ast::SelectItem& item) const;
    std::string tableRef(const ast::TableRef& ref) const;
    // A table's name; on the server the session's own tables (TEMP) are in the support schema.
    std::string tableName(const std::vector<ast::Name>& name) const;
    std::string orderItems(const std::vector<ast::OrderItem>& items) const;
    std::string window(const ast::Window& w) const;
    std::string binary(const ast::Expr& e) const;
    std::string inList(const ast::Expr& e) const;
    std::string function(const ast::Expr& e) const;
    // The forms of LISTAGG both databases print (WITHIN GROUP, no DISTINCT or OVER, one or two
    // arguments); anything else raises.
    static void checkListagg(const ast::Expr& e);
    std::string listagg(const ast::Expr& e) const;
    // MAX(x) KEEP (DENSE_RANK FIRST ORDER BY ...) as ORA_KEEP (printer_keep.cpp).
    std::string keepCall(const ast::Expr& e) const;
    std::string scalarSubquery(const ast::Select& s) const;
    std::string limitedOrderItems(const ast::SelectCore& c,
                                  const std::vector<ast::OrderItem>& items) const;
    std::string caseExpr(const ast::Expr& e) const;
    // OFFSET / FETCH (printer_paging.cpp): as LIMIT and OFFSET, or by numbering the rows where
    // the count is a percentage or takes the ties of the last row.
    static bool pagedByRank(const ast::Select& select);
    std::string page(const ast::Select& select, std::string sorted) const;
    std::string rankedPage(const ast::Select& select, const std::string& unsorted) const;
    std::string outputName(const ast::SelectItem& item) const;
    std::string target(const ast::Target& t) const;
    std::string insert(const ast::Insert& s) const;
    std::string update(const ast::Update& s) const;
    std::string deleteStatement(const ast::Delete& s) const;

    // PostgreSQL's text (printer_pg.cpp).
    bool server() const { return target_ == Target::Postgres; }
    std::string pgParam(const ast::Expr& e) const;
    std::string pgArithmetic(const ast::Expr& e) const;
    std::string pgNumber(const ast::Expr& e) const;
    std::string pgText(const ast::Expr& e) const;
    std::string pgConcat(const std::vector<ast::ExprPtr>& args) const;
    std::string pgFunction(const ast::Expr& e) const;
    // A stored routine called in SQL: "SCHEMA"."[PKG.]NAME"(arguments in its parameters' kinds).
    std::string pgRoutine(const ast::Expr& e) const;
    std::string pgArgument(const ast::Expr& arg, std::string_view parameters, std::size_t i) const;
    std::string pgPrinted(const ast::Expr& e, const std::string& name) const;
    std::string pgRound(const ast::Expr& e, const char* name) const;
    std::string pgListagg(const ast::Expr& e) const;
    std::string pgPage(const ast::Select& select, std::string sorted) const;
    std::string pgRowLimit(const ast::Expr& limit) const;
    static std::string pgSingleRow();

    const std::vector<Token>& tokens_;
    Target target_;
    mutable int views_ = 0;  // inline views named so far (the server wants a name for each)
};

// An ORDER BY item's direction as a literal the group functions' bodies read ('DESC NULLS LAST').
std::string orderLiteral(const ast::OrderItem& item);
// ORDER BY's direction with Oracle's place for Nulls (" DESC NULLS FIRST").
std::string directionAndNulls(const ast::OrderItem& item);

// Quoted SQL name and literal.
std::string quoteName(const std::string& name);
std::string quoteLiteral(const std::string& text);

}  // namespace kavro::engine::dialect
