#include "merge.h"

#include <optional>
#include <string>

#include "dialect/values/ora_codes.h"
#include "step_text.h"

namespace kavro::engine::dialect {

namespace {

struct Assignment {
    TokenRange column;  // [alias.]column
    TokenRange value;
};

struct MatchedBranch {
    std::vector<Assignment> set;
    TokenRange where;        // empty: every matched row
    TokenRange deleteWhere;  // empty: no DELETE WHERE
};

struct NotMatchedBranch {
    TokenRange columns;  // inside the parentheses; empty: every column
    TokenRange values;   // inside the parentheses
    TokenRange where;
};

struct Merge {
    TokenRange target;  // [schema.]table
    std::optional<std::size_t> targetAlias;
    TokenRange source;  // a table's name, or the query inside the parentheses
    bool sourceIsQuery = false;
    std::optional<std::size_t> sourceAlias;
    TokenRange on;  // inside the parentheses
    std::optional<MatchedBranch> matched;
    std::optional<NotMatchedBranch> notMatched;
};

class MergeReader {
  public:
    MergeReader(const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
        : t_(tokens), pos_(begin), end_(end) {}

    Merge read() {
        Merge m;
        pos_ = expectWordAt(t_, pos_, end_, "MERGE", ora::Code::InvalidStatement);
        pos_ = expectWordAt(t_, pos_, end_, "INTO", ora::Code::MissingInto);
        m.target = name();
        m.targetAlias = alias({"USING"});
        pos_ = expectWordAt(t_, pos_, end_, "USING", ora::Code::MissingKeyword);
        if (pos_ < end_ && t_[pos_].isSymbol("(")) {
            m.source = parenthesized();
            m.sourceIsQuery = true;
        } else {
            m.source = name();
        }
        m.sourceAlias = alias({"ON"});
        pos_ = expectWordAt(t_, pos_, end_, "ON", ora::Code::MissingOn);
        if (pos_ >= end_ || !t_[pos_].isSymbol("(")) {
            throw ora::error(ora::Code::MissingLeftParenthesis);
        }
        m.on = parenthesized();
        while (pos_ < end_) {
            pos_ = expectWordAt(t_, pos_, end_, "WHEN", ora::Code::MissingKeyword);
            if (pos_ < end_ && t_[pos_].isWord("NOT")) {
                if (m.notMatched) {
                    throw ora::error(ora::Code::NotProperlyEnded);
                }
                pos_ = expectWordAt(t_, pos_ + 1, end_, "MATCHED", ora::Code::MissingKeyword);
                pos_ = expectWordAt(t_, pos_, end_, "THEN", ora::Code::MissingKeyword);
                m.notMatched = notMatched();
            } else {
                if (m.matched) {
                    throw ora::error(ora::Code::NotProperlyEnded);
                }
                pos_ = expectWordAt(t_, pos_, end_, "MATCHED", ora::Code::MissingKeyword);
                pos_ = expectWordAt(t_, pos_, end_, "THEN", ora::Code::MissingKeyword);
                m.matched = matched();
            }
        }
        if (!m.matched && !m.notMatched) {
            throw ora::error(ora::Code::MissingKeyword);
        }
        return m;
    }

  private:
    TokenRange name() {
        const std::size_t start = pos_;
        pos_ = nameEnd(t_, pos_, end_);
        return {start, pos_};
    }

    std::optional<std::size_t> alias(std::initializer_list<std::string_view> keywords) {
        if (aliasAt(t_, pos_, end_, keywords)) {
            return pos_++;
        }
        return std::nullopt;
    }

    // The tokens inside the parentheses opening at pos_; pos_ moves past them.
    TokenRange parenthesized() {
        const std::size_t close = closingParenthesis(t_, pos_, end_);
        const TokenRange inside{pos_ + 1, close};
        if (inside.empty()) {
            throw ora::error(ora::Code::MissingExpression);
        }
        pos_ = close + 1;
        return inside;
    }

    TokenRange condition() {
        const std::size_t start = pos_;
        pos_ = conditionEnd(t_, pos_, end_);
        return {start, pos_};
    }

    MatchedBranch matched() {
        pos_ = expectWordAt(t_, pos_, end_, "UPDATE", ora::Code::MissingKeyword);
        pos_ = expectWordAt(t_, pos_, end_, "SET", ora::Code::MissingSet);
        MatchedBranch b;
        do {
            Assignment a;
            a.column = name();
            if (pos_ >= end_ || !t_[pos_].isSymbol("=")) {
                throw ora::error(ora::Code::MissingEqualSign);
            }
            const std::size_t start = ++pos_;
            pos_ = expressionEnd(t_, pos_, end_);
            a.value = {start, pos_};
            b.set.push_back(a);
        } while (pos_ < end_ && t_[pos_].isSymbol(",") && ++pos_);
        if (pos_ < end_ && t_[pos_].isWord("WHERE")) {
            ++pos_;
            b.where = condition();
        }
        if (pos_ < end_ && t_[pos_].isWord("DELETE")) {
            pos_ = expectWordAt(t_, pos_ + 1, end_, "WHERE", ora::Code::MissingKeyword);
            b.deleteWhere = condition();
        }
        return b;
    }

    NotMatchedBranch notMatched() {
        pos_ = expectWordAt(t_, pos_, end_, "INSERT", ora::Code::MissingKeyword);
        NotMatchedBranch b;
        if (pos_ < end_ && t_[pos_].isSymbol("(")) {
            b.columns = parenthesized();
        }
        pos_ = expectWordAt(t_, pos_, end_, "VALUES", ora::Code::MissingValues);
        if (pos_ >= end_ || !t_[pos_].isSymbol("(")) {
            throw ora::error(ora::Code::MissingLeftParenthesis);
        }
        b.values = parenthesized();
        if (pos_ < end_ && t_[pos_].isWord("WHERE")) {
            ++pos_;
            b.where = condition();
        }
        return b;
    }

    const std::vector<Token>& t_;
    std::size_t pos_;
    std::size_t end_;
};

bool sameNameToken(const Token& a, const Token& b) {
    if (a.kind != b.kind) {
        return false;
    }
    return a.kind == TokenKind::Word ? a.upper == b.upper : a.text == b.text;
}

std::string shownName(const Token& t) {
    return "\"" + (t.kind == TokenKind::Word ? t.upper : t.text) + "\"";
}

// ORA-38104 when an assignment sets a column the ON condition reads from the target: the rows
// matched must stay the rows the condition chose.
void refuseUpdatedOnColumns(const std::vector<Token>& t, const Merge& m) {
    if (!m.matched) {
        return;
    }
    const std::size_t sourceQualifier =
        m.sourceAlias ? *m.sourceAlias : (m.sourceIsQuery ? t.size() : m.source.end - 1);
    const std::size_t targetName = m.targetAlias ? *m.targetAlias : m.target.end - 1;
    for (const Assignment& a : m.matched->set) {
        const Token& column = t[a.column.end - 1];
        for (std::size_t i = m.on.begin; i < m.on.end; ++i) {
            if (!sameNameToken(t[i], column) || (i + 1 < m.on.end && t[i + 1].isSymbol("."))) {
                continue;
            }
            const bool qualified = i >= m.on.begin + 2 && t[i - 1].isSymbol(".");
            if (qualified && sourceQualifier < t.size() &&
                sameNameToken(t[i - 2], t[sourceQualifier])) {
                continue;  // the source's column of that name
            }
            throw ora::error(ora::Code::OnClauseColumnUpdated,
                             {shownName(t[targetName]) + "." + shownName(column)});
        }
    }
}

}  // namespace

Translation translateMerge(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                           const NameLookup& names, ParamTable& params) {
    const Merge m = MergeReader(tokens, begin, end).read();
    refuseUpdatedOnColumns(tokens, m);

    // How the steps name the target and the source's rows (the snapshot takes the source's name).
    const auto target = [&](StepText& s) -> StepText& {
        return m.targetAlias ? s.range({*m.targetAlias, *m.targetAlias + 1}) : s.range(m.target);
    };
    const auto sourceName = [&](StepText& s) -> StepText& {
        if (m.sourceAlias) {
            return s.range({*m.sourceAlias, *m.sourceAlias + 1});
        }
        return m.sourceIsQuery ? s.words("KAVRO_SOURCE")
                               : s.range({m.source.end - 1, m.source.end});
    };
    const auto targetWithAlias = [&](StepText& s) -> StepText& {
        s.range(m.target);
        return m.targetAlias ? s.range({*m.targetAlias, *m.targetAlias + 1}) : s;
    };

    Translation t;
    t.kind = StatementKind::Write;
    bool typedByBinds = false;

    // The source joined to the target once: per source row, the target row it matches (Null for
    // none) and whether the row is to be updated or inserted.
    StepText read(tokens);
    read.words("SELECT");
    target(read).words(".ROWID KAVRO_MERGE_ROW,");
    if (m.matched) {
        target(read.words("CASE WHEN")).words(".ROWID IS NOT NULL");
        if (!m.matched->where.empty()) {
            read.words("AND (").range(m.matched->where).words(")");
        }
        read.words("THEN 1 ELSE 0 END KAVRO_MERGE_UPDATE,");
    } else {
        read.words("0 KAVRO_MERGE_UPDATE,");
    }
    if (m.notMatched) {
        target(read.words("CASE WHEN")).words(".ROWID IS NULL");
        if (!m.notMatched->where.empty()) {
            read.words("AND (").range(m.notMatched->where).words(")");
        }
        read.words("THEN 1 ELSE 0 END KAVRO_MERGE_INSERT,");
    } else {
        read.words("0 KAVRO_MERGE_INSERT,");
    }
    sourceName(read).words(".* FROM");
    if (m.sourceIsQuery) {
        read.words("(").range(m.source).words(")");
    } else {
        read.range(m.source);
    }
    if (m.sourceAlias || m.sourceIsQuery) {
        sourceName(read);
    }
    targetWithAlias(read.words("LEFT JOIN")).words("ON (").range(m.on).words(")");
    const SnapshotQuery source = read.snapshotQuery(names, params, typedByBinds);
    t.writeSteps.push_back({WriteStepRole::Snapshot, source.sql});

    if (m.matched) {
        t.writeSteps.push_back(
            {WriteStepRole::RefuseUnstable,
             "SELECT 1 FROM temp.\"" + std::string(kWriteSourceTable) +
                 "\" WHERE \"KAVRO_MERGE_UPDATE\" = 1 GROUP BY \"KAVRO_MERGE_ROW\" HAVING "
                 "COUNT(*) > 1 LIMIT 1"});

        // Each row to update takes its values from the one source row that matched it.
        StepText update(tokens);
        targetWithAlias(update.words("UPDATE")).words("SET (");
        for (std::size_t i = 0; i < m.matched->set.size(); ++i) {
            const TokenRange& column = m.matched->set[i].column;
            update.words(i ? "," : "").range({column.end - 1, column.end});
        }
        update.words(") = (SELECT");
        for (std::size_t i = 0; i < m.matched->set.size(); ++i) {
            update.words(i ? "," : "").range(m.matched->set[i].value);
        }
        sourceName(update.words("FROM").snapshot(source))
            .words("WHERE KAVRO_MERGE_UPDATE = 1 AND KAVRO_MERGE_ROW =");
        target(update).words(".ROWID) WHERE");
        target(update).words(".ROWID IN (SELECT KAVRO_MERGE_ROW FROM");
        update.snapshot(source).words("WHERE KAVRO_MERGE_UPDATE = 1)");
        t.writeSteps.push_back(
            {WriteStepRole::CountedWrite, update.translate(names, params, typedByBinds)});

        // DELETE WHERE sees the rows as the update left them, and only those it updated.
        if (!m.matched->deleteWhere.empty()) {
            StepText remove(tokens);
            targetWithAlias(remove.words("DELETE FROM")).words("WHERE");
            target(remove).words(".ROWID IN (SELECT KAVRO_MERGE_ROW FROM").snapshot(source);
            sourceName(remove).words("WHERE KAVRO_MERGE_UPDATE = 1 AND (");
            remove.range(m.matched->deleteWhere).words("))");
            t.writeSteps.push_back(
                {WriteStepRole::Write, remove.translate(names, params, typedByBinds)});
        }
    }

    if (m.notMatched) {
        StepText insert(tokens);
        insert.words("INSERT INTO").range(m.target);
        if (!m.notMatched->columns.empty()) {
            insert.words("(").range(m.notMatched->columns).words(")");
        }
        insert.words("SELECT").range(m.notMatched->values).words("FROM").snapshot(source);
        sourceName(insert).words("WHERE KAVRO_MERGE_INSERT = 1");
        t.writeSteps.push_back(
            {WriteStepRole::CountedWrite, insert.translate(names, params, typedByBinds)});
    }
    t.typedByBinds = typedByBinds;
    return t;
}

}  // namespace kavro::engine::dialect
