// Oracle's regular expressions on PCRE2: a pattern compiled with the options of an Oracle match
// parameter ('i', 'c', 'n', 'm', 'x'), its compile errors as Oracle's ORA-127nn codes, and the
// search for the n-th match in character positions of UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

namespace kavro::engine::dialect::regex {

// PCRE2 options for an Oracle match parameter; ORA-01760 for a letter Oracle does not take. Of
// 'i' and 'c' the last one written wins; without either the match is case-sensitive (the
// session's sort is binary).
std::uint32_t optionsOf(std::string_view matchParameter);

// One match: byte offsets into the subject of the whole match and of each group (-1 for a group
// that took no part in it).
struct Match {
    std::vector<std::ptrdiff_t> starts;
    std::vector<std::ptrdiff_t> ends;

    bool hasGroup(std::size_t group) const { return group < starts.size() && starts[group] >= 0; }
};

class Pattern {
  public:
    // ORA-12725 to ORA-12733 for a pattern PCRE2 refuses, as Oracle names the fault.
    Pattern(std::string_view pattern, std::uint32_t options);
    ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // The matches of `subject` one after another from byte offset `from`, each search starting
    // where the last match ended (one character further after an empty match), at most `limit`
    // of them (0: all). The subject is checked as UTF-8 once.
    std::vector<Match> matches(std::string_view subject, std::size_t from, std::size_t limit);

    std::size_t groupCount() const { return groups_; }

  private:
    struct Code;
    std::unique_ptr<Code> code_;
    std::size_t groups_ = 0;
};

// The compiled pattern of argument `patternArg` with options `options`, kept on the statement
// for the next row while the pattern is a constant of the statement.
Pattern& patternOf(sqlite3_context* ctx, int patternArg, std::string_view pattern,
                   std::uint32_t options);

}  // namespace kavro::engine::dialect::regex
