/*
 * Checks that SQL text is well-formed UTF-8 with no NUL byte, then has a private Scanner walk it
 * once from left to right. The Scanner skips blanks and comments, and picks a token reader from
 * the first one to three bytes: strings, q-quotes, quoted names, numbers, words, colon forms or
 * symbols. Each reader moves pos_ past its whole token and then calls push, which records kind,
 * value, offset and the length up to pos_. Faults are thrown as ora errors: tokenize and
 * tokenizeBlock fail on the first one, while tokenizePrefix returns the tokens pushed before it.
 * The block flag only decides whether % is a symbol.
 */
#include "tokenizer.h"

#include <cassert>

#include "dialect/values/ora_codes.h"
#include "dialect/values/text_case.h"
#include "kavro/engine.h"

namespace kavro::engine::dialect {

namespace {

// These test raw bytes in the ASCII range only, so unlike the <cctype> functions they do not
// depend on the C locale.
bool isAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is malformed.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        return 1;
    }
    std::size_t n = 0;
    unsigned int cp = 0;
    // Leads 0xC0 and 0xC1 are refused here because they could only encode code points below 0x80,
    // so two-byte forms need no overlong test below.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text counts as malformed instead of being read past
    // the end.
    if (i + n > s.size()) {
        return 0;
    }
    // Each continuation byte must be 10xxxxxx, and its low six bits are appended to cp: E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC, with n = 3.
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Three-byte forms below U+0800 and four-byte forms below U+10000 are overlong; surrogates,
    // and values above U+10FFFF that an F4 lead can reach, are not scalar values.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF) {
        return 0;
    }
    return n;
}

// After run the token vector has been moved out, so each Scanner object is run once.
class Scanner {
  public:
    Scanner(std::string_view sql, bool block) : s_(sql), block_(block) {}

    std::vector<Token> run() {
        while (skipBlanksAndComments()) {
            scanToken();
        }
        return std::move(tokens_);
    }

    // Only an Error is caught. The token being scanned when it is thrown is never pushed, because
    // every reader throws before it calls push.
    std::vector<Token> runToFirstFault() {
        try {
            return run();
        } catch (const Error&) {
            return std::move(tokens_);
        }
    }

  private:
    // Returns 0 past the end, so lookahead such as at(pos_ + 1) needs no bounds test.
    unsigned char at(std::size_t i) const {
        return i < s_.size() ? static_cast<unsigned char>(s_[i]) : 0;
    }

