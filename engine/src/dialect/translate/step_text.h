// The Oracle text of one step of a several-statement write, put together from pieces of the
// user's statement and words of the engine's own, then translated like any statement. Also the
// small token scans that find where the user's pieces end.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/values/ora_codes.h"
#include "name_lookup.h"
#include "param_table.h"
#include "tokenizer.h"

namespace kavro::engine::dialect {

// A run of a statement's tokens: [begin, end).
struct TokenRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool empty() const { return begin >= end; }
};

// The query that fills the snapshot: its Oracle tokens and their SQLite translation.
struct SnapshotQuery {
    std::vector<Token> tokens;
    std::string sql;
};

class StepText {
  public:
    explicit StepText(const std::vector<Token>& source) : source_(source) {}
    // The engine's own words (never a user's text).
    StepText& words(std::string_view oracleText);
    // The user's tokens of `range`, as written.
    StepText& range(TokenRange range);
    // The snapshot, as a table to read. The step is typed with the snapshot's query in its place
    // (so its columns have their types: dates, CHAR comparisons), then reads the snapshot.
    StepText& snapshot(const SnapshotQuery& query);

    // Translates the step (a query or a DML statement) with the statement's shared parameters;
    // sets `typedByBinds` when the step's types depend on its binds.
    std::string translate(const NameLookup& names, ParamTable& params, bool& typedByBinds) const;
    // Translates the step as the query that fills the snapshot.
    SnapshotQuery snapshotQuery(const NameLookup& names, ParamTable& params,
                                bool& typedByBinds) const;

  private:
    const std::vector<Token>& source_;
    std::vector<Token> typed_;  // the snapshot's query in parentheses where it is read
    std::vector<Token> plain_;  // the snapshot's name there
    const SnapshotQuery* snapshot_ = nullptr;
    int uses_ = 0;  // how many times the step reads it
};

// The index of the ')' closing the '(' at `open`; ORA-00907 when there is none before `end`.
std::size_t closingParenthesis(const std::vector<Token>& tokens, std::size_t open, std::size_t end);

// The end of the (possibly dotted, possibly quoted) name starting at `pos`; ORA-00903 when no
// name starts there.
std::size_t nameEnd(const std::vector<Token>& tokens, std::size_t pos, std::size_t end);

// The end of the condition / expression starting at `pos`, as the parser reads it.
std::size_t conditionEnd(const std::vector<Token>& tokens, std::size_t pos, std::size_t end);
std::size_t expressionEnd(const std::vector<Token>& tokens, std::size_t pos, std::size_t end);

// A word at `pos` that is an alias: not one of `keywords`.
bool aliasAt(const std::vector<Token>& tokens, std::size_t pos, std::size_t end,
             std::initializer_list<std::string_view> keywords);

// Throws `code` unless tokens[pos] is the word `upper`; returns the position after it.
std::size_t expectWordAt(const std::vector<Token>& tokens, std::size_t pos, std::size_t end,
                         std::string_view upper, ora::Code code);

}  // namespace kavro::engine::dialect
