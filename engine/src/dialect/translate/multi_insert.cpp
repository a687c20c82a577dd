#include "multi_insert.h"

#include <string>

#include "dialect/values/ora_codes.h"
#include "step_text.h"

namespace kavro::engine::dialect {

namespace {

struct Into {
    TokenRange table;    // [schema.]table
    TokenRange columns;  // inside the parentheses; empty: every column
    TokenRange values;   // inside the parentheses; empty: the query's columns
};

// A WHEN condition and the INTO clauses it guards; the ELSE branch and the INTO clauses of an
// unconditional INSERT ALL have no condition.
struct Branch {
    TokenRange condition;
    bool isElse = false;
    std::vector<Into> into;
};

struct MultiInsert {
    bool first = false;  // INSERT FIRST
    bool conditional = false;
    std::vector<Branch> branches;
    TokenRange query;
};

class MultiInsertReader {
  public:
    MultiInsertReader(const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
        : t_(tokens), pos_(begin + 1), end_(end) {}

    MultiInsert read() {
        MultiInsert m;
        m.first = t_[pos_].isWord("FIRST");
        ++pos_;
        m.conditional = at("WHEN");
        if (!m.conditional) {
            if (m.first) {
                throw ora::error(ora::Code::MissingKeyword);  // FIRST needs WHEN
            }
            m.branches.push_back({{}, false, intoClauses()});
        }
        while (m.conditional && at("WHEN")) {
            Branch b;
            const std::size_t start = ++pos_;
            pos_ = conditionEnd(t_, pos_, end_);
            b.condition = {start, pos_};
            pos_ = expectWordAt(t_, pos_, end_, "THEN", ora::Code::MissingKeyword);
            b.into = intoClauses();
            m.branches.push_back(std::move(b));
        }
        if (m.conditional && at("ELSE")) {
            ++pos_;
            m.branches.push_back({{}, true, intoClauses()});
        }
        if (!startsQuery(pos_)) {
            throw ora::error(ora::Code::MissingSelect);
        }
        m.query = {pos_, end_};
        return m;
    }

  private:
    bool at(std::string_view word) const { return pos_ < end_ && t_[pos_].isWord(word); }
    bool startsQuery(std::size_t i) const {
        return i < end_ && (t_[i].isWord("SELECT") || t_[i].isWord("WITH") || t_[i].isSymbol("("));
    }

    std::vector<Into> intoClauses() {
        std::vector<Into> clauses;
        if (!at("INTO")) {
            throw ora::error(ora::Code::MissingInto);
        }
        while (at("INTO")) {
            Into into;
            const std::size_t start = ++pos_;
            pos_ = nameEnd(t_, pos_, end_);
            into.table = {start, pos_};
            if (aliasAt(t_, pos_, end_, {"VALUES", "INTO", "WHEN", "ELSE", "SELECT", "WITH"})) {
                ++pos_;  // VALUES cannot read the table, so its alias goes unused
            }
            if (pos_ < end_ && t_[pos_].isSymbol("(") && !startsQuery(pos_ + 1)) {
                into.columns = parenthesized();
            }
            if (at("VALUES")) {
                ++pos_;
                if (pos_ >= end_ || !t_[pos_].isSymbol("(")) {
                    throw ora::error(ora::Code::MissingLeftParenthesis);
                }
                into.values = parenthesized();
            }
            clauses.push_back(into);
        }
        return clauses;
    }

    TokenRange parenthesized() {
        const std::size_t close = closingParenthesis(t_, pos_, end_);
        const TokenRange inside{pos_ + 1, close};
        if (inside.empty()) {
            throw ora::error(ora::Code::MissingExpression);
        }
        pos_ = close + 1;
        return inside;
    }

    const std::vector<Token>& t_;
    std::size_t pos_;
    std::size_t end_;
};

// For INSERT FIRST: the number of the first WHEN whose condition is true, 0 for none (Null is not
// true, as in a CASE).
void firstTrueBranch(StepText& s, const MultiInsert& m) {
    s.words("CASE");
    int number = 0;
    for (const Branch& b : m.branches) {
        if (!b.isElse) {
            s.words("WHEN (").range(b.condition).words(") THEN " + std::to_string(++number));
        }
    }
    s.words("ELSE 0 END");
}

}  // namespace

bool isMultiInsert(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    return tokens[begin].isWord("INSERT") && begin + 1 < end &&
           (tokens[begin + 1].isWord("ALL") || tokens[begin + 1].isWord("FIRST"));
}

Translation translateMultiInsert(const std::vector<Token>& tokens, std::size_t begin,
                                 std::size_t end, const NameLookup& names, ParamTable& params) {
    const MultiInsert m = MultiInsertReader(tokens, begin, end).read();
    Translation t;
    t.kind = StatementKind::Write;
    bool typedByBinds = false;

    // The query runs once; every INTO reads its rows from the snapshot.
    StepText read(tokens);
    read.range(m.query);
    const SnapshotQuery source = read.snapshotQuery(names, params, typedByBinds);
    t.writeSteps.push_back({WriteStepRole::Snapshot, source.sql});

    int number = 0;
    for (const Branch& b : m.branches) {
        number += b.isElse ? 0 : 1;
        for (const Into& into : b.into) {
            StepText insert(tokens);
            insert.words("INSERT INTO").range(into.table);
            if (!into.columns.empty()) {
                insert.words("(").range(into.columns).words(")");
            }
            insert.words("SELECT");
            if (into.values.empty()) {
                insert.words("*");
            } else {
                insert.range(into.values);
            }
            insert.words("FROM").snapshot(source);
            if (m.first) {
                firstTrueBranch(insert.words("WHERE"), m);
                insert.words("= " + std::to_string(b.isElse ? 0 : number));
            } else if (b.isElse) {
                // ALL's ELSE: no WHEN was true.
                insert.words("WHERE CASE");
                for (const Branch& other : m.branches) {
                    if (!other.isElse) {
                        insert.words("WHEN (").range(other.condition).words(") THEN 1");
                    }
                }
                insert.words("ELSE 0 END = 0");
            } else if (m.conditional) {
                insert.words("WHERE (").range(b.condition).words(")");
            }
            t.writeSteps.push_back(
                {WriteStepRole::CountedWrite, insert.translate(names, params, typedByBinds)});
        }
    }
    t.typedByBinds = typedByBinds;
    return t;
}

}  // namespace kavro::engine::dialect
