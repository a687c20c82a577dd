#include "parser.h"

#include "dialect/values/date_format.h"
#include "dialect/values/ora_codes.h"
#include "kavro/civil_date.h"
#include "kavro/engine.h"
#include "keywords.h"
#include "sqlite_names.h"
#include "type_rules.h"
#include "unbuilt.h"

namespace kavro::engine::dialect {

using namespace ast;

namespace {

// Nesting and chain limits keep hostile input from exhausting the stack of the recursive passes.
constexpr int kMaxDepth = 100;
constexpr int kMaxChain = 1000;

ExprPtr make(ExprKind kind) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    return e;
}

ExprPtr makeBinary(std::string op, ExprPtr left, ExprPtr right) {
    auto e = make(ExprKind::Binary);
    e->text = std::move(op);
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
}

Error missingExpression() {
    return ora::error(ora::Code::MissingExpression);
}

// Reserved words that still name a pseudo-column.
bool isPseudoColumn(std::string_view upper) {
    return upper == "ROWID" || upper == "ROWNUM" || upper == "LEVEL" || upper == "UID";
}

bool isComparison(const Token& t) {
    if (t.kind != TokenKind::Symbol) {
        return false;
    }
    static constexpr std::string_view ops[] = {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="};
    for (std::string_view op : ops) {
        if (t.text == op) {
            return true;
        }
    }
    return false;
}

bool isDigits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !s.empty();
}

// DATE 'YYYY-MM-DD' in the stored form of a date.
std::string dateLiteral(const std::string& text) {
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        isDigits(text.substr(0, 4)) && isDigits(text.substr(5, 2)) &&
                        isDigits(text.substr(8, 2));
    if (!shaped) {
        throw ora::error(ora::Code::LiteralDoesNotMatchFormat);
    }
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    if (month < 1 || month > 12) {
        throw ora::error(ora::Code::InvalidMonth);
    }
    const int year = std::stoi(text.substr(0, 4));
    if (year < 1) {
        throw yearOutOfRange();
    }
    if (!civil::isValidDate(year, month, day)) {
        throw ora::error(ora::Code::InvalidDayOfMonth);
    }
    return text + " 00:00:00";
}

// Built-ins Oracle's grammar has as conditions, not values: REGEXP_LIKE(s, pattern).
bool isConditionFunction(const Expr& e) {
    return e.names.size() == 1 && !e.names.front().quoted && e.names.front().text == "REGEXP_LIKE";
}

// Oracle takes a condition where it wants one and never a value's truth: WHERE 1 or
// WHERE x AND 2 is ORA-00920.
void requireCondition(const Expr& e) {
    switch (e.kind) {
        case ExprKind::And:
        case ExprKind::Or:
        case ExprKind::Not:
            for (const auto& arg : e.args) {
                requireCondition(*arg);
            }
            return;
        case ExprKind::Binary:
            if (dialect::isComparison(e.text)) {
                return;
            }
            break;
        case ExprKind::In:
        case ExprKind::Between:
        case ExprKind::Like:
        case ExprKind::IsNull:
        case ExprKind::Exists:
            return;
        case ExprKind::Function:
            if (isConditionFunction(e)) {
                return;
            }
            break;
        default:
            break;
    }
    throw ora::error(ora::Code::InvalidRelationalOperator);
}

// Oracle's type names that CAST takes.
bool isCastType(std::string_view upper) {
    static constexpr std::string_view kTypes[] = {
        "VARCHAR2", "VARCHAR",       "CHAR",         "NVARCHAR2", "NCHAR", "CLOB",
        "NUMBER",   "DECIMAL",       "NUMERIC",      "INTEGER",   "INT",   "SMALLINT",
        "FLOAT",    "BINARY_DOUBLE", "BINARY_FLOAT", "DATE"};
    for (std::string_view type : kTypes) {
        if (type == upper) {
            return true;
        }
    }
    return false;
}

}  // namespace

