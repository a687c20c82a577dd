#include "regex_functions.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"
#include "oracle_values.h"
#include "regex_pattern.h"

namespace kavro::engine::dialect::regex_functions {

namespace {

constexpr int kPatternArg = 1;
// Groups a call may name: \1 to \9, and REGEXP_SUBSTR / REGEXP_INSTR's last argument.
constexpr long long kMaxGroup = 9;

// A numeric argument: `fallback` when it is not given, nullopt when it is Null (the result is
// then Null), ORA-01428 below `least`.
std::optional<long long> wholeArg(int argc, Args argv, int index, long long fallback,
                                  long long least) {
    if (index >= argc) {
        return fallback;
    }
    const auto n = wholeNumberOf(argv[index]);
    if (n && *n < least) {
        throw ora::error(ora::Code::ArgumentOutOfRange, {std::to_string(*n)});
    }
    return n;
}

std::optional<long long> groupArg(int argc, Args argv, int index) {
    auto group = wholeArg(argc, argv, index, 0, 0);
    if (group && *group > kMaxGroup) {
        throw ora::error(ora::Code::ArgumentOutOfRange, {std::to_string(*group)});
    }
    return group;
}

// The options of the match parameter at `index`; a missing or Null one is the default.
std::uint32_t optionsArg(int argc, Args argv, int index) {
    const auto text = index < argc ? textOf(argv[index]) : std::nullopt;
    return regex::optionsOf(text ? *text : std::string_view());
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset of 1-based character `position`; nullopt past the text's last character.
std::optional<std::size_t> byteOffsetOf(std::string_view text, long long position) {
    long long seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuationByte(text[i]) && ++seen == position) {
            return i;
        }
    }
    return std::nullopt;
}

// The 1-based character position of byte offset `offset` (one past the last character at the
// text's end).
long long characterPosition(std::string_view text, std::ptrdiff_t offset) {
    long long position = 1;
    for (std::ptrdiff_t i = 0; i < offset; ++i) {
        if (!isContinuationByte(text[static_cast<std::size_t>(i)])) {
            ++position;
        }
    }
    return position;
}

// The source's matches from `position`, at most `limit` (0: all); none when the position lies
// past the text.
std::vector<regex::Match> matchesFrom(sqlite3_context* ctx, std::string_view source,
                                      std::string_view pattern, std::uint32_t options,
                                      long long position, std::size_t limit) {
    regex::Pattern& compiled = regex::patternOf(ctx, kPatternArg, pattern, options);
    const auto from = byteOffsetOf(source, position);
    return from ? compiled.matches(source, *from, limit) : std::vector<regex::Match>{};
}

// Where group `group` of the `occurrence`-th match from `position` lies, as byte offsets; nullopt
// when there is no such match or the group took no part in it.
std::optional<std::pair<std::ptrdiff_t, std::ptrdiff_t>> groupOfMatch(
    sqlite3_context* ctx, std::string_view source, std::string_view pattern, std::uint32_t options,
    long long position, long long occurrence, long long group) {
    const auto nth = static_cast<std::size_t>(occurrence);
    const auto found = matchesFrom(ctx, source, pattern, options, position, nth);
    const auto g = static_cast<std::size_t>(group);
    if (found.size() < nth || !found.back().hasGroup(g)) {
        return std::nullopt;
    }
    return std::pair(found.back().starts[g], found.back().ends[g]);
}

// The replacement text for one match: \1 to \9 are its groups (empty when the group took no part
// or the pattern has no such group), \\ is one backslash; any other character stands for itself.
void appendReplacement(std::string& out, std::string_view with, std::string_view source,
                       const regex::Match& match) {
    for (std::size_t i = 0; i < with.size(); ++i) {
        const char next = i + 1 < with.size() ? with[i + 1] : '\0';
        if (with[i] == '\\' && next >= '1' && next <= '9') {
            const auto group = static_cast<std::size_t>(next - '0');
            if (match.hasGroup(group)) {
                out.append(source.substr(
                    static_cast<std::size_t>(match.starts[group]),
                    static_cast<std::size_t>(match.ends[group] - match.starts[group])));
            }
            ++i;
        } else if (with[i] == '\\' && next == '\\') {
            out += '\\';
            ++i;
        } else {
            out += with[i];
        }
    }
}

}  // namespace

