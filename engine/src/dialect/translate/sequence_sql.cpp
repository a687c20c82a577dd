#include "sequence_sql.h"

#include <algorithm>
#include <charconv>

#include "dialect/values/ora_codes.h"
#include "names_text.h"
#include "printer.h"

namespace kavro::engine::dialect {

namespace {

class Reader {
  public:
    Reader(const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
        : tokens_(tokens), pos_(begin), end_(end) {}

    bool atEnd() const { return pos_ >= end_; }
    bool accept(std::string_view word) {
        if (!atEnd() && tokens_[pos_].isWord(word)) {
            ++pos_;
            return true;
        }
        return false;
    }
    std::string name() {
        if (atEnd() || (tokens_[pos_].kind != TokenKind::Word &&
                        tokens_[pos_].kind != TokenKind::QuotedName)) {
            throw ora::error(ora::Code::InvalidIdentifier);
        }
        const Token& t = tokens_[pos_++];
        return t.kind == TokenKind::Word ? t.upper : t.text;
    }
    std::string dottedName() {
        std::string out = name();
        if (!atEnd() && tokens_[pos_].isSymbol(".")) {
            ++pos_;
            out += "." + name();
        }
        return out;
    }
    // A whole number, signed.
    std::int64_t number() {
        bool negative = false;
        if (!atEnd() && (tokens_[pos_].isSymbol("-") || tokens_[pos_].isSymbol("+"))) {
            negative = tokens_[pos_++].text == "-";
        }
        std::int64_t n = 0;
        if (atEnd() || tokens_[pos_].kind != TokenKind::Number) {
            throw ora::error(ora::Code::InvalidNumber);
        }
        const std::string& text = tokens_[pos_++].text;
        const auto [last, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec != std::errc() || last != text.data() + text.size()) {
            throw ora::error(ora::Code::InvalidNumber);
        }
        return negative ? -n : n;
    }

  private:
    const std::vector<Token>& tokens_;
    std::size_t pos_;
    std::size_t end_;
};

}  // namespace

std::optional<SequenceCommand> readSequenceStatement(const std::vector<Token>& tokens,
                                                     std::size_t begin, std::size_t end) {
    if (end - begin < 2 || !tokens[begin + 1].isWord("SEQUENCE") ||
        !(tokens[begin].isWord("CREATE") || tokens[begin].isWord("DROP"))) {
        return std::nullopt;
    }
    Reader r(tokens, begin + 2, end);
    SequenceCommand c;
    c.drop = tokens[begin].isWord("DROP");
    c.name = r.dottedName();
    if (c.drop) {
        if (!r.atEnd()) {
            throw ora::error(ora::Code::NotProperlyEnded);
        }
        return c;
    }
    std::optional<std::int64_t> start;
    while (!r.atEnd()) {
        if (r.accept("START")) {
            if (!r.accept("WITH")) {
                throw ora::error(ora::Code::MissingKeyword);
            }
            start = r.number();
        } else if (r.accept("INCREMENT")) {
            if (!r.accept("BY")) {
                throw ora::error(ora::Code::MissingKeyword);
            }
            c.increment = r.number();
            if (c.increment == 0) {
                throw ora::error(ora::Code::SequenceIncrementZero);
            }
        } else if (r.accept("CACHE")) {
            r.number();  // a cache only saves writes: every number is handed out once either way
        } else if (r.accept("NOCACHE") || r.accept("NOCYCLE") || r.accept("ORDER") ||
                   r.accept("NOORDER") || r.accept("NOMAXVALUE") || r.accept("NOMINVALUE")) {
        } else if (r.accept("CYCLE") || r.accept("MAXVALUE") || r.accept("MINVALUE")) {
            throw ora::detailed(ora::Code::UnimplementedFeature,
                                "CYCLE, MINVALUE and MAXVALUE of sequences");
        } else {
            throw ora::error(ora::Code::InvalidOption);
        }
    }
    c.start = start.value_or(c.increment > 0 ? 1 : -1);
    return c;
}

bool rewriteSequenceReference(ast::Expr& e) {
    if (e.kind != ast::ExprKind::Column || e.outerJoin || e.names.size() < 2 ||
        e.names.size() > 3 || e.names.back().quoted) {
        return false;
    }
    const std::string& pseudo = e.names.back().text;
    if (pseudo != "NEXTVAL" && pseudo != "CURRVAL") {
        return false;
    }
    std::vector<ast::Name> sequence(e.names.begin(), e.names.end() - 1);
    auto name = std::make_unique<ast::Expr>();
    name->kind = ast::ExprKind::String;
    name->text = joinedName(sequence);
    e.kind = ast::ExprKind::Function;
    e.names = {ast::Name{pseudo == "NEXTVAL" ? "ORA_NEXTVAL" : "ORA_CURRVAL", false}};
    e.args.clear();
    e.args.push_back(std::move(name));
    return true;
}

std::string quotedSequenceName(const std::string& name) {
    std::string out;
    for (std::size_t from = 0; from <= name.size();) {
        const std::size_t dot = std::min(name.find('.', from), name.size());
        out += (out.empty() ? "" : ".") + quoteName(name.substr(from, dot - from));
        from = dot + 1;
    }
    return out;
}

std::string pgSequenceSql(const SequenceCommand& command) {
    const std::string name = quotedSequenceName(command.name);
    if (command.drop) {
        return "DROP SEQUENCE " + name;
    }
    return "CREATE SEQUENCE " + name + " START WITH " + std::to_string(command.start) +
           " INCREMENT BY " + std::to_string(command.increment);
}

}  // namespace kavro::engine::dialect