class Parser::Depth {
  public:
    explicit Depth(Parser& parser) : parser_(parser) {
        if (parser_.depth_ >= kMaxDepth) {
            throw ora::detailed(ora::Code::InvalidStatement, "nested too deeply");
        }
        ++parser_.depth_;
    }
    ~Depth() { --parser_.depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

  private:
    Parser& parser_;
};

Parser::Parser(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
               ParamTable& params)
    : tokens_(tokens), pos_(begin), end_(end), params_(params) {}

// ---- token helpers --------------------------------------------------------------------------

const Token* Parser::peek(std::size_t ahead) const {
    return pos_ + ahead < end_ ? &tokens_[pos_ + ahead] : nullptr;
}

bool Parser::peekWord(std::string_view upper, std::size_t ahead) const {
    const Token* t = peek(ahead);
    return t && t->isWord(upper);
}

bool Parser::peekSymbol(std::string_view symbol, std::size_t ahead) const {
    const Token* t = peek(ahead);
    return t && t->isSymbol(symbol);
}

bool Parser::acceptWord(std::string_view upper) {
    if (peekWord(upper)) {
        ++pos_;
        return true;
    }
    return false;
}

bool Parser::acceptSymbol(std::string_view symbol) {
    if (peekSymbol(symbol)) {
        ++pos_;
        return true;
    }
    return false;
}

void Parser::expectWord(std::string_view upper, ora::Code code) {
    if (!acceptWord(upper)) {
        throw ora::error(code);
    }
}

void Parser::expectSymbol(std::string_view symbol, ora::Code code) {
    if (!acceptSymbol(symbol)) {
        throw ora::error(code);
    }
}

void Parser::expectClosing() {
    if (!peekSymbol(")")) {
        refuseUnbuiltHere();
    }
    expectSymbol(")", ora::Code::MissingRightParenthesis);
}

void Parser::expectEnd() const {
    if (!atEnd()) {
        refuseUnbuiltHere();
        throw ora::error(ora::Code::NotProperlyEnded);
    }
}

// Where a clause cannot go on: an unbuilt construct here, or just read as an alias (PIVOT).
void Parser::refuseUnbuiltHere() const {
    if (pos_ > 0 && tokens_[pos_ - 1].kind == TokenKind::Word) {
        refuseUnbuiltAt(tokens_, pos_ - 1, end_);
    }
    refuseUnbuiltAt(tokens_, pos_, end_);
}

bool Parser::peekName(std::size_t ahead) const {
    const Token* t = peek(ahead);
    if (!t) {
        return false;
    }
    if (t->kind == TokenKind::QuotedName) {
        return true;
    }
    return t->kind == TokenKind::Word && (!isReservedWord(t->upper) || isPseudoColumn(t->upper));
}

Name Parser::name(ora::Code code) {
    if (!peekName()) {
        throw ora::error(code);
    }
    const Token& t = tokens_[pos_++];
    if (t.kind == TokenKind::QuotedName) {
        return Name{t.text, true};
    }
    return Name{t.upper, false};
}

std::vector<Name> Parser::dottedName(std::size_t maxParts, ora::Code code) {
    std::vector<Name> parts;
    parts.push_back(name(code));
    while (peekSymbol(".") && peekName(1)) {
        if (parts.size() == maxParts) {
            throw ora::error(code);
        }
        ++pos_;
        parts.push_back(name(code));
    }
    return parts;
}

std::optional<Name> Parser::optionalAlias() {
    if (acceptWord("AS")) {
        return name(ora::Code::FromNotFound);
    }
    const Token* t = peek();
    if (t && t->kind == TokenKind::QuotedName) {
        ++pos_;
        return Name{t->text, true};
    }
    if (t && t->kind == TokenKind::Word && canBeAlias(t->upper)) {
        ++pos_;
        return Name{t->upper, false};
    }
    return std::nullopt;
}

// ---- queries --------------------------------------------------------------------------------

SelectPtr Parser::query() {
    Depth depth(*this);
    auto select = std::make_unique<Select>();
    if (peekWord("WITH")) {
        select->with = withClause();
    }
    select->cores.push_back(peekSymbol("(") ? wrappedQueryCore() : core());
    for (;;) {
        std::string op;
        if (acceptWord("UNION")) {
            op = acceptWord("ALL") ? "UNION ALL" : "UNION";
        } else if (acceptWord("INTERSECT")) {
            op = "INTERSECT";
        } else if (acceptWord("MINUS") || acceptWord("EXCEPT")) {
            op = "EXCEPT";
        } else {
            break;
        }
        select->operators.push_back(op);
        select->cores.push_back(peekSymbol("(") ? wrappedQueryCore() : core());
    }
    orderAndPaging(*select);
    return select;
}

// A parenthesized member of a compound query: SQLite takes it as SELECT * FROM (...).
SelectCore Parser::wrappedQueryCore() {
    expectSymbol("(", ora::Code::MissingSelect);
    SelectCore wrapper;
    SelectItem all;
    all.star = true;
    wrapper.items.push_back(std::move(all));
    FromItem from;
    from.table.subquery = query();
    expectClosing();
    wrapper.from.push_back(std::move(from));
    return wrapper;
}

std::vector<CommonTable> Parser::withClause() {
    expectWord("WITH", ora::Code::MissingSelect);
    std::vector<CommonTable> tables;
    do {
        CommonTable table;
        table.name = name(ora::Code::InvalidTableName);
        params_.addWithTable(table.name.text);
        if (acceptSymbol("(")) {
            do {
                table.columns.push_back(name(ora::Code::InvalidIdentifier));
            } while (acceptSymbol(","));
            expectClosing();
        }
        expectWord("AS", ora::Code::MissingKeyword);
        expectSymbol("(", ora::Code::MissingLeftParenthesis);
        table.query = query();
        expectClosing();
        tables.push_back(std::move(table));
        // SQLite's work to resolve a chain of WITH tables grows with its square.
        if (tables.size() > kMaxChain) {
            throw ora::detailed(ora::Code::InvalidStatement, "WITH clause too long");
        }
    } while (acceptSymbol(","));
    return tables;
}

SelectCore Parser::core() {
    const std::size_t start = pos_;
    expectWord("SELECT", ora::Code::MissingSelect);
    SelectCore core;
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) {
        core.distinct = true;
    } else {
        acceptWord("ALL");
    }
    do {
        core.items.push_back(selectItem());
    } while (acceptSymbol(","));
    expectWord("FROM", ora::Code::FromNotFound);
    do {
        core.from.push_back(fromItem());
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) {
        core.where = condition();
    }
    if (peekWord("START") || peekWord("CONNECT")) {
        core.hierarchy = hierarchy();
    }
    if (acceptWord("GROUP")) {
        expectWord("BY", ora::Code::MissingBy);
        core.groupBy = groupByItems();
    }
    if (acceptWord("HAVING")) {
        core.having = condition();
    }
    return expandGroupingSets(std::move(core), start);
}

