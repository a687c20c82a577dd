#include "step_text.h"

#include "parser.h"
#include "statement.h"

namespace kavro::engine::dialect {

StepText& StepText::words(std::string_view oracleText) {
    for (Token& t : tokenize(oracleText)) {
        tokens_.push_back(std::move(t));
    }
    return *this;
}

StepText& StepText::range(TokenRange range) {
    tokens_.insert(tokens_.end(), source_.begin() + static_cast<std::ptrdiff_t>(range.begin),
                   source_.begin() + static_cast<std::ptrdiff_t>(range.end));
    return *this;
}

std::string StepText::translate(const NameLookup& names, ParamTable& params,
                                bool& typedByBinds) const {
    Translation t = translateStatement(tokens_, 0, tokens_.size(), names, params);
    typedByBinds = typedByBinds || t.typedByBinds;
    return std::move(t.sql);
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