void like(sqlite3_context* ctx, int argc, Args argv) {
    const auto source = textOf(argv[0]);
    const auto pattern = textOf(argv[1]);
    const std::uint32_t options = optionsArg(argc, argv, 2);
    if (!source || !pattern) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto found = matchesFrom(ctx, *source, *pattern, options, 1, 1);
    sqlite3_result_int(ctx, found.empty() ? 0 : 1);
}

void replace(sqlite3_context* ctx, int argc, Args argv) {
    const auto source = textOf(argv[0]);
    const auto pattern = textOf(argv[1]);
    const auto with = argc > 2 ? textOf(argv[2]) : std::nullopt;
    const auto position = wholeArg(argc, argv, 3, 1, 1);
    const auto occurrence = wholeArg(argc, argv, 4, 0, 0);
    const std::uint32_t options = optionsArg(argc, argv, 5);
    if (!source || !position || !occurrence) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!pattern) {
        resultText(ctx, *source);  // nothing to look for: the text as it is
        return;
    }
    const auto nth = static_cast<std::size_t>(*occurrence);
    auto found = matchesFrom(ctx, *source, *pattern, options, *position, nth);
    if (nth > 0) {
        if (found.size() < nth) {
            found.clear();
        } else {
            found.erase(found.begin(), found.end() - 1);  // only the n-th is replaced
        }
    }
    std::string out;
    std::size_t copied = 0;
    for (const regex::Match& match : found) {
        const auto start = static_cast<std::size_t>(match.starts[0]);
        out.append(*source, copied, start - copied);
        appendReplacement(out, with ? *with : std::string_view(), *source, match);
        copied = static_cast<std::size_t>(match.ends[0]);
        requireTextFits(out.size());
    }
    out.append(*source, copied, std::string::npos);
    requireTextFits(out.size());
    resultText(ctx, out);
}

void substr(sqlite3_context* ctx, int argc, Args argv) {
    const auto source = textOf(argv[0]);
    const auto pattern = textOf(argv[1]);
    const auto position = wholeArg(argc, argv, 2, 1, 1);
    const auto occurrence = wholeArg(argc, argv, 3, 1, 1);
    const std::uint32_t options = optionsArg(argc, argv, 4);
    const auto group = groupArg(argc, argv, 5);
    if (!source || !pattern || !position || !occurrence || !group) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto span = groupOfMatch(ctx, *source, *pattern, options, *position, *occurrence, *group);
    if (!span) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, source->substr(static_cast<std::size_t>(span->first),
                                   static_cast<std::size_t>(span->second - span->first)));
}

void instr(sqlite3_context* ctx, int argc, Args argv) {
    const auto source = textOf(argv[0]);
    const auto pattern = textOf(argv[1]);
    const auto position = wholeArg(argc, argv, 2, 1, 1);
    const auto occurrence = wholeArg(argc, argv, 3, 1, 1);
    const auto returnOption = wholeArg(argc, argv, 4, 0, 0);
    const std::uint32_t options = optionsArg(argc, argv, 5);
    const auto group = groupArg(argc, argv, 6);
    if (!source || !pattern || !position || !occurrence || !returnOption || !group) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto span = groupOfMatch(ctx, *source, *pattern, options, *position, *occurrence, *group);
    if (!span) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // Return option 0: where the match starts; any other: the character after it.
    const std::ptrdiff_t at = *returnOption == 0 ? span->first : span->second;
    sqlite3_result_int64(ctx, characterPosition(*source, at));
}

void count(sqlite3_context* ctx, int argc, Args argv) {
    const auto source = textOf(argv[0]);
    const auto pattern = textOf(argv[1]);
    const auto position = wholeArg(argc, argv, 2, 1, 1);
    const std::uint32_t options = optionsArg(argc, argv, 3);
    if (!source || !pattern || !position) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto found = matchesFrom(ctx, *source, *pattern, options, *position, 0);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(found.size()));
}

}  // namespace kavro::engine::dialect::regex_functions
