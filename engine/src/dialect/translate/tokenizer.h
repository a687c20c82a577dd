// Splits Oracle-dialect SQL into tokens: words, quoted names, string literals, numbers, :params
// and symbols. Comments and blanks are dropped; every token keeps its place in the source so
// headings and statement slices can be cut from the original text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavro::engine::dialect {

enum class TokenKind {
    Word,        // unquoted identifier or keyword
    QuotedName,  // "identifier"
    String,      // 'text', N'text', q'[text]'
    Number,      // 12, 1.5, .5, 1e10
    Param,       // :name or :1
    Symbol,      // operators and punctuation
};

struct Token {
    TokenKind kind = TokenKind::Symbol;
    // Word: as written; QuotedName: between the quotes; String: the value (quotes removed, ''
    // undone); Number: as written; Param: the name upper-cased; Symbol: the symbol.
    std::string text;
    std::string upper;  // Word: upper-cased (all Unicode letters); other kinds: empty
    std::size_t offset = 0;
    std::size_t length = 0;

    bool isSymbol(std::string_view symbol) const {
        return kind == TokenKind::Symbol && text == symbol;
    }
    bool isWord(std::string_view upperKeyword) const {
        return kind == TokenKind::Word && upper == upperKeyword;
    }
};

// Oracle's limit for identifiers, in bytes.
inline constexpr std::size_t kMaxNameBytes = 128;

// Characters of unquoted names: a letter first (any non-ASCII letter included), then letters,
// digits, '_', '$' and '#'.
bool startsName(unsigned char c);
bool continuesName(unsigned char c);

// Throws Error: ORA-01756 (string not terminated), ORA-01740 / ORA-01741 (bad quoted name),
// ORA-01742 (comment not terminated), ORA-00911 (invalid character), ORA-00972 (name too long),
// ORA-29275 (invalid UTF-8).
std::vector<Token> tokenize(std::string_view sql);

// As tokenize, for a PL/SQL block, where % is a symbol (v%TYPE).
std::vector<Token> tokenizeBlock(std::string_view sql);

// The tokens up to the first fault of the text (none thrown): for looking at a statement that is
// still being written.
std::vector<Token> tokenizePrefix(std::string_view sql);

// Throws ORA-29275 when `text` is not well-formed UTF-8, ORA-00911 when it holds a NUL byte.
void requireUtf8(std::string_view text);

}  // namespace kavro::engine::dialect
