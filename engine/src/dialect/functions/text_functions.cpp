#include "text_functions.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialect/values/ora_codes.h"
#include "dialect/values/text_case.h"
#include "function_guard.h"
#include "kavro/engine.h"
#include "oracle_values.h"

namespace kavro::engine::dialect::text_functions {

namespace {

// Padding asks for characters; Oracle cuts its result at VARCHAR2's limit in bytes as well.
constexpr long long kMaxPadCharacters = static_cast<long long>(kMaxTextBytes);

bool anyNull(int argc, Args argv) {
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            return true;
        }
    }
    return false;
}

// A text longer than VARCHAR2 holds in SQL is refused with Oracle's error for such a conversion.
void refuseBeyondVarchar2(std::size_t bytes) {
    if (bytes > kMaxTextBytes) {
        throw ora::error(ora::Code::BufferTooSmall,
                         {std::to_string(bytes), std::to_string(kMaxTextBytes)});
    }
}

// An argument about to be split into characters, refused by its size before any copy is made:
// RAW data reads as two hexadecimal digits a byte.
std::string splittableTextOf(sqlite3_value* v) {
    const auto bytes = static_cast<std::size_t>(sqlite3_value_bytes(v));
    refuseBeyondVarchar2(sqlite3_value_type(v) == SQLITE_BLOB ? 2 * bytes : bytes);
    return *textOf(v);
}

// Text split into its UTF-8 characters. The split takes many times the text's size, so an argument
// longer than VARCHAR2 holds is refused first.
std::vector<std::string_view> characters(std::string_view text) {
    refuseBeyondVarchar2(text.size());
    const std::vector<std::size_t> offsets = characterOffsets(text);
    std::vector<std::string_view> out;
    out.reserve(offsets.size() - 1);
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        out.push_back(text.substr(offsets[i], offsets[i + 1] - offsets[i]));
    }
    return out;
}

std::string joined(const std::vector<std::string_view>& chars, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        out += chars[i];
    }
    return out;
}

// The first `count` characters, or as many whole ones as VARCHAR2's limit holds.
std::string leadingCharacters(const std::vector<std::string_view>& chars, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && out.size() + chars[i].size() <= kMaxTextBytes; ++i) {
        out += chars[i];
    }
    return out;
}

enum class Side { Left, Right };

// LPAD / RPAD: the text cut or padded to `n` characters.
void pad(sqlite3_context* ctx, int argc, Args argv, Side side) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long n = std::min(*wholeNumberOf(argv[1]), kMaxPadCharacters);
    const std::string text = splittableTextOf(argv[0]);
    const std::string filler = argc == 3 ? splittableTextOf(argv[2]) : std::string(" ");
    if (n < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto chars = characters(text);
    const auto width = static_cast<std::size_t>(n);
    if (chars.size() >= width || text.size() >= kMaxTextBytes) {
        // Too long: the first n characters, on either side.
        resultText(ctx, leadingCharacters(chars, width));
        return;
    }
    const auto fill = characters(filler);
    std::string padding;
    for (std::size_t i = 0; i < width - chars.size(); ++i) {
        const std::string_view next = fill[i % fill.size()];
        if (text.size() + padding.size() + next.size() > kMaxTextBytes) {
            break;
        }
        padding += next;
    }
    resultText(ctx, side == Side::Left ? padding + text : text + padding);
}

// Whether `chars` holds `sub` starting at character `at`.
bool matchesAt(const std::vector<std::string_view>& chars, const std::vector<std::string_view>& sub,
               std::size_t at) {
    if (at + sub.size() > chars.size()) {
        return false;
    }
    return std::equal(sub.begin(), sub.end(), chars.begin() + static_cast<std::ptrdiff_t>(at));
}

enum class Order { Greatest, Least };

