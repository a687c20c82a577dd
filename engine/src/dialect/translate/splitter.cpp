#include "splitter.h"

#include <algorithm>

#include "tokenizer.h"

namespace kavro::engine::dialect {

namespace {

// Index of the ';' that ends the block starting at tokens[begin] (BEGIN or DECLARE): the one
// after the END that closes the outermost BEGIN. tokens.size() when there is none.
std::size_t blockEnd(const std::vector<Token>& tokens, std::size_t begin) {
    int depth = 0;
    bool opened = false;
    for (std::size_t i = begin; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.isWord("BEGIN") || t.isWord("CASE")) {
            ++depth;
            opened = true;
        } else if (t.isWord("END") && !(i + 1 < tokens.size() && (tokens[i + 1].isWord("IF") ||
                                                                  tokens[i + 1].isWord("LOOP")))) {
            --depth;  // END IF and END LOOP close no BEGIN
        } else if (t.isSymbol(";") && opened && depth <= 0) {
            return i;
        }
    }
    return tokens.size();
}

}  // namespace

std::vector<std::string> splitStatements(std::string_view script) {
    const std::vector<Token> tokens = tokenizeBlock(script);
    std::vector<std::string> statements;
    std::size_t i = 0;
    while (i < tokens.size()) {
        if (tokens[i].isSymbol(";")) {  // an empty statement
            ++i;
            continue;
        }
        const bool block = tokens[i].isWord("BEGIN") || tokens[i].isWord("DECLARE");
        std::size_t last = i;  // the statement's last token
        if (block) {
            last = std::min(blockEnd(tokens, i), tokens.size() - 1);
        } else {
            while (last + 1 < tokens.size() && !tokens[last + 1].isSymbol(";")) {
                ++last;
            }
        }
        const std::size_t from = tokens[i].offset;
        const std::size_t to = tokens[last].offset + tokens[last].length;
        statements.emplace_back(script.substr(from, to - from));
        i = last + 1;
    }
    return statements;
}

}  // namespace kavro::engine::dialect
