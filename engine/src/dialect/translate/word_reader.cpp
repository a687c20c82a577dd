#include "word_reader.h"

#include "dialect/values/ora_codes.h"
#include "dialect/values/text_case.h"
#include "kavro/engine.h"
#include "tokenizer.h"

namespace kavro::engine::dialect {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
// Unquoted names follow the tokenizer's rules.
bool isLetter(char c) {
    return startsName(static_cast<unsigned char>(c));
}
bool isNameChar(char c) {
    return continuesName(static_cast<unsigned char>(c));
}

}  // namespace

void WordReader::skip() {
    for (;;) {
        while (pos_ < s_.size() && isBlank(s_[pos_])) {
            ++pos_;
        }
        if (s_.substr(pos_, 2) == "--") {
            const std::size_t eol = s_.find('\n', pos_);
            pos_ = eol == std::string_view::npos ? s_.size() : eol;
        } else if (s_.substr(pos_, 2) == "/*") {
            const std::size_t close = s_.find("*/", pos_ + 2);
            if (close == std::string_view::npos) {
                throw ora::error(ora::Code::CommentNotTerminated);
            }
            pos_ = close + 2;
        } else {
            return;
        }
    }
}

std::string WordReader::word() {
    skip();
    const std::size_t begin = pos_;
    if (pos_ < s_.size() && isLetter(s_[pos_])) {
        while (pos_ < s_.size() && isNameChar(s_[pos_])) {
            ++pos_;
        }
    }
    return upperText(s_.substr(begin, pos_ - begin));
}

std::string WordReader::peekWord() {
    const std::size_t saved = pos_;
    std::string next = word();
    pos_ = saved;
    return next;
}

std::string WordReader::item(bool nameOnly, ora::Code code) {
    skip();
    if (pos_ < s_.size() && s_[pos_] == '"') {
        const std::size_t close = s_.find('"', pos_ + 1);
        if (close == std::string_view::npos || close == pos_ + 1) {
            throw ora::error(code);
        }
        const std::string text(s_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
        return text;
    }
    const std::size_t begin = pos_;
    while (pos_ < s_.size() && !isBlank(s_[pos_]) && s_[pos_] != ';' && s_[pos_] != '"' &&
           (!nameOnly || isNameChar(s_[pos_]))) {
        ++pos_;
    }
    if (pos_ == begin || (nameOnly && !isLetter(s_[begin]))) {
        throw ora::error(code);
    }
    return upperText(s_.substr(begin, pos_ - begin));
}

std::string WordReader::dottedName(ora::Code code) {
    std::string name = item(true, code);
    for (int parts = 1; parts < 3 && take('.'); ++parts) {
        name += "." + item(true, code);
    }
    return name;
}

bool WordReader::take(char symbol) {
    skip();
    if (pos_ < s_.size() && s_[pos_] == symbol) {
        ++pos_;
        return true;
    }
    return false;
}

bool WordReader::atEnd() {
    skip();
    if (pos_ < s_.size() && s_[pos_] == ';') {
        ++pos_;
        skip();
    }
    return pos_ == s_.size();
}

}  // namespace kavro::engine::dialect
