// Compiles Oracle match parameters and patterns into PCRE2 code and runs successive searches over
// UTF-8 text; the 8-bit code unit width is defined before pcre2.h so the library's plain names map
// to its 8-bit functions. A Pattern owns the compiled code, match data sized for its groups and a
// match context carrying the backtracking limit, and matches reuses them for each search.
// patternOf stores a Pattern with its source text and options as SQLite auxdata on the pattern
// argument, so a statement compiles a constant pattern once and recompiles when text or options
// differ. compileError and matchError turn PCRE2 codes into Oracle errors.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "regex_pattern.h"

#include <pcre2.h>

#include <algorithm>
#include <cassert>
#include <new>
#include <string>

#include "dialect/values/ora_codes.h"
#include "kavro/engine.h"

namespace kavro::engine::dialect::regex {

namespace {

// Oracle takes patterns of at most 512 bytes.
constexpr std::size_t kMaxPatternBytes = 512;
// Backtracking steps one search may take before it is refused, so that a pattern such as
// (a+)+b on a long text ends the statement instead of holding the connection.
constexpr std::uint32_t kMatchLimit = 5'000'000;

// pcre2_get_error_message returns the message length, or a negative code for an unknown code or a
// too-small buffer, in which case only the number is reported.
std::string pcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    return n > 0 ? std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n))
                 : "error " + std::to_string(code);
}

// PCRE2 compile errors with an Oracle counterpart map to it, several PCRE2 codes sharing one
// Oracle code; any other becomes an illegal-argument error carrying PCRE2's own message.
Error compileError(int code) {
    switch (code) {
        case PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS:
        case PCRE2_ERROR_UNMATCHED_CLOSING_PARENTHESIS:
            return ora::error(ora::Code::RegexUnmatchedParenthesis);
        case PCRE2_ERROR_MISSING_SQUARE_BRACKET:
            return ora::error(ora::Code::RegexUnmatchedBracket);
        case PCRE2_ERROR_BAD_SUBPATTERN_REFERENCE:
            return ora::error(ora::Code::RegexInvalidBackReference);
        case PCRE2_ERROR_CLASS_RANGE_ORDER:
        case PCRE2_ERROR_CLASS_INVALID_RANGE:
            return ora::error(ora::Code::RegexInvalidRange);
        case PCRE2_ERROR_UNKNOWN_POSIX_CLASS:
        case PCRE2_ERROR_POSIX_CLASS_NOT_IN_CLASS:
            return ora::error(ora::Code::RegexInvalidCharacterClass);
        case PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER:
        case PCRE2_ERROR_QUANTIFIER_TOO_BIG:
            return ora::error(ora::Code::RegexInvalidInterval);
        case PCRE2_ERROR_PATTERN_TOO_LARGE:
        case PCRE2_ERROR_PATTERN_TOO_COMPLICATED:
            return ora::error(ora::Code::RegexTooLong);
        default:
            return ora::detailed(ora::Code::IllegalFunctionArgument,
                                 "regular expression: " + pcreMessage(code));
    }
}

// Any of the three resource limits is reported as a user error (only the match limit is set here;
// depth and heap keep PCRE2's defaults), invalid UTF-8 in the subject as a partial multibyte
// character, and anything else as internal.
Error matchError(int code) {
    if (code == PCRE2_ERROR_MATCHLIMIT || code == PCRE2_ERROR_DEPTHLIMIT ||
        code == PCRE2_ERROR_HEAPLIMIT) {
        return ora::detailed(ora::Code::IllegalFunctionArgument,
                             "the regular expression needs too much backtracking on this text");
    }
    // PCRE2's UTF-8 error codes are consecutive negative numbers with ERR1 the highest and ERR21
    // the lowest, so this range holds all of them.
    if (code <= PCRE2_ERROR_UTF8_ERR1 && code >= PCRE2_ERROR_UTF8_ERR21) {
        return ora::error(ora::Code::PartialMultibyte);
    }
    return ora::internal({"regular expression match", pcreMessage(code)});
}

// Bytes of the UTF-8 character that starts at `at`.
std::size_t characterBytes(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three, else
    // four, so 0xC3 gives 2. The min keeps a truncated last character from reaching past the
    // text's end.
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(n, text.size() - at);
}

}  // namespace

// Holds the PCRE2 handles behind Pattern; if the constructor throws after code_ exists, code_ is
// destroyed with it and this destructor frees whatever was created so far.
struct Pattern::Code {
    pcre2_code* compiled = nullptr;
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* context = nullptr;

    ~Code() {
        pcre2_match_context_free(context);
        pcre2_match_data_free(matchData);
        pcre2_code_free(compiled);
    }
};

std::uint32_t optionsOf(std::string_view matchParameter) {
    // UTF reads pattern and subject as UTF-8; DOLLAR_ENDONLY lets $ match only at the very end,
    // not also before a final newline. An empty parameter keeps just these two.
    std::uint32_t options = PCRE2_UTF | PCRE2_DOLLAR_ENDONLY;
    for (const char c : matchParameter) {
        switch (c) {
            case 'i':
                options |= PCRE2_CASELESS;
                break;
            case 'c':
                // Letters apply in order, so "ic" ends case-sensitive and "ci" caseless.
                options &= ~PCRE2_CASELESS;
                break;
            case 'n':
                options |= PCRE2_DOTALL;
                break;
            case 'm':
                // Oracle's multi-line mode: ^ and $ at every line; $ then also before a newline.
                options |= PCRE2_MULTILINE;
                options &= ~PCRE2_DOLLAR_ENDONLY;
                break;
            case 'x':
                options |= PCRE2_EXTENDED;
                break;
            default:
                // Any other character, an uppercase letter or a space included, is refused.
                throw ora::error(ora::Code::IllegalFunctionArgument);
        }
    }
    return options;
}