bool Parser::startsStarItem() const {
    std::size_t k = 0;
    while (peekName(k) && peekSymbol(".", k + 1)) {
        k += 2;
    }
    return k > 0 && peekSymbol("*", k);
}

SelectItem Parser::selectItem() {
    SelectItem item;
    if (acceptSymbol("*")) {
        item.star = true;
        return item;
    }
    if (startsStarItem()) {
        item.star = true;
        while (!peekSymbol("*")) {
            item.starQualifier.push_back(name(ora::Code::InvalidIdentifier));
            ++pos_;  // the '.'
        }
        ++pos_;  // the '*'
        if (item.starQualifier.size() > 2) {
            throw ora::error(ora::Code::InvalidIdentifier);
        }
        return item;
    }
    item.firstToken = pos_;
    item.expr = expression();
    item.endToken = pos_;
    item.alias = optionalAlias();
    return item;
}

FromItem Parser::fromItem() {
    FromItem item;
    item.table = tableRef();
    while (peekWord("JOIN") || peekWord("INNER") || peekWord("LEFT") || peekWord("RIGHT") ||
           peekWord("FULL") || peekWord("CROSS") || peekWord("NATURAL")) {
        item.joins.push_back(join());
    }
    return item;
}

TableRef Parser::tableRef() {
    TableRef ref;
    if (peekSymbol("(")) {
        if (!peekWord("SELECT", 1) && !peekWord("WITH", 1)) {
            throw ora::error(ora::Code::InvalidTableName);
        }
        ++pos_;
        ref.subquery = query();
        expectClosing();
    } else {
        ref.name = tableName();
    }
    ref.alias = optionalAlias();
    return ref;
}

