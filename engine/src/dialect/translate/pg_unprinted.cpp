#include "pg_unprinted.h"

#include <string>

#include "unbuilt.h"

namespace kavro::engine::dialect {

namespace {

struct Unprinted {
    const char* first;
    const char* second;
    const char* feature;
};

// Pairs of words that start a construct, and how the refusal names it.
constexpr Unprinted kUnprinted[] = {
    {"CONNECT", "BY", "CONNECT BY on PostgreSQL"},
};

}  // namespace

void refuseUnprintedOnServer(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i + 1 < end; ++i) {
        for (const Unprinted& u : kUnprinted) {
            if (tokens[i].isWord(u.first) && tokens[i + 1].isWord(u.second)) {
                throw unimplementedFeature(u.feature);
            }
        }
    }
}

}  // namespace kavro::engine::dialect
