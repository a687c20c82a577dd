#include "row_lock.h"

#include <charconv>

#include "dialect/values/ora_codes.h"
#include "step_text.h"
#include "unbuilt.h"

namespace kavro::engine::dialect {

namespace {

// The clause starts at the first FOR UPDATE outside parentheses.
std::size_t clauseStart(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    int depth = 0;
    for (std::size_t i = begin; i + 1 < end; ++i) {
        depth += tokens[i].isSymbol("(") ? 1 : tokens[i].isSymbol(")") ? -1 : 0;
        if (depth == 0 && tokens[i].isWord("FOR") && tokens[i + 1].isWord("UPDATE")) {
            return i;
        }
    }
    return end;
}

}  // namespace

std::size_t readForUpdate(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                          RowLock& lock) {
    const std::size_t start = clauseStart(tokens, begin, end);
    lock = {};
    if (start == end) {
        return end;
    }
    std::size_t pos = start + 2;
    if (pos < end && tokens[pos].isWord("OF")) {
        // The columns only say which tables' rows lock; the whole database locks here.
        do {
            pos = nameEnd(tokens, pos + 1, end);
        } while (pos < end && tokens[pos].isSymbol(","));
    }
    lock.wait = RowLockWait::AsWrite;
    if (pos < end && tokens[pos].isWord("NOWAIT")) {
        lock.wait = RowLockWait::NoWait;
        ++pos;
    } else if (pos < end && tokens[pos].isWord("WAIT")) {
        ++pos;
        const std::string* text =
            pos < end && tokens[pos].kind == TokenKind::Number ? &tokens[pos].text : nullptr;
        int seconds = -1;
        if (text) {
            const auto [p, ec] =
                std::from_chars(text->data(), text->data() + text->size(), seconds);
            if (ec != std::errc() || p != text->data() + text->size()) {
                seconds = -1;
            }
        }
        if (seconds < 0) {
            throw ora::error(ora::Code::InvalidWaitInterval);
        }
        lock.wait = RowLockWait::Seconds;
        lock.seconds = seconds;
        ++pos;
    }
    if (pos != end) {
        refuseUnbuiltAt(tokens, pos, end);
        throw ora::error(ora::Code::NotProperlyEnded);
    }
    return start;
}

}  // namespace kavro::engine::dialect