std::vector<Name> Parser::tableName() {
    auto name = dottedName(2, ora::Code::InvalidTableName);
    // SQLite's own tables do not exist for a statement of the dialect.
    if (isSqliteTable(name.back().text)) {
        throw ora::error(ora::Code::NoSuchTable);
    }
    return name;
}

Join Parser::join() {
    const bool natural = acceptWord("NATURAL");
    std::string keyword = "JOIN";
    if (acceptWord("INNER")) {
        keyword = "JOIN";
    } else if (acceptWord("LEFT")) {
        acceptWord("OUTER");
        keyword = "LEFT JOIN";
    } else if (acceptWord("RIGHT")) {
        acceptWord("OUTER");
        keyword = "RIGHT JOIN";
    } else if (acceptWord("FULL")) {
        acceptWord("OUTER");
        keyword = "FULL JOIN";
    } else if (acceptWord("CROSS")) {
        keyword = "CROSS JOIN";
    }
    expectWord("JOIN", ora::Code::MissingKeyword);
    Join join;
    join.keyword = natural ? "NATURAL " + keyword : keyword;
    join.table = tableRef();
    if (natural || keyword == "CROSS JOIN") {
        return join;
    }
    if (acceptWord("ON")) {
        join.on = condition();
    } else if (acceptWord("USING")) {
        expectSymbol("(", ora::Code::MissingLeftParenthesis);
        do {
            join.usingColumns.push_back(name(ora::Code::InvalidIdentifier));
        } while (acceptSymbol(","));
        expectClosing();
    } else {
        throw ora::error(ora::Code::MissingKeyword);
    }
    return join;
}

