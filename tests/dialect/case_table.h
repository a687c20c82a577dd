// Tables of statements and Oracle's answers: each case a statement, the answer Oracle gives and
// why, run through the translator on an OracleDb.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "oracle_db.h"

namespace kavro::test {

struct SqlCase {
    std::string sql;
    // The rows as text: values joined by '|', rows by ';', Null as "<null>", no rows as "";
    // or the ORA code the statement fails with ("ORA-01427").
    std::string expected;
    const char* why;
};

// A value as the tables of cases write it: "<null>", a whole number, a double's shortest text, or
// the text itself.
std::string shownValue(const Value& v);
// The ORA code ("ORA-01427") an error message carries, or "not an ORA error: <message>".
std::string oraCodeOf(const std::exception& e);

// Runs one statement of Oracle's dialect on some database and gives its rows: the same tables of
// cases hold on the embedded engine and on a server.
using QueryRunner = std::function<Rows(const std::string& sql, const Params& params)>;

// The answer of one statement in the form of SqlCase::expected.
std::string answerOf(const QueryRunner& run, const std::string& sql, const Params& params = {});

void expectAnswers(const QueryRunner& run, const std::vector<SqlCase>& cases,
                   const Params& params = {});

inline QueryRunner runnerOf(OracleDb& db) {
    return [&db](const std::string& sql, const Params& params) { return db.query(sql, params); };
}

inline std::string answerOf(OracleDb& db, const std::string& sql, const Params& params = {}) {
    return answerOf(runnerOf(db), sql, params);
}

inline void expectAnswers(OracleDb& db, const std::vector<SqlCase>& cases,
                          const Params& params = {}) {
    expectAnswers(runnerOf(db), cases, params);
}

}  // namespace kavro::test
