#include "unbuilt.h"

#include <initializer_list>

#include "dialect/values/ora_codes.h"

namespace kavro::engine::dialect {

namespace {

// A construct is known by its first tokens: words, "(" for an opening parenthesis and "'" for a
// text literal.
struct Construct {
    std::initializer_list<std::string_view> start;
    std::string_view feature;
};

constexpr std::string_view kText = "'";

const Construct kConstructs[] = {
    // statements
    {{"ALTER", "SESSION"}, "ALTER SESSION"},
    // clauses
    {{"PIVOT"}, "PIVOT"},
    {{"UNPIVOT"}, "UNPIVOT"},
    {{"MODEL"}, "MODEL"},
    {{"MATCH_RECOGNIZE"}, "MATCH_RECOGNIZE"},
    // expressions
    {{"EXTRACT", "("}, "EXTRACT"},
    {{"TIMESTAMP", kText}, "TIMESTAMP literals"},
    {{"INTERVAL", kText}, "INTERVAL literals"},
    {{"ALL", "("}, "comparisons with ALL"},
    {{"ANY", "("}, "comparisons with ANY"},
    {{"SOME", "("}, "comparisons with SOME"},
};

constexpr std::string_view kFunctions[] = {
    "REGEXP_LIKE", "REGEXP_REPLACE",  "REGEXP_SUBSTR", "REGEXP_INSTR", "REGEXP_COUNT",
    "BITAND",      "RATIO_TO_REPORT", "LENGTHB",       "SYSTIMESTAMP",
};

bool matches(const Token& t, std::string_view part) {
    if (part == kText) {
        return t.kind == TokenKind::String;
    }
    if (part == "(") {
        return t.isSymbol("(");
    }
    return t.isWord(part);
}

}  // namespace

Error unimplementedFeature(std::string_view feature) {
    return ora::detailed(ora::Code::UnimplementedFeature, feature);
}

void refuseUnbuiltAt(const std::vector<Token>& tokens, std::size_t pos, std::size_t end) {
    for (const Construct& c : kConstructs) {
        std::size_t at = pos;
        bool all = true;
        for (std::string_view part : c.start) {
            if (at >= end || !matches(tokens[at], part)) {
                all = false;
                break;
            }
            ++at;
        }
        if (all) {
            throw unimplementedFeature(c.feature);
        }
    }
}

void refuseUnbuiltFunction(std::string_view upperName) {
    for (std::string_view name : kFunctions) {
        if (name == upperName) {
            throw unimplementedFeature(name);
        }
    }
}

void refuseUnbuiltStatement(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    const auto refuse = [](const char* what) { throw unimplementedFeature(what); };
    if (tokens[begin].isWord("MERGE")) {
        refuse("MERGE");
    }
    if (tokens[begin].isWord("INSERT") && begin + 1 < end &&
        (tokens[begin + 1].isWord("ALL") || tokens[begin + 1].isWord("FIRST"))) {
        refuse("INSERT ALL and INSERT FIRST");
    }
    int depth = 0;
    for (std::size_t i = begin; i + 1 < end; ++i) {
        depth += tokens[i].isSymbol("(") ? 1 : tokens[i].isSymbol(")") ? -1 : 0;
        if (depth == 0 && tokens[i].isWord("FOR") && tokens[i + 1].isWord("UPDATE")) {
            refuse("SELECT ... FOR UPDATE");
        }
    }
}

}  // namespace kavro::engine::dialect