// GREATEST / LEAST compare in the type of the first argument: numbers numerically (the others
// converted, ORA-01722 when they are no numbers), anything else as text. Any Null gives Null.
void extreme(sqlite3_context* ctx, int argc, Args argv, Order order) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool wantGreater = order == Order::Greatest;
    if (isNumeric(argv[0])) {
        int best = 0;
        Decimal bestValue = *numberOf(argv[0]);
        for (int i = 1; i < argc; ++i) {
            const Decimal value = *numberOf(argv[i]);
            const int c = compareDecimal(value, bestValue);
            if (wantGreater ? c > 0 : c < 0) {
                best = i;
                bestValue = value;
            }
        }
        if (isNumeric(argv[best])) {
            sqlite3_result_value(ctx, argv[best]);
        } else if (auto whole = toInteger(bestValue)) {
            sqlite3_result_int64(ctx, *whole);
        } else {
            sqlite3_result_double(ctx, toDouble(bestValue));
        }
        return;
    }
    std::string bestText = *textOf(argv[0]);
    for (int i = 1; i < argc; ++i) {
        std::string text = *textOf(argv[i]);
        const int c = text.compare(bestText);
        if (wantGreater ? c > 0 : c < 0) {
            bestText = std::move(text);
        }
    }
    resultText(ctx, bestText);
}

// The character whose UTF-8 bytes are the number's bytes (the database character set is
// AL32UTF8): CHR(65) is 'A', CHR(50089) is 'é'.
std::string characterOfCode(long long code) {
    if (code < 0 || code > 0xFFFFFFFFLL) {
        throw ora::detailed(
            ora::Code::InvalidNumber,
            "CHR(" + std::to_string(code) + ") is not a character of the database character set");
    }
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<char>((code >> shift) & 0xFF);
        if (!bytes.empty() || byte != 0 || shift == 0) {
            bytes += byte;
        }
    }
    const std::vector<std::size_t> offsets = characterOffsets(bytes);
    const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const bool oneCharacter = offsets.size() == 2 && !decoded.contains(QChar::ReplacementCharacter);
    if (!oneCharacter || decoded.toUtf8() != QByteArray(bytes.data(), bytes.size())) {
        throw ora::detailed(
            ora::Code::InvalidNumber,
            "CHR(" + std::to_string(code) + ") is not a character of the database character set");
    }
    return bytes;
}

bool isLetterOrDigit(std::string_view character) {
    const QList<uint> codes =
        QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())).toUcs4();
    return !codes.isEmpty() && QChar::isLetterOrNumber(static_cast<char32_t>(codes.front()));
}

bool inSet(const std::vector<std::string_view>& set, std::string_view c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

// The characters of `text` left after dropping those of `set` from the given ends.
std::string trimmed(const std::string& text, const std::vector<std::string_view>& set, bool left,
                    bool right) {
    const auto chars = characters(text);
    std::size_t from = 0;
    std::size_t to = chars.size();
    while (left && from < to && inSet(set, chars[from])) {
        ++from;
    }
    while (right && to > from && inSet(set, chars[to - 1])) {
        --to;
    }
    return joined(chars, from, to);
}

void trimSide(sqlite3_context* ctx, int argc, Args argv, Side side) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string set = argc == 2 ? splittableTextOf(argv[1]) : std::string(" ");
    resultText(ctx, trimmed(splittableTextOf(argv[0]), characters(set), side == Side::Left,
                            side == Side::Right));
}

}  // namespace

void lpad(sqlite3_context* ctx, int argc, Args argv) {
    pad(ctx, argc, argv, Side::Left);
}

void rpad(sqlite3_context* ctx, int argc, Args argv) {
    pad(ctx, argc, argv, Side::Right);
}

// Position (from 1) of the nth occurrence of sub, searching from pos; a negative pos counts from
// the end and searches backwards. 0 when there is none.
void instr(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long position = argc >= 3 ? *wholeNumberOf(argv[2]) : 1;
    const long long nth = argc == 4 ? *wholeNumberOf(argv[3]) : 1;
    if (nth < 1) {
        throw ora::error(ora::Code::ArgumentOutOfRange, {std::to_string(nth)});
    }
    const std::string text = splittableTextOf(argv[0]);
    const std::string searched = splittableTextOf(argv[1]);
    const auto chars = characters(text);
    const auto sub = characters(searched);
    const auto length = static_cast<long long>(chars.size());
    long long found = 0;
    if (position > 0) {
        for (long long at = position - 1; at < length; ++at) {
            if (matchesAt(chars, sub, static_cast<std::size_t>(at)) && ++found == nth) {
                sqlite3_result_int64(ctx, at + 1);
                return;
            }
        }
    } else if (position < 0) {
        for (long long at = length + position; at >= 0; --at) {
            if (matchesAt(chars, sub, static_cast<std::size_t>(at)) && ++found == nth) {
                sqlite3_result_int64(ctx, at + 1);
                return;
            }
        }
    }
    sqlite3_result_int64(ctx, 0);
}