std::vector<OrderItem> Parser::orderItems() {
    std::vector<OrderItem> items;
    do {
        OrderItem item;
        item.expr = expression();
        if (acceptWord("ASC")) {
            item.direction = "ASC";
        } else if (acceptWord("DESC")) {
            item.direction = "DESC";
        }
        if (acceptWord("NULLS")) {
            if (acceptWord("FIRST")) {
                item.nulls = "FIRST";
            } else if (acceptWord("LAST")) {
                item.nulls = "LAST";
            } else {
                throw ora::error(ora::Code::MissingKeyword);
            }
        }
        items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return items;
}

std::vector<ExprPtr> Parser::expressionList() {
    std::vector<ExprPtr> list;
    do {
        list.push_back(expression());
    } while (acceptSymbol(","));
    return list;
}

// ---- expressions ----------------------------------------------------------------------------

ExprPtr Parser::expression() {
    Depth depth(*this);
    return orExpr();
}

ExprPtr Parser::condition() {
    ExprPtr e = expression();
    requireCondition(*e);
    return e;
}

ExprPtr Parser::valueExpression() {
    Depth depth(*this);
    return additive();
}

ExprPtr Parser::orExpr() {
    ExprPtr first = andExpr();
    if (!peekWord("OR")) {
        return first;
    }
    auto e = make(ExprKind::Or);
    e->args.push_back(std::move(first));
    while (acceptWord("OR")) {
        e->args.push_back(andExpr());
    }
    return e;
}

ExprPtr Parser::andExpr() {
    ExprPtr first = notExpr();
    if (!peekWord("AND")) {
        return first;
    }
    auto e = make(ExprKind::And);
    e->args.push_back(std::move(first));
    while (acceptWord("AND")) {
        e->args.push_back(notExpr());
    }
    return e;
}

ExprPtr Parser::notExpr() {
    if (!acceptWord("NOT")) {
        return predicate();
    }
    Depth depth(*this);
    auto e = make(ExprKind::Not);
    e->args.push_back(notExpr());
    return e;
}

ExprPtr Parser::predicate() {
    if (acceptWord("EXISTS")) {
        expectSymbol("(", ora::Code::MissingLeftParenthesis);
        auto e = make(ExprKind::Exists);
        e->subquery = query();
        expectClosing();
        return e;
    }
    const std::size_t leftStart = pos_;
    ExprPtr left = additive();
    const Token* t = peek();
    if (!t) {
        return left;
    }
    if (isComparison(*t)) {
        const std::size_t leftEnd = pos_++;
        const std::string op =
            (t->text == "!=" || t->text == "^=" || t->text == "~=") ? "<>" : t->text;
        if (peekWord("ANY") || peekWord("ALL") || peekWord("SOME")) {
            return quantifiedComparison(op, std::move(left), leftStart, leftEnd);
        }
        return makeBinary(op, std::move(left), additive());
    }
    const bool negated =
        peekWord("NOT") && (peekWord("IN", 1) || peekWord("LIKE", 1) || peekWord("BETWEEN", 1));
    if (negated) {
        ++pos_;
    }
    if (acceptWord("IN")) {
        auto e = make(ExprKind::In);
        e->negated = negated;
        e->args.push_back(std::move(left));
        expectSymbol("(", ora::Code::MissingLeftParenthesis);
        if (peekWord("SELECT") || peekWord("WITH")) {
            e->subquery = query();
        } else {
            for (auto& item : expressionList()) {
                e->args.push_back(std::move(item));
            }
        }
        expectClosing();
        return e;
    }
    if (acceptWord("BETWEEN")) {
        auto e = make(ExprKind::Between);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(additive());
        expectWord("AND", ora::Code::MissingKeyword);
        e->args.push_back(additive());
        return e;
    }
    if (acceptWord("LIKE")) {
        auto e = make(ExprKind::Like);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(additive());
        if (acceptWord("ESCAPE")) {
            e->args.push_back(additive());
        }
        return e;
    }
    if (acceptWord("IS")) {
        auto e = make(ExprKind::IsNull);
        e->negated = acceptWord("NOT");
        expectWord("NULL", ora::Code::MissingNull);
        e->args.push_back(std::move(left));
        return e;
    }
    return left;
}

// + - and || share one level in Oracle; a run of || becomes one Concat.
ExprPtr Parser::additive() {
    ExprPtr left = multiplicative();
    for (int chain = 0;; ++chain) {
        if (chain > kMaxChain) {
            throw ora::detailed(ora::Code::InvalidStatement, "expression too long");
        }
        if (peekSymbol("||")) {
            ++pos_;
            ExprPtr right = multiplicative();
            if (left->kind != ExprKind::Concat) {
                auto concat = make(ExprKind::Concat);
                concat->args.push_back(std::move(left));
                left = std::move(concat);
            }
            left->args.push_back(std::move(right));
        } else if (peekSymbol("+") || peekSymbol("-")) {
            const std::string op = tokens_[pos_++].text;
            left = additiveTerm(op, std::move(left), multiplicative());
        } else {
            return left;
        }
    }
}

ExprPtr Parser::multiplicative() {
    ExprPtr left = unary();
    for (int chain = 0; peekSymbol("*") || peekSymbol("/"); ++chain) {
        if (chain > kMaxChain) {
            throw ora::detailed(ora::Code::InvalidStatement, "expression too long");
        }
        const std::string op = tokens_[pos_++].text;
        left = makeBinary(op, std::move(left), unary());
    }
    return left;
}

ExprPtr Parser::unary() {
    if (!peekSymbol("-") && !peekSymbol("+")) {
        if (peekWord("PRIOR") ||
            (peekWord("CONNECT_BY_ROOT") && (peekName(1) || peekSymbol("(", 1)))) {
            return hierarchyOperator();
        }
        return primary();
    }
    Depth depth(*this);
    auto e = make(ExprKind::Unary);
    e->text = tokens_[pos_++].text;
    e->args.push_back(unary());
    return e;
}

ExprPtr Parser::primary() {
    const Token* t = peek();
    if (!t) {
        throw missingExpression();
    }
    switch (t->kind) {
        case TokenKind::Number: {
            ++pos_;
            auto e = make(ExprKind::Number);
            e->text = t->text;
            return e;
        }
        case TokenKind::String: {
            ++pos_;
            if (t->text.empty()) {  // Oracle's empty text is Null
                return make(ExprKind::Null);
            }
            auto e = make(ExprKind::String);
            e->text = t->text;
            return e;
        }
        case TokenKind::Param: {
            ++pos_;
            auto e = make(ExprKind::Param);
            e->param = params_.number(t->text);
            return e;
        }
        case TokenKind::QuotedName:
            return nameExpr();
        case TokenKind::Word:
            return wordPrimary();
        case TokenKind::Symbol:
            if (t->text == "(") {
                return parenthesized();
            }
            throw missingExpression();
    }
    throw missingExpression();
}

ExprPtr Parser::wordPrimary() {
    const Token& t = tokens_[pos_];
    if (t.upper == "NULL") {
        ++pos_;
        return make(ExprKind::Null);
    }
    if (t.upper == "SYSDATE") {
        ++pos_;
        return make(ExprKind::SysDate);
    }
    if (t.upper == "USER") {
        ++pos_;
        return make(ExprKind::User);
    }
    if (t.upper == "CASE") {
        return caseExpr();
    }
    if (t.upper == "CAST" && peekSymbol("(", 1)) {
        return castExpr();
    }
    if (auto datetime = datetimePrimary()) {
        return datetime;
    }
    if (t.upper == "DATE" && peek(1) && peek(1)->kind == TokenKind::String) {
        pos_ += 2;
        auto e = make(ExprKind::String);
        e->text = dateLiteral(tokens_[pos_ - 1].text);
        e->dateLiteral = true;
        return e;
    }
    if (isReservedWord(t.upper) && !isPseudoColumn(t.upper)) {
        throw missingExpression();
    }
    return nameExpr();
}

ExprPtr Parser::parenthesized() {
    Depth depth(*this);
    ++pos_;  // '('
    if (peekWord("SELECT") || peekWord("WITH")) {
        auto e = make(ExprKind::Subquery);
        e->subquery = query();
        expectClosing();
        return e;
    }
    ExprPtr first = expression();
    if (!peekSymbol(",")) {
        expectClosing();
        return first;
    }
    auto tuple = make(ExprKind::Tuple);
    tuple->args.push_back(std::move(first));
    while (acceptSymbol(",")) {
        tuple->args.push_back(expression());
    }
    expectClosing();
    return tuple;
}

ExprPtr Parser::caseExpr() {
    ++pos_;  // CASE
    auto e = make(ExprKind::Case);
    if (!peekWord("WHEN")) {
        e->hasOperand = true;
        e->args.push_back(expression());
    }
    if (!peekWord("WHEN")) {
        throw ora::error(ora::Code::MissingKeyword);
    }
    for (int branches = 0; acceptWord("WHEN"); ++branches) {
        // Oracle counts a CASE's arguments too; SQLite's compile time grows with the square of
        // the branches, so the limit is the parser's chain limit, well below Oracle's.
        if (branches >= kMaxChain) {
            throw ora::detailed(ora::Code::TooManyArguments,
                                "CASE has more than " + std::to_string(kMaxChain) + " branches");
        }
        e->args.push_back(e->hasOperand ? expression() : condition());
        expectWord("THEN", ora::Code::MissingKeyword);
        e->args.push_back(expression());
    }
    if (acceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(expression());
    }
    expectWord("END", ora::Code::MissingKeyword);
    return e;
}

// CAST(x AS type): the node's text is the type as Oracle declares it ("NUMBER(5,2)",
// "VARCHAR2(10)", "DATE"), which the typer turns into the conversion.
ExprPtr Parser::castExpr() {
    pos_ += 2;  // CAST (
    auto e = make(ExprKind::Cast);
    e->args.push_back(expression());
    expectWord("AS", ora::Code::MissingKeyword);
    const Token* type = peek();
    if (!type || type->kind != TokenKind::Word || !isCastType(type->upper)) {
        throw ora::error(ora::Code::InvalidDatatype);
    }
    ++pos_;
    e->text = type->upper;
    if (acceptSymbol("(")) {
        e->text += "(";
        do {
            const Token* n = peek();
            if (!n || n->kind != TokenKind::Number) {
                throw ora::error(ora::Code::InvalidDatatype);
            }
            e->text += (e->text.back() == '(' ? "" : ",") + n->text;
            ++pos_;
        } while (acceptSymbol(","));
        e->text += ")";
        expectClosing();
    } else if (e->text == "VARCHAR2" || e->text == "VARCHAR" || e->text == "NVARCHAR2") {
        throw ora::error(ora::Code::MissingLeftParenthesis);  // a varying length needs its limit
    } else if (e->text == "CHAR" || e->text == "NCHAR") {
        e->text += "(1)";  // Oracle's CHAR is one character long by default
    }
    expectClosing();
    return e;
}

ExprPtr Parser::nameExpr() {
    auto e = make(ExprKind::Column);
    e->names = dottedName(3, ora::Code::InvalidIdentifier);
    if (!peekSymbol("(")) {
        return e;
    }
    if (peekSymbol("+", 1) && peekSymbol(")", 2)) {
        pos_ += 3;
        e->outerJoin = true;
        return e;
    }
    e->kind = ExprKind::Function;
    if (e->names.size() == 1 && !e->names.front().quoted && e->names.front().text == "TRIM") {
        trimArguments(*e);
        return e;
    }
    const std::size_t argumentsStart = pos_;
    functionArguments(*e);
    if (peekWord("KEEP") && peekSymbol("(", 1)) {
        keepClause(*e);
    }
    if (peekWord("WITHIN") && peekWord("GROUP", 1)) {
        pos_ += 2;
        expectSymbol("(", ora::Code::MissingLeftParenthesis);
        expectWord("ORDER", ora::Code::MissingBy);
        expectWord("BY", ora::Code::MissingBy);
        e->withinGroup = std::make_unique<Window>();
        e->withinGroup->order = orderItems();
        expectClosing();
    }
    const std::size_t windowStart = pos_;
    if (acceptWord("OVER")) {
        e->window = window();
    }
    if (e->names.size() == 1 && !e->names.front().quoted &&
        e->names.front().text == "RATIO_TO_REPORT") {
        return ratioToReport(std::move(e), argumentsStart, windowStart);
    }
    return e;
}

// TRIM([LEADING | TRAILING | BOTH] [c] FROM s) or TRIM(s), as ORA_TRIM(mode, c, s).
void Parser::trimArguments(Expr& call) {
    Depth depth(*this);
    expectSymbol("(", ora::Code::MissingLeftParenthesis);
    const auto literal = [](std::string text) {
        auto e = make(ExprKind::String);
        e->text = std::move(text);
        return e;
    };
    std::string mode = "BOTH";
    ExprPtr character;
    ExprPtr source;
    const Token* next = peek(1);
    const bool modeWord = (peekWord("LEADING") || peekWord("TRAILING") || peekWord("BOTH")) &&
                          next && (next->kind != TokenKind::Symbol || next->text == "(");
    if (modeWord) {
        mode = tokens_[pos_++].upper;
        if (!acceptWord("FROM")) {
            character = expression();
            expectWord("FROM", ora::Code::FromNotFound);
        }
        source = expression();
    } else {
        source = expression();
        if (acceptWord("FROM")) {
            character = std::move(source);
            source = expression();
        }
    }
    expectClosing();
    call.names = {Name{"ORA_TRIM", false}};
    call.args.push_back(literal(mode));
    call.args.push_back(character ? std::move(character) : literal(" "));
    call.args.push_back(std::move(source));
}

void Parser::functionArguments(Expr& call) {
    Depth depth(*this);
    expectSymbol("(", ora::Code::MissingLeftParenthesis);
    if (acceptSymbol(")")) {
        return;
    }
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) {
        call.distinct = true;
    } else {
        acceptWord("ALL");
    }
    if (peekSymbol("*") && peekSymbol(")", 1)) {
        ++pos_;
        call.starArgument = true;
        expectClosing();
        return;
    }
    // Arguments by position, then any by name (p => v).
    std::vector<std::string> names;
    do {
        if (peekName() && peekSymbol("=>", 1)) {
            names.resize(call.args.size());
            names.push_back(name(ora::Code::InvalidIdentifier).text);
            ++pos_;  // =>
        } else if (!names.empty()) {
            throw ora::error(ora::Code::PlsqlCall,
                             {"PLS-312: a positional parameter association may not follow a named "
                              "association"});
        }
        call.args.push_back(expression());
    } while (acceptSymbol(","));
    call.argumentNames = std::move(names);
    expectClosing();
}

