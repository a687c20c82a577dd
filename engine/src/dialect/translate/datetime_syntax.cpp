// The parser's datetime syntax: EXTRACT(field FROM value), TIMESTAMP and INTERVAL literals,
// SYSTIMESTAMP, and date arithmetic with intervals. The engine's dates keep whole seconds, so a
// TIMESTAMP literal or SYSTIMESTAMP is a date to the second; an interval is months or seconds
// that only date arithmetic takes.
#include <string>

#include "dialect/values/interval.h"
#include "dialect/values/ora_codes.h"
#include "expr_build.h"
#include "kavro/civil_date.h"
#include "kavro/engine.h"
#include "parser.h"

namespace kavro::engine::dialect {

using namespace ast;
using build::call;
using build::isCall;
using build::list;

namespace {

// The translator's own spellings of the datetime syntax (rows of the table of built-ins).
constexpr const char* kExtract = "ORA_EXTRACT";
constexpr const char* kInterval = "ORA_INTERVAL";  // refused outside date arithmetic
constexpr const char* kAddMonths = "ORA_ADD_INTERVAL_MONTHS";
constexpr const char* kAddSeconds = "ORA_ADD_INTERVAL_SECONDS";

}  // namespace

ExprPtr Parser::datetimePrimary() {
    const Token& t = tokens_[pos_];
    const Token* next = peek(1);
    const bool literalFollows = next && next->kind == TokenKind::String;
    if (t.upper == "EXTRACT" && peekSymbol("(", 1)) {
        return extractExpr();
    }
    if (t.upper == "SYSTIMESTAMP") {
        ++pos_;
        return build::node(ExprKind::SysDate);
    }
    if (t.upper == "TIMESTAMP" && literalFollows) {
        pos_ += 2;
        auto e =
            build::node(ExprKind::String, civil::formatStored(parseTimestampLiteral(next->text)));
        e->dateLiteral = true;
        return e;
    }
    if (t.upper != "INTERVAL" || !literalFollows) {
        return nullptr;
    }
    pos_ += 2;
    const auto unit = [&] {
        const Token* word = peek();
        const auto u =
            word && word->kind == TokenKind::Word ? intervalUnitNamed(word->upper) : std::nullopt;
        if (!u) {
            throw ora::error(ora::Code::MissingKeyword);
        }
        ++pos_;
        return *u;
    };
    // (n): a field's precision, 0 to 9.
    const auto precision = [&](int fallback) {
        if (!acceptSymbol("(")) {
            return fallback;
        }
        const Token* n = peek();
        if (!n || n->kind != TokenKind::Number || n->text.size() != 1) {
            throw ora::error(ora::Code::InvalidDatatype);
        }
        ++pos_;
        expectClosing();
        return n->text[0] - '0';
    };
    const IntervalUnit leading = unit();
    const int leadingPrecision = precision(2);
    std::optional<IntervalUnit> trailing;
    if (acceptWord("TO")) {
        trailing = unit();
        precision(6);
    }
    const Interval interval = parseInterval(next->text, leading, trailing, leadingPrecision);
    auto amount = build::node(ExprKind::Number, std::to_string(interval.amount));
    return call(kInterval,
                list(std::move(amount),
                     build::node(ExprKind::String, interval.months ? "MONTHS" : "SECONDS")));
}

// EXTRACT(YEAR | MONTH | DAY | HOUR | MINUTE | SECOND FROM value) as ORA_EXTRACT(field, value).
// A DATE has no time fields in Oracle's grammar (ORA-30076); a TIMESTAMP literal and SYSTIMESTAMP
// have them.
ExprPtr Parser::extractExpr() {
    pos_ += 2;  // EXTRACT (
    const Token* field = peek();
    if (!field || field->kind != TokenKind::Word) {
        throw ora::error(ora::Code::MissingRightParenthesis);
    }
    const std::string name = field->upper;
    const auto unit = intervalUnitNamed(name);
    if (!unit) {
        if (name.starts_with("TIMEZONE_")) {
            throw ora::detailed(ora::Code::UnimplementedFeature, "EXTRACT(" + name + ")");
        }
        throw ora::error(ora::Code::MissingRightParenthesis);
    }
    ++pos_;
    expectWord("FROM", ora::Code::MissingKeyword);
    const std::size_t start = pos_;
    ExprPtr source = expression();
    const bool timestamp = (tokens_[start].isWord("TIMESTAMP") && pos_ == start + 2) ||
                           (tokens_[start].isWord("SYSTIMESTAMP") && pos_ == start + 1);
    const bool timeField = *unit == IntervalUnit::Hour || *unit == IntervalUnit::Minute ||
                           *unit == IntervalUnit::Second;
    const bool plainText = source->kind == ExprKind::String && !source->dateLiteral;
    if ((timeField && !timestamp) || plainText || source->kind == ExprKind::Number ||
        isCall(*source, kInterval)) {
        throw ora::error(ora::Code::InvalidExtractField);
    }
    expectClosing();
    return call(kExtract, list(build::node(ExprKind::String, name), std::move(source)));
}

ExprPtr Parser::additiveTerm(const std::string& op, ExprPtr left, ExprPtr right) {
    if (op == "+" && isCall(*left, kInterval) && !isCall(*right, kInterval)) {
        std::swap(left, right);  // interval + date is date + interval
    }
    if (isCall(*right, kInterval) && !isCall(*left, kInterval)) {
        // date ± interval: the interval's amount, negated for -, added by its unit.
        ExprPtr amount = std::move(right->args[0]);
        if (op == "-") {
            amount->text =
                amount->text.starts_with('-') ? amount->text.substr(1) : "-" + amount->text;
        }
        const bool months = right->args[1]->text == "MONTHS";
        return call(months ? kAddMonths : kAddSeconds, list(std::move(left), std::move(amount)));
    }
    return build::binary(op, std::move(left), std::move(right));
}

}  // namespace kavro::engine::dialect
