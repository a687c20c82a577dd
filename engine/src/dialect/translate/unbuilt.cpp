#include "unbuilt.h"

#include <initializer_list>

#include "dialect/values/ora_codes.h"

namespace kavro::engine::dialect {

namespace {

// A construct is known by its first words.
struct Construct {
    std::initializer_list<std::string_view> start;
    std::string_view feature;
};

const Construct kConstructs[] = {
    {{"PIVOT"}, "PIVOT"},
    {{"UNPIVOT"}, "UNPIVOT"},
    {{"MODEL"}, "MODEL"},
    {{"MATCH_RECOGNIZE"}, "MATCH_RECOGNIZE"},
};

}  // namespace

Error unimplementedFeature(std::string_view feature) {
    return ora::detailed(ora::Code::UnimplementedFeature, feature);
}

void refuseUnbuiltAt(const std::vector<Token>& tokens, std::size_t pos, std::size_t end) {
    for (const Construct& c : kConstructs) {
        std::size_t at = pos;
        bool all = true;
        for (std::string_view part : c.start) {
            if (at >= end || !tokens[at].isWord(part)) {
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