std::unique_ptr<Window> Parser::window() {
    expectSymbol("(", ora::Code::MissingLeftParenthesis);
    auto w = std::make_unique<Window>();
    if (acceptWord("PARTITION")) {
        expectWord("BY", ora::Code::MissingBy);
        w->partition = expressionList();
    }
    if (acceptWord("ORDER")) {
        expectWord("BY", ora::Code::MissingBy);
        w->order = orderItems();
    }
    if (peekWord("ROWS") || peekWord("RANGE")) {
        w->frame = frameClause();
    }
    expectClosing();
    return w;
}

// ROWS | RANGE  bound | BETWEEN bound AND bound, where a bound is UNBOUNDED PRECEDING,
// UNBOUNDED FOLLOWING, CURRENT ROW, or n PRECEDING / FOLLOWING. SQLite spells them alike.
std::string Parser::frameClause() {
    std::string frame = tokens_[pos_++].upper;  // ROWS or RANGE
    const auto bound = [this]() {
        if (acceptWord("UNBOUNDED")) {
            if (acceptWord("PRECEDING")) {
                return std::string("UNBOUNDED PRECEDING");
            }
            expectWord("FOLLOWING", ora::Code::MissingKeyword);
            return std::string("UNBOUNDED FOLLOWING");
        }
        if (acceptWord("CURRENT")) {
            expectWord("ROW", ora::Code::MissingKeyword);
            return std::string("CURRENT ROW");
        }
        const Token* n = peek();
        if (!n || n->kind != TokenKind::Number) {
            throw ora::error(ora::Code::MissingKeyword);
        }
        ++pos_;
        if (acceptWord("PRECEDING")) {
            return n->text + " PRECEDING";
        }
        expectWord("FOLLOWING", ora::Code::MissingKeyword);
        return n->text + " FOLLOWING";
    };
    if (acceptWord("BETWEEN")) {
        frame += " BETWEEN " + bound();
        expectWord("AND", ora::Code::MissingKeyword);
        frame += " AND " + bound();
    } else {
        frame += " " + bound();
    }
    return frame;
}

