#include "unbuilt_statements.h"

#include "dialect/values/ora_codes.h"

namespace kavro::engine::dialect {

void refuseUnbuiltStatement(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    const auto refuse = [](const char* what) {
        throw ora::detailed(ora::Code::UnimplementedFeature, what);
    };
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
