// Recursive-descent parser of Oracle's SQL over a range of tokens. It builds the tree of ast.h and
// numbers :params in the shared ParamTable; whatever it does not know is an ORA error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ast.h"
#include "dialect/values/ora_codes.h"
#include "param_table.h"
#include "tokenizer.h"

namespace kavro::engine::dialect {

class Parser {
  public:
    // Parses tokens[begin, end).
    Parser(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
           ParamTable& params);

    ast::SelectPtr query();  // [WITH ...] SELECT ... [UNION ...] [ORDER BY ...]
    ast::Dml dml();          // INSERT / UPDATE / DELETE
    ast::ExprPtr expression();
    // An expression that must be a condition (WHERE, HAVING, ON, WHEN): ORA-00920 for a bare
    // value such as WHERE 1.
    ast::ExprPtr condition();
    // A value without conditions (+ - * / || and what they combine), as a column's DEFAULT is.
    ast::ExprPtr valueExpression();

    // ORA-00933 unless every token was used.
    void expectEnd() const;

    bool atEnd() const { return pos_ >= end_; }
    std::size_t position() const { return pos_; }

  private:
    class Depth;

    const Token* peek(std::size_t ahead = 0) const;
    bool peekWord(std::string_view upper, std::size_t ahead = 0) const;
    bool peekSymbol(std::string_view symbol, std::size_t ahead = 0) const;
    bool acceptWord(std::string_view upper);
    bool acceptSymbol(std::string_view symbol);
    void expectWord(std::string_view upper, ora::Code code);
    void expectSymbol(std::string_view symbol, ora::Code code);
    void expectClosing();
    // ORA-03001 when the tokens about the position start a construct not built yet.
    void refuseUnbuiltHere() const;
    bool peekName(std::size_t ahead = 0) const;
    ast::Name name(ora::Code code);
    std::vector<ast::Name> dottedName(std::size_t maxParts, ora::Code code);
    std::optional<ast::Name> optionalAlias();

    ast::SelectCore core();
    ast::SelectCore wrappedQueryCore();
    std::vector<ast::CommonTable> withClause();
    ast::SelectItem selectItem();
    bool startsStarItem() const;
    ast::FromItem fromItem();
    ast::TableRef tableRef();
    // [schema.]table of a FROM item or a DML target.
    std::vector<ast::Name> tableName();
    ast::Join join();
    std::vector<ast::OrderItem> orderItems();
    // START WITH / CONNECT BY in either order, and PRIOR / CONNECT_BY_ROOT (parser_tree.cpp).
    std::unique_ptr<ast::Hierarchy> hierarchy();
    ast::ExprPtr hierarchyOperator();
    // ORDER [SIBLINGS] BY ... [OFFSET ...] [FETCH ...] after the query blocks.
    void orderAndPaging(ast::Select& select);
    std::unique_ptr<ast::Paging> paging();
    // GROUP BY's list with ROLLUP, CUBE, GROUPING SETS and (), and the block as one block per
    // grouping set (parser_grouping.cpp).
    std::vector<ast::ExprPtr> groupByItems();
    ast::ExprPtr groupingElement(bool setsAllowed);
    ast::SelectCore expandGroupingSets(ast::SelectCore first, std::size_t start);
    std::vector<ast::ExprPtr> expressionList();

    ast::ExprPtr orExpr();
    ast::ExprPtr andExpr();
    ast::ExprPtr notExpr();
    ast::ExprPtr predicate();
    ast::ExprPtr additive();
    ast::ExprPtr multiplicative();
    ast::ExprPtr unary();
    ast::ExprPtr primary();
    ast::ExprPtr wordPrimary();
    ast::ExprPtr parenthesized();
    ast::ExprPtr caseExpr();
    ast::ExprPtr castExpr();
    // EXTRACT(...), TIMESTAMP '...', INTERVAL '...' unit, SYSTIMESTAMP; nullptr for another word.
    ast::ExprPtr datetimePrimary();
    ast::ExprPtr extractExpr();
    // left op ANY | SOME | ALL (list or subquery), with Oracle's Null rules; `left` was read from
    // tokens [leftStart, leftEnd), read again for each comparison that needs its own copy.
    ast::ExprPtr quantifiedComparison(const std::string& op, ast::ExprPtr left,
                                      std::size_t leftStart, std::size_t leftEnd);
    // RATIO_TO_REPORT(x) OVER (...) as x / SUM(x) OVER (...); its argument was read from tokens
    // [argumentsStart, windowStart) and is read again for the sum.
    ast::ExprPtr ratioToReport(ast::ExprPtr call, std::size_t argumentsStart,
                               std::size_t windowStart);
    // left + right or left - right, as date arithmetic where one side is an interval.
    ast::ExprPtr additiveTerm(const std::string& op, ast::ExprPtr left, ast::ExprPtr right);
    ast::ExprPtr nameExpr();
    void functionArguments(ast::Expr& call);
    void trimArguments(ast::Expr& call);
    // KEEP (DENSE_RANK FIRST | LAST ORDER BY ...) after a group function (parser_grouping.cpp).
    void keepClause(ast::Expr& call);
    std::unique_ptr<ast::Window> window();
    std::string frameClause();

    ast::Insert insert();
    ast::Update update();
    ast::Delete deleteStatement();
    ast::Target target();

    const std::vector<Token>& tokens_;
    std::size_t pos_;
    std::size_t end_;
    ParamTable& params_;
    int depth_ = 0;
    bool regrouping_ = false;  // parsing a block again for one of its grouping sets
};

}  // namespace kavro::engine::dialect