// ---- DML ------------------------------------------------------------------------------------

Dml Parser::dml() {
    if (peekWord("INSERT")) {
        return insert();
    }
    if (peekWord("UPDATE")) {
        return update();
    }
    if (peekWord("DELETE")) {
        return deleteStatement();
    }
    throw ora::error(ora::Code::InvalidStatement);
}

Target Parser::target() {
    Target t;
    t.name = tableName();
    t.alias = optionalAlias();
    return t;
}

Insert Parser::insert() {
    expectWord("INSERT", ora::Code::InvalidStatement);
    expectWord("INTO", ora::Code::MissingInto);
    Insert ins;
    ins.target = target();
    if (peekSymbol("(") && !peekWord("SELECT", 1) && !peekWord("WITH", 1)) {
        ++pos_;
        do {
            ins.columns.push_back(name(ora::Code::InvalidIdentifier));
        } while (acceptSymbol(","));
        expectClosing();
    }
    if (acceptWord("VALUES")) {
        expectSymbol("(", ora::Code::MissingLeftParenthesis);
        ins.values = expressionList();
        expectClosing();
    } else if (peekWord("SELECT") || peekWord("WITH") || peekSymbol("(")) {
        ins.query = query();
    } else {
        throw ora::error(ora::Code::MissingValues);
    }
    return ins;
}

