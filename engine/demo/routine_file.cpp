/*
 * Reads stored routines from .sql files and creates them on a connection. The first line of each
 * file is a comment header with the kind, the schema-qualified name, optional parameters and, for
 * a function, its result type; HeaderReader walks that line left to right, upper-casing
 * identifiers, and parseRoutine takes everything after the first line as the body. For "--
 * function app.pkg.total(p_id number, p_x) return number" the result is kind "FUNCTION RETURN
 * NUMBER", name "APP.PKG.TOTAL" and parameters "P_ID NUMBER" and "P_X".
 */
#include "demo/routine_file.h"

#include <cctype>
#include <stdexcept>

#include "demo/text_file.h"

namespace kavro::demo {
namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

bool isIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

// '$' and '#' may continue an identifier but not start one.
bool isIdentifierPart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// Reads the header line left to right; every failure names the file and what was expected.
class HeaderReader {
  public:
    // Keeps a view of the line and a reference to the origin, so both must outlive the reader, as
    // they do within parseRoutine.
    HeaderReader(std::string_view line, const std::string& origin) : line_(line), origin_(origin) {}

    void skipBlanks() {
        while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) {
            ++pos_;
        }
    }
    // Skips spaces and tabs first, so any token may follow blanks; this also lets the two dashes
    // of the header stand apart.
    bool accept(char c) {
        skipBlanks();
        if (pos_ < line_.size() && line_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c, const char* what) {
        if (!accept(c)) {
            fail(std::string("expected ") + what);
        }
    }
    // Returns the identifier upper-cased, so kinds and RETURN match parseRoutine's literals
    // whatever case the file uses.
    std::string identifier(const char* what) {
        skipBlanks();
        if (pos_ >= line_.size() || !isIdentifierStart(line_[pos_])) {
            fail(std::string("expected ") + what);
        }
        const std::size_t start = pos_;
        while (pos_ < line_.size() && isIdentifierPart(line_[pos_])) {
            ++pos_;
        }
        return upper(line_.substr(start, pos_ - start));
    }
    // Whether the next character (after blanks) is one of `chars`.
    bool peekAny(std::string_view chars) {
        skipBlanks();
        return pos_ < line_.size() && chars.find(line_[pos_]) != std::string_view::npos;
    }
    bool atEnd() {
        skipBlanks();
        return pos_ == line_.size();
    }
    // Every parse error ends here and throws, so no caller continues past a failure.
    [[noreturn]] void fail(const std::string& problem) const {
        throw std::runtime_error(origin_ + ": routine header: " + problem +
                                 " (the first line reads like "
                                 "\"-- FUNCTION schema.name(p_one NUMBER, p_two)\")");
    }

  private:
    std::string_view line_;
    const std::string& origin_;
    std::size_t pos_ = 0;
};

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

RoutineDefinition parseRoutine(std::string_view text, const std::string& origin) {
    // The header is the text up to the first newline, or all of it if there is none, with a
    // trailing carriage return dropped for CRLF files.
    const auto lineEnd = text.find('\n');
    std::string_view header = text.substr(0, lineEnd);
    if (!header.empty() && header.back() == '\r') {
        header.remove_suffix(1);
    }
    HeaderReader reader(header, origin);
    reader.expect('-', "a comment line \"-- KIND name\"");
    reader.expect('-', "a comment line \"-- KIND name\"");

    RoutineDefinition routine;
    routine.kind = reader.identifier("FUNCTION or PROCEDURE");
    if (routine.kind != "FUNCTION" && routine.kind != "PROCEDURE") {
        reader.fail("unknown kind " + routine.kind);
    }
    routine.name = reader.identifier("the routine's schema-qualified name");
    // Two or three dot-separated parts are accepted: schema.routine or schema.package.routine.
    int parts = 1;
    while (reader.accept('.')) {
        routine.name += "." + reader.identifier("a name part after '.'");
        ++parts;
    }
    if (parts < 2 || parts > 3) {
        reader.fail("the name must be schema.routine or schema.package.routine");
    }
    // Parentheses are optional, but when present they need at least one parameter: "()" fails on
    // the missing parameter name.
    if (reader.accept('(')) {
        do {
            std::string parameter = reader.identifier("a parameter name");
            // A parameter is a name with an optional type, read as a single identifier, so a type
            // with parentheses or dots is rejected.
            if (!reader.peekAny(",)")) {  // p_name TYPE
                parameter += " " + reader.identifier("a parameter's type");
            }
            routine.parameters.push_back(std::move(parameter));
        } while (reader.accept(','));
        reader.expect(')', "')' after the parameters");
    }
    // Only a function may carry "RETURN type", which is appended to the kind; text after a
    // procedure's header falls to the check below.
    if (routine.kind == "FUNCTION" && !reader.atEnd()) {  // RETURN type
        if (reader.identifier("RETURN or the end of the header") != "RETURN") {
            reader.fail("unexpected text after the parameters");
        }
        routine.kind += " RETURN " + reader.identifier("the function's result type");
    }
    if (!reader.atEnd()) {
        reader.fail("unexpected text after the header");
    }

    // A file with no newline has no body and is rejected below.
    std::string_view body =
        lineEnd == std::string_view::npos ? std::string_view{} : trim(text.substr(lineEnd + 1));
    // The last statement may end with ';' like the others; the engine takes the body without it.
    if (!body.empty() && body.back() == ';') {
        // Only one trailing ';' is removed: a body "x;;" keeps "x;".
        body = trim(body.substr(0, body.size() - 1));
    }
    if (body.empty()) {
        throw std::runtime_error(origin + ": routine " + routine.name + " has no body");
    }
    routine.body = std::string(body);
    return routine;
}

std::vector<RoutineDefinition> readRoutines(const std::filesystem::path& folder) {
    std::vector<RoutineDefinition> routines;
    // Files are parsed in the order filesIn returns them, and the first malformed file stops the
    // read.
    for (const auto& file : filesIn(folder, ".sql")) {
        routines.push_back(parseRoutine(readTextFile(file), file.string()));
    }
    return routines;
}

void installRoutines(engine::Connection& connection,
                     const std::vector<RoutineDefinition>& routines) {
    // Creates the routines one by one in the given order.
    for (const auto& routine : routines) {
        connection.createRoutine(routine.name, routine.kind, routine.parameters, routine.body);
    }
}

}  // namespace kavro::demo
