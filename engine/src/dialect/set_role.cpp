#include "set_role.h"

#include "kavro/engine.h"
#include "text_case.h"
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

class RoleReader {
  public:
    explicit RoleReader(std::string_view sql) : s_(sql) {}

    // Blanks and comments; an unterminated comment counts as the end.
    void skip() {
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
                    throw Error(1742, "comment not terminated properly");
                }
                pos_ = close + 2;
            } else {
                return;
            }
        }
    }

    // The next unquoted word, upper-cased (empty when none).
    std::string word() {
        skip();
        const std::size_t begin = pos_;
        if (pos_ < s_.size() && isLetter(s_[pos_])) {
            while (pos_ < s_.size() && isNameChar(s_[pos_])) {
                ++pos_;
            }
        }
        return upperText(s_.substr(begin, pos_ - begin));
    }

    // A name or a password: "as written" or an unquoted run, upper-cased. Empty when none.
    std::string item(bool nameOnly, int code, const char* message) {
        skip();
        if (pos_ < s_.size() && s_[pos_] == '"') {
            const std::size_t close = s_.find('"', pos_ + 1);
            if (close == std::string_view::npos || close == pos_ + 1) {
                throw Error(code, message);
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
            throw Error(code, message);
        }
        return upperText(s_.substr(begin, pos_ - begin));
    }

    // Only blanks, comments and one ';' may follow.
    bool atEnd() {
        skip();
        if (pos_ < s_.size() && s_[pos_] == ';') {
            ++pos_;
            skip();
        }
        return pos_ == s_.size();
    }

  private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<Translation> translateSetRole(std::string_view sql) {
    RoleReader reader(sql);
    try {
        if (reader.word() != "SET" || reader.word() != "ROLE") {
            return std::nullopt;
        }
    } catch (const Error&) {
        return std::nullopt;  // not SET ROLE: the tokenizer reports the fault
    }
    Translation t;
    t.kind = StatementKind::SetRole;
    t.role = reader.item(true, 1937, "missing or invalid role name");
    if (reader.atEnd()) {
        return t;
    }
    if (reader.word() != "IDENTIFIED" || reader.word() != "BY") {
        throw Error(933, "SQL command not properly ended");
    }
    t.password = reader.item(false, 988, "missing or invalid password(s)");
    if (!reader.atEnd()) {
        throw Error(933, "SQL command not properly ended");
    }
    return t;
}

}  // namespace kavro::engine::dialect