    // Moves past blanks and comments; false at the end of the text.
    bool skipBlanksAndComments() {
        for (;;) {
            while (pos_ < s_.size() && isBlank(at(pos_))) {
                ++pos_;
            }
            // A -- comment ends before the newline, which the blank loop then skips; at the end of
            // the text with no newline it just ends there.
            if (at(pos_) == '-' && at(pos_ + 1) == '-') {
                while (pos_ < s_.size() && at(pos_) != '\n') {
                    ++pos_;
                }
            } else if (at(pos_) == '/' && at(pos_ + 1) == '*') {
                const std::size_t end = s_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) {
                    throw ora::error(ora::Code::CommentNotTerminated);
                }
                pos_ = end + 2;
            } else {
                return pos_ < s_.size();
            }
        }
    }

    // Callers must move pos_ past the whole token, quotes and prefixes included, before calling.
    // The length comes from pos_, while text may differ from the slice (an unescaped string
    // value).
    void push(TokenKind kind, std::string text, std::size_t begin) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.offset = begin;
        t.length = pos_ - begin;
        // Every token is a non-empty slice of the source: headings and messages cut it out.
        assert(t.length > 0 && t.offset + t.length <= s_.size());
        if (kind == TokenKind::Word) {
            t.upper = upperText(t.text);
        }
        tokens_.push_back(std::move(t));
    }

    void scanToken() {
        const std::size_t begin = pos_;
        const unsigned char c = at(pos_);
        const unsigned char next = at(pos_ + 1);
        // The N', Q' and NQ' forms are tested before the name branch; otherwise n'x' would read as
        // the word n followed by a string.
        if (c == '\'') {
            scanString(begin, pos_ + 1);
        } else if ((c == 'n' || c == 'N') && next == '\'') {
            scanString(begin, pos_ + 2);
        } else if ((c == 'q' || c == 'Q') && next == '\'') {
            scanAlternativeQuote(begin, pos_ + 2);
        } else if ((c == 'n' || c == 'N') && (next == 'q' || next == 'Q') && at(pos_ + 2) == '\'') {
            scanAlternativeQuote(begin, pos_ + 3);
        } else if (c == '"') {
            scanQuotedName(begin);
        } else if (isDigit(c) || (c == '.' && isDigit(next) && !afterDot(begin))) {
            scanNumber(begin);
        } else if (startsName(c)) {
            // Every byte from 0x80 up continues a name, so a multibyte letter is never split.
            while (pos_ < s_.size() && continuesName(at(pos_))) {
                ++pos_;
            }
            // The limit counts bytes, not characters.
            requireNameLength(pos_ - begin);
            push(TokenKind::Word, std::string(s_.substr(begin, pos_ - begin)), begin);
        } else if (c == ':') {
            scanColon(begin);
        } else {
            scanSymbol(begin);
        }
    }

    // N'...' comes here too and yields the same value as '...'. A doubled quote adds one quote to
    // the value, so 'it''s' gives it's with a length of 7.
    void scanString(std::size_t begin, std::size_t bodyStart) {
        std::string value;
        std::size_t i = bodyStart;
        for (;;) {
            if (i >= s_.size()) {
                throw ora::error(ora::Code::QuoteNotTerminated);
            }
            if (at(i) == '\'') {
                if (at(i + 1) == '\'') {
                    value += '\'';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            value += s_[i++];
        }
        pos_ = i;
        push(TokenKind::String, std::move(value), begin);
    }

    // q'<text>' with a delimiter of the writer's choice; brackets close with their partner.
    void scanAlternativeQuote(std::size_t begin, std::size_t delimiterAt) {
        // A missing or blank delimiter after q' ends the literal with QuoteNotTerminated.
        if (delimiterAt >= s_.size() || isBlank(at(delimiterAt))) {
            throw ora::error(ora::Code::QuoteNotTerminated);
        }
        char close = s_[delimiterAt];
        switch (close) {
            case '[':
                close = ']';
                break;
            case '(':
                close = ')';
                break;
            case '{':
                close = '}';
                break;
            case '<':
                close = '>';
                break;
            default:
                break;
        }
        // The body has no escapes: the first closing delimiter followed by a quote ends it. So
        // q'[it's]' gives it's, and a delimiter other than a bracket closes with itself, as q'!x!'
        // gives x.
        const char closing[3] = {close, '\'', 0};
        const std::size_t end = s_.find(closing, delimiterAt + 1);
        if (end == std::string_view::npos) {
            throw ora::error(ora::Code::QuoteNotTerminated);
        }
        pos_ = end + 2;
        push(TokenKind::String, std::string(s_.substr(delimiterAt + 1, end - delimiterAt - 1)),
             begin);
    }

    // No escape exists for a quote inside: the first " ends the name, and its text keeps the case
    // as written. The length limit counts only the bytes between the quotes.
    void scanQuotedName(std::size_t begin) {
        const std::size_t end = s_.find('"', begin + 1);
        if (end == std::string_view::npos) {
            throw ora::error(ora::Code::MissingDoubleQuote);
        }
        if (end == begin + 1) {
            throw ora::error(ora::Code::ZeroLengthIdentifier);
        }
        requireNameLength(end - begin - 1);
        pos_ = end + 1;
        push(TokenKind::QuotedName, std::string(s_.substr(begin + 1, end - begin - 1)), begin);
    }

    // The number takes digits, then an optional fraction and an optional exponent. "1.5e-3" is one
    // token and "1." is a number, but in "1e" the e has no digits, so it becomes a separate word.
    void scanNumber(std::size_t begin) {
        while (isDigit(at(pos_))) {
            ++pos_;
        }
        if (at(pos_) == '.' && at(pos_ + 1) != '.') {
            ++pos_;
            while (isDigit(at(pos_))) {
                ++pos_;
            }
        }
        if (at(pos_) == 'e' || at(pos_) == 'E') {
            std::size_t k = pos_ + 1;
            if (at(k) == '+' || at(k) == '-') {
                ++k;
            }
            if (isDigit(at(k))) {
                while (isDigit(at(k))) {
                    ++k;
                }
                pos_ = k;
            }
        }
        push(TokenKind::Number, std::string(s_.substr(begin, pos_ - begin)), begin);
    }

    // continuesName allows digits, so :1 is the parameter "1". The offset and length include the
    // colon, while text holds the name upper-cased without it.
    void scanColon(std::size_t begin) {
        const unsigned char next = at(pos_ + 1);
        if (continuesName(next)) {
            pos_ += 1;
            const std::size_t nameStart = pos_;
            while (pos_ < s_.size() && continuesName(at(pos_))) {
                ++pos_;
            }
            requireNameLength(pos_ - nameStart);
            push(TokenKind::Param, upperText(s_.substr(nameStart, pos_ - nameStart)), begin);
        } else if (next == '=' || next == ':') {
            pos_ += 2;
            push(TokenKind::Symbol, std::string(s_.substr(begin, 2)), begin);
        } else {
            throw ora::error(ora::Code::InvalidCharacter);
        }
    }

    // "1..10" is a range of a FOR loop: the second dot starts no number.
    bool afterDot(std::size_t begin) const { return begin > 0 && at(begin - 1) == '.'; }

    // The two-character symbols are tried before the single ones so that <= is not split into <
    // and =. At the end of the text substr returns one byte, which matches none of them.
    void scanSymbol(std::size_t begin) {
        if (block_ && at(pos_) == '%') {  // v%TYPE, t.c%TYPE in a block's declarations
            ++pos_;
            push(TokenKind::Symbol, "%", begin);
            return;
        }
        static constexpr std::string_view twoChar[] = {
            "||", "<>", "!=", "^=", "~=", "<=", ">=", "=>"};
        for (std::string_view sym : twoChar) {
            if (s_.substr(pos_, 2) == sym) {
                pos_ += 2;
                push(TokenKind::Symbol, std::string(sym), begin);
                return;
            }
        }
        // Any other byte, such as a lone !, | or ?, is an InvalidCharacter.
        static constexpr std::string_view oneChar = "(),.;+-*/=<>";
        if (oneChar.find(static_cast<char>(at(pos_))) == std::string_view::npos) {
            throw ora::error(ora::Code::InvalidCharacter);
        }
        pos_ += 1;
        push(TokenKind::Symbol, std::string(s_.substr(begin, 1)), begin);
    }

    static void requireNameLength(std::size_t bytes) {
        if (bytes > kMaxNameBytes) {
            throw ora::error(ora::Code::IdentifierTooLong);
        }
    }

    // A view of the caller's text. Tokens copy their text, so they do not depend on it after
    // scanning.
    std::string_view s_;
    bool block_ = false;  // a PL/SQL block: % is a symbol (%TYPE)
    std::size_t pos_ = 0;
    std::vector<Token> tokens_;
};

}  // namespace

