// Reads the statements that carry a password (SET ROLE, CREATE USER, ...) word by word from the
// raw text, so that a password of any shape is taken as Oracle takes it and no error ever quotes
// the statement.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dialect/values/ora_codes.h"

namespace kavro::engine::dialect {

class WordReader {
  public:
    explicit WordReader(std::string_view sql) : s_(sql) {}

    // Blanks and comments; an unterminated comment is ORA-01742.
    void skip();
    // The next unquoted word, upper-cased (empty when none).
    std::string word();
    // The next unquoted word without taking it.
    std::string peekWord();
    // A name or a password: "as written" or an unquoted run, upper-cased; a missing or empty one
    // is Error(code, message). A name is a letter and name characters; a password any run of
    // characters up to a blank, ';' or '"'.
    std::string item(bool nameOnly, ora::Code code);
    // A name that may carry a schema and a package: NAME[.NAME[.NAME]], each part as item() reads
    // a name, joined by '.'.
    std::string dottedName(ora::Code code);
    // Takes `symbol` when it comes next.
    bool take(char symbol);
    // Only blanks, comments and one ';' may follow.
    bool atEnd();

  private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace kavro::engine::dialect
