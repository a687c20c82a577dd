/*
 * Tracks ancestor paths for hierarchical queries and builds SYS_CONNECT_BY_PATH text. step encodes
 * a row's PRIOR values as one entry, checks that no entry on the parent's path blob is equal, and
 * returns that path with the entry appended. A child row then passes that blob back into step or
 * has. has runs the same search without appending, and connectByPath joins the parent's text, the
 * separator and the value. No state is kept between calls: the whole path travels in the blob.
 */
#include "tree_functions.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dialect/values/ora_codes.h"
#include "function_guard.h"
#include "oracle_values.h"

namespace kavro::engine::dialect::tree_functions {

namespace {

// A path is a run of entries, one per ancestor: the entry's length (4 bytes), then its values,
// each a type byte and its bytes. Numbers are compared as numbers (1 and 1.0 are one value).
void appendLength(std::string& out, std::size_t n) {
    // The length is written in the machine's byte order and read back with memcpy in onPath, so
    // the encoding and the decoding agree.
    const auto v = static_cast<std::uint32_t>(n);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Encodes argc values as one entry: 'N' for Null, 'F' plus 8 bytes of a double for integers and
// floats, 'T' or 'B' plus a 4-byte length and the bytes for text and blobs. The integer 1 and the
// float 1.0 both become 'F' followed by the bytes of 1.0, so they compare equal. The tag keeps the
// text 'a' apart from the blob 'a'.
std::string entryOf(int argc, sqlite3_value** argv) {
    std::string entry;
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        switch (sqlite3_value_type(v)) {
            case SQLITE_NULL:
                entry += 'N';
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(v);
                entry += 'F';
                entry.append(reinterpret_cast<const char*>(&d), sizeof d);
                break;
            }
            default: {
                const bool blob = sqlite3_value_type(v) == SQLITE_BLOB;
                // The pointer is fetched before sqlite3_value_bytes, the order SQLite asks for, so
                // the byte count matches the form returned.
                const void* bytes = blob ? sqlite3_value_blob(v) : sqlite3_value_text(v);
                const auto size = static_cast<std::size_t>(sqlite3_value_bytes(v));
                entry += blob ? 'B' : 'T';
                appendLength(entry, size);
                entry.append(static_cast<const char*>(bytes), size);
                break;
            }
        }
    }
    return entry;
}

// Anything but a blob, such as the Null given for a root's parent, becomes an empty path. onPath
// then finds nothing and step starts a fresh path.
std::string_view pathOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_BLOB) {
        return {};
    }
    const auto size = static_cast<std::size_t>(sqlite3_value_bytes(v));
    return {static_cast<const char*>(sqlite3_value_blob(v)), size};
}

// Walks the length-prefixed entries and compares each body with `entry`, stopping when fewer than
// 4 bytes remain. Example: a path holding one number is 4 + 9 bytes, and an entry for 1.0 matches
// its 9-byte body.
bool onPath(std::string_view path, std::string_view entry) {
    std::size_t at = 0;
    while (at + sizeof(std::uint32_t) <= path.size()) {
        std::uint32_t length = 0;
        std::memcpy(&length, path.data() + at, sizeof length);
        at += sizeof length;
        if (path.substr(at, length) == entry) {
            return true;
        }
        at += length;
    }
    return false;
}

}  // namespace

void step(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        // argv[0] is the parent's path and the remaining argc - 1 arguments are this row's values.
        const std::string_view path = pathOf(argv[0]);
        const std::string entry = entryOf(argc - 1, argv + 1);
        if (onPath(path, entry)) {
            throw ora::error(ora::Code::ConnectByLoop);
        }
        std::string out(path);
        appendLength(out, entry.size());
        out += entry;
        // SQLITE_TRANSIENT makes SQLite take its own copy, because `out` is freed when the lambda
        // returns.
        sqlite3_result_blob64(ctx, out.data(), out.size(), SQLITE_TRANSIENT);
    });
}

void has(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3_result_int(ctx, onPath(pathOf(argv[0]), entryOf(argc - 1, argv + 1)) ? 1 : 0);
    });
}

void connectByPath(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const std::string separator = textOf(argv[1]).value_or("");
        const std::string value = textOf(argv[2]).value_or("");
        // An empty separator skips the check, since find("") would match at position 0 for every
        // value.
        if (!separator.empty() && value.find(separator) != std::string::npos) {
            throw ora::error(ora::Code::SeparatorInPath);
        }
        const std::string parent = textOf(argv[0]).value_or("");
        // The combined length is checked before the concatenation builds the string.
        requireTextFits(parent.size() + separator.size() + value.size());
        resultText(ctx, parent + separator + value);
    });
}

}  // namespace kavro::engine::dialect::tree_functions
