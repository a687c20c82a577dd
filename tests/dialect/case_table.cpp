/*
 * Turns a statement's outcome into one string, either its rows or the ORA code it fails with, so
 * SqlCase tables are checked by plain string equality on whatever database a QueryRunner reaches.
 */
#include "case_table.h"

#include <gtest/gtest.h>

#include <charconv>

namespace kavro::test {

std::string shownValue(const Value& v) {
    if (v.isNull()) {
        return "<null>";
    }
    if (v.isInteger()) {
        return std::to_string(v.asInteger());
    }
    if (v.isFloat()) {
        char buffer[64];
        // Without a format, to_chars writes the shortest text that reads back as the same double,
        // so 0.0625 stays 0.0625 and 0.5 keeps its leading zero.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.asFloat());
        return std::string(buffer, end.ptr);
    }
    return v.asText();
}

std::string oraCodeOf(const std::exception& e) {
    const std::string message = e.what();
    const std::size_t at = message.find("ORA-");
    // Nine characters keep ORA- and five digits and drop the message after them.
    return at == std::string::npos ? "not an ORA error: " + message : message.substr(at, 9);
}

std::string answerOf(const QueryRunner& run, const std::string& sql, const Params& params) {
    try {
        std::string out;
        for (const auto& row : run(sql, params).rows) {
            out += out.empty() ? "" : ";";
            for (std::size_t i = 0; i < row.size(); ++i) {
                out += (i ? "|" : "") + shownValue(row[i]);
            }
        }
        return out;
    } catch (const std::exception& e) {
        return oraCodeOf(e);
    }
}

void expectAnswers(const QueryRunner& run, const std::vector<SqlCase>& cases,
                   const Params& params) {
    for (const SqlCase& c : cases) {
        EXPECT_EQ(answerOf(run, c.sql, params), c.expected) << c.sql << "\n  why: " << c.why;
    }
}

}  // namespace kavro::test
