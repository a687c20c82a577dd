#include "step_text.h"

#include <cassert>

#include "parser.h"
#include "printer.h"
#include "statement.h"
#include "write_steps.h"

namespace kavro::engine::dialect {

StepText& StepText::words(std::string_view oracleText) {
    for (Token& t : tokenize(oracleText)) {
        typed_.push_back(t);
        plain_.push_back(std::move(t));
    }
    return *this;
}

StepText& StepText::range(TokenRange range) {
    const auto from = source_.begin() + static_cast<std::ptrdiff_t>(range.begin);
    const auto to = source_.begin() + static_cast<std::ptrdiff_t>(range.end);
    typed_.insert(typed_.end(), from, to);
    plain_.insert(plain_.end(), from, to);
    return *this;
}

StepText& StepText::snapshot(const SnapshotQuery& query) {
    assert(!snapshot_ || snapshot_ == &query);
    snapshot_ = &query;
    ++uses_;
    std::vector<Token> open = tokenize("(");
    std::vector<Token> close = tokenize(")");
    typed_.push_back(open.front());
    typed_.insert(typed_.end(), query.tokens.begin(), query.tokens.end());
    typed_.push_back(close.front());
    for (Token& t : tokenize(kWriteSourceTable)) {
        plain_.push_back(std::move(t));
    }
    return *this;
}

std::string StepText::translate(const NameLookup& names, ParamTable& params,
                                bool& typedByBinds) const {
    if (snapshot_) {
        // The snapshot's query prints as it printed alone (its binds have their numbers already),
        // so its text is replaced by the snapshot's name. Where it does not (a rewrite that
        // depends on what is around it), the step reads the snapshot untyped.
        try {
            Translation t = translateStatement(typed_, 0, typed_.size(), names, params);
            const std::string inner = "(" + snapshot_->sql + ")";
            const std::string table = "temp." + quoteName(std::string(kWriteSourceTable));
            int replaced = 0;
            for (std::size_t at = t.sql.find(inner); at != std::string::npos;
                 at = t.sql.find(inner, at + table.size())) {
                t.sql.replace(at, inner.size(), table);
                ++replaced;
            }
            if (replaced == uses_) {
                typedByBinds = typedByBinds || t.typedByBinds;
                return std::move(t.sql);
            }
        } catch (const Error&) {
            // Read untyped below, which gives the statement's own error if it has one.
        }
    }
    Translation t = translateStatement(plain_, 0, plain_.size(), names, params);
    typedByBinds = typedByBinds || t.typedByBinds;
    return std::move(t.sql);
}

SnapshotQuery StepText::snapshotQuery(const NameLookup& names, ParamTable& params,
                                      bool& typedByBinds) const {
    assert(!snapshot_);
    SnapshotQuery out{typed_, translate(names, params, typedByBinds)};
    return out;
}

std::size_t closingParenthesis(const std::vector<Token>& tokens, std::size_t open,
                               std::size_t end) {
    int depth = 0;
    for (std::size_t i = open; i < end; ++i) {
        depth += tokens[i].isSymbol("(") ? 1 : tokens[i].isSymbol(")") ? -1 : 0;
        if (depth == 0) {
            return i;
        }
    }
    throw ora::error(ora::Code::MissingRightParenthesis);
}

std::size_t nameEnd(const std::vector<Token>& tokens, std::size_t pos, std::size_t end) {
    const auto isName = [&](std::size_t i) {
        return i < end &&
               (tokens[i].kind == TokenKind::Word || tokens[i].kind == TokenKind::QuotedName);
    };
    if (!isName(pos)) {
        throw ora::error(ora::Code::InvalidTableName);
    }
    ++pos;
    while (pos + 1 < end && tokens[pos].isSymbol(".") && isName(pos + 1)) {
        pos += 2;
    }
    return pos;
}

std::size_t conditionEnd(const std::vector<Token>& tokens, std::size_t pos, std::size_t end) {
    ParamTable scratch;  // the step's own translation numbers the binds
    Parser parser(tokens, pos, end, scratch);
    parser.condition();
    return parser.position();
}

std::size_t expressionEnd(const std::vector<Token>& tokens, std::size_t pos, std::size_t end) {
    ParamTable scratch;
    Parser parser(tokens, pos, end, scratch);
    parser.expression();
    return parser.position();
}

bool aliasAt(const std::vector<Token>& tokens, std::size_t pos, std::size_t end,
             std::initializer_list<std::string_view> keywords) {
    if (pos >= end ||
        (tokens[pos].kind != TokenKind::Word && tokens[pos].kind != TokenKind::QuotedName)) {
        return false;
    }
    for (std::string_view k : keywords) {
        if (tokens[pos].isWord(k)) {
            return false;
        }
    }
    return true;
}

std::size_t expectWordAt(const std::vector<Token>& tokens, std::size_t pos, std::size_t end,
                         std::string_view upper, ora::Code code) {
    if (pos >= end || !tokens[pos].isWord(upper)) {
        throw ora::error(code);
    }
    return pos + 1;
}

}  // namespace kavro::engine::dialect