Update Parser::update() {
    expectWord("UPDATE", ora::Code::InvalidStatement);
    Update upd;
    upd.target = target();
    expectWord("SET", ora::Code::MissingSet);
    do {
        Assignment a;
        if (acceptSymbol("(")) {
            do {
                a.columns.push_back(dottedName(3, ora::Code::InvalidIdentifier).back());
            } while (acceptSymbol(","));
            expectClosing();
            expectSymbol("=", ora::Code::MissingEqualSign);
            if (!peekSymbol("(") || !(peekWord("SELECT", 1) || peekWord("WITH", 1))) {
                throw ora::error(ora::Code::MissingLeftParenthesis);
            }
            a.value = primary();
            a.tuple = true;
        } else {
            a.columns.push_back(dottedName(3, ora::Code::InvalidIdentifier).back());
            expectSymbol("=", ora::Code::MissingEqualSign);
            a.value = expression();
        }
        upd.assignments.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) {
        upd.where = condition();
    }
    return upd;
}

Delete Parser::deleteStatement() {
    expectWord("DELETE", ora::Code::InvalidStatement);
    acceptWord("FROM");  // Oracle lets it out; SQLite needs it
    Delete del;
    del.target = target();
    if (acceptWord("WHERE")) {
        del.where = condition();
    }
    return del;
}

}  // namespace kavro::engine::dialect