void replace(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string text = *textOf(argv[0]);
    const std::string what = textOf(argv[1]).value_or("");
    const std::string with = argc == 3 ? textOf(argv[2]).value_or("") : std::string();
    if (what.empty()) {
        resultText(ctx, text);
        return;
    }
    // Whole UTF-8 characters always match whole characters, so a byte search is exact. The
    // result's size is known from the matches before anything is built.
    std::size_t matches = 0;
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + what.size())) {
        ++matches;
    }
    if (with.size() > what.size()) {
        requireTextFits(text.size() + matches * (with.size() - what.size()));
    }
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out += with;
        from = at + what.size();
    }
    out.append(text, from);
    resultText(ctx, out);
}

// First letter of each word upper-case, the others lower-case; words are runs of letters and
// digits.
void initcap(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string text = splittableTextOf(argv[0]);
    std::string out;
    bool inWord = false;
    for (std::string_view c : characters(text)) {
        const bool wordCharacter = isLetterOrDigit(c);
        out += !wordCharacter ? std::string(c) : inWord ? lowerText(c) : upperText(c);
        inWord = wordCharacter;
    }
    resultText(ctx, out);
}

void greatest(sqlite3_context* ctx, int argc, Args argv) {
    extreme(ctx, argc, argv, Order::Greatest);
}

void least(sqlite3_context* ctx, int argc, Args argv) {
    extreme(ctx, argc, argv, Order::Least);
}

void nvl2(sqlite3_context* ctx, int argc, Args argv) {
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[2] : argv[1]);
}

void chr(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string c = characterOfCode(*wholeNumberOf(argv[0]));
    sqlite3_result_text(ctx, c.data(), static_cast<int>(c.size()), SQLITE_TRANSIENT);
}

// Each character of `from` found in the text becomes the character at the same place of `to`, or
// goes when `to` is shorter; the first place of a character repeated in `from` counts.
void translate(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string fromText = splittableTextOf(argv[1]);
    const std::string toText = splittableTextOf(argv[2]);
    const auto from = characters(fromText);
    const auto to = characters(toText);
    const std::string text = splittableTextOf(argv[0]);
    std::string out;
    for (std::string_view c : characters(text)) {
        const auto at = std::find(from.begin(), from.end(), c);
        if (at == from.end()) {
            out += c;
        } else if (const auto index = static_cast<std::size_t>(at - from.begin());
                   index < to.size()) {
            out += to[index];
        }
    }
    resultText(ctx, out);
}

// CONCAT(a, b) is a || b: Null reads as empty text.
void concat(sqlite3_context* ctx, int argc, Args argv) {
    const std::string left = textOf(argv[0]).value_or("");
    const std::string right = textOf(argv[1]).value_or("");
    requireTextFits(left.size() + right.size());
    resultText(ctx, left + right);
}

void trim(sqlite3_context* ctx, int argc, Args argv) {
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string mode = *textOf(argv[0]);
    const std::string set = splittableTextOf(argv[1]);
    const auto setChars = characters(set);
    if (setChars.size() != 1) {
        throw ora::error(ora::Code::TrimSetTooLong);
    }
    resultText(ctx,
               trimmed(splittableTextOf(argv[2]), setChars, mode != "TRAILING", mode != "LEADING"));
}

void ltrim(sqlite3_context* ctx, int argc, Args argv) {
    trimSide(ctx, argc, argv, Side::Left);
}

void rtrim(sqlite3_context* ctx, int argc, Args argv) {
    trimSide(ctx, argc, argv, Side::Right);
}

void likeEscape(sqlite3_context* ctx, int argc, Args argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string escape = *textOf(argv[0]);
    if (characterOffsets(escape).size() != 2) {
        throw ora::error(ora::Code::EscapeNotOneCharacter);
    }
    if (argc == 2 && !isNull(argv[1])) {
        // The characters are views into the text, which must outlive them.
        const std::string text = splittableTextOf(argv[1]);
        const std::vector<std::string_view> pattern = characters(text);
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] != escape) {
                continue;
            }
            const bool followed =
                i + 1 < pattern.size() &&
                (pattern[i + 1] == "%" || pattern[i + 1] == "_" || pattern[i + 1] == escape);
            if (!followed) {
                throw ora::error(ora::Code::IllegalAfterEscape);
            }
            ++i;  // the escaped character
        }
    }
    sqlite3_result_value(ctx, argv[0]);
}

}  // namespace kavro::engine::dialect::text_functions