Pattern::Pattern(std::string_view pattern, std::uint32_t options)
    : code_(std::make_unique<Code>()) {
    // The limit counts bytes, so 200 three-byte characters (600 bytes) are refused.
    if (pattern.size() > kMaxPatternBytes) {
        throw ora::error(ora::Code::RegexTooLong);
    }
    int error = 0;
    PCRE2_SIZE offset = 0;
    // The length is passed, so the pattern needs no terminating zero.
    code_->compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                    options, &error, &offset, nullptr);
    if (!code_->compiled) {
        // Invalid UTF-8 in the pattern is reported as for invalid UTF-8 in the subject.
        if (error >= PCRE2_ERROR_UTF8_ERR21 && error <= PCRE2_ERROR_UTF8_ERR1) {
            throw ora::error(ora::Code::PartialMultibyte);
        }
        throw compileError(error);
    }
    std::uint32_t captures = 0;
    // The capture count sets how many groups matches records: 0 through groups_.
    pcre2_pattern_info(code_->compiled, PCRE2_INFO_CAPTURECOUNT, &captures);
    groups_ = captures;
    // Match data made from the pattern has room for group 0 and every capture group, so the
    // ovector covers all groups_ + 1 pairs read in matches.
    code_->matchData = pcre2_match_data_create_from_pattern(code_->compiled, nullptr);
    code_->context = pcre2_match_context_create(nullptr);
    if (!code_->matchData || !code_->context) {
        throw std::bad_alloc();
    }
    // The limit applies to each single pcre2_match call, so every search within one matches call
    // starts with a fresh count.
    pcre2_set_match_limit(code_->context, kMatchLimit);
}

Pattern::~Pattern() = default;

std::vector<Match> Pattern::matches(std::string_view subject, std::size_t from, std::size_t limit) {
    std::vector<Match> found;
    const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // The first search validates the whole subject as UTF-8; later ones skip that, which relies on
    // `from` staying at a character start.
    std::uint32_t checked = 0;  // PCRE2_NO_UTF_CHECK once the text has been checked
    // from == subject.size() is still searched, so a pattern that matches empty text finds it at
    // the end.
    while (from <= subject.size() && (limit == 0 || found.size() < limit)) {
        const int rc = pcre2_match(code_->compiled, text, subject.size(), from, checked,
                                   code_->matchData, code_->context);
        if (rc == PCRE2_ERROR_NOMATCH) {
            break;
        }
        if (rc < 0) {
            throw matchError(rc);
        }
        checked = PCRE2_NO_UTF_CHECK;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(code_->matchData);
        Match match;
        for (std::size_t g = 0; g <= groups_; ++g) {
            // A group that took no part in this match has PCRE2_UNSET in its pair and is stored as
            // -1, -1.
            const bool took = ovector[2 * g] != PCRE2_UNSET;
            match.starts.push_back(took ? static_cast<std::ptrdiff_t>(ovector[2 * g]) : -1);
            match.ends.push_back(took ? static_cast<std::ptrdiff_t>(ovector[2 * g + 1]) : -1);
        }
        const auto start = static_cast<std::size_t>(match.starts[0]);
        const auto end = static_cast<std::size_t>(match.ends[0]);
        found.push_back(std::move(match));
        // After a non-empty match the next search starts where it ended; after an empty one it
        // steps one whole character, or stops at the end. For x* on "ab": empty matches at 0, 1
        // and 2, then stop, giving three.
        if (end > start) {
            from = end;
        } else if (end < subject.size()) {
            from = end + characterBytes(subject, end);
        } else {
            break;
        }
    }
    return found;
}

namespace {

// What a statement keeps on a constant pattern argument: the pattern compiled with one set of
// options.
struct CachedPattern {
    // Text and options are kept so a later row can check that the stored compile fits its own
    // call.
    std::string pattern;
    std::uint32_t options = 0;
    Pattern compiled;

    CachedPattern(std::string_view text, std::uint32_t opts)
        : pattern(text), options(opts), compiled(text, opts) {}
};

}  // namespace

// sqlite3_get_auxdata returns what an earlier row set on this argument; SQLite keeps it across
// rows only while the argument is a constant, so a pattern varying by row is compiled afresh on
// each row.
Pattern& patternOf(sqlite3_context* ctx, int patternArg, std::string_view pattern,
                   std::uint32_t options) {
    if (auto* cached = static_cast<CachedPattern*>(sqlite3_get_auxdata(ctx, patternArg))) {
        // Both must match, since the options argument can change from row to row even when the
        // pattern is constant.
        if (cached->options == options && cached->pattern == pattern) {
            return cached->compiled;
        }
    }
    auto made = std::make_unique<CachedPattern>(pattern, options);
    // Released before set_auxdata because SQLite's destructor takes it over, also on failure;
    // keeping it in the unique_ptr as well would delete it twice.
    CachedPattern* kept = made.release();
    // SQLite owns it from here on (and drops it after this call when the pattern varies by row).
    sqlite3_set_auxdata(ctx, patternArg, kept,
                        [](void* p) { delete static_cast<CachedPattern*>(p); });
    // Kept for this call in any case; for the next rows only while the pattern is a constant.
    auto* again = static_cast<CachedPattern*>(sqlite3_get_auxdata(ctx, patternArg));
    if (!again) {
        throw std::bad_alloc();  // SQLite could not keep it and dropped it already
    }
    assert(again == kept);
    return again->compiled;
}

}  // namespace kavro::engine::dialect::regex
