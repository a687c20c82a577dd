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
    {{"SKIP", "LOCKED"}, "SKIP LOCKED"},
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

}  // namespace kavro::engine::dialect