// Letters beyond ASCII (any multi-byte UTF-8 sequence) may appear in unquoted names.
bool startsName(unsigned char c) {
    // Continuation bytes count as well, and whether the character is really a letter is not
    // checked.
    return isAsciiLetter(c) || c >= 0x80;
}
bool continuesName(unsigned char c) {
    return startsName(c) || isDigit(c) || c == '_' || c == '$' || c == '#';
}

// The NUL test runs first, so text holding a NUL fails with InvalidCharacter even if its encoding
// is also bad.
void requireUtf8(std::string_view text) {
    // SQLite reads SQL text only up to a NUL byte: one inside a literal would cut the statement.
    if (text.find('\0') != std::string_view::npos) {
        throw ora::error(ora::Code::InvalidCharacter);
    }
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            throw ora::error(ora::Code::PartialMultibyte);
        }
        i += n;
    }
}

std::vector<Token> tokenize(std::string_view sql) {
    requireUtf8(sql);
    return Scanner(sql, false).run();
}

std::vector<Token> tokenizeBlock(std::string_view sql) {
    requireUtf8(sql);
    return Scanner(sql, true).run();
}

// Unlike tokenize, this does not call requireUtf8 and so returns tokens from text of any encoding.
std::vector<Token> tokenizePrefix(std::string_view sql) {
    return Scanner(sql, false).runToFirstFault();
}

}  // namespace kavro::engine::dialect
