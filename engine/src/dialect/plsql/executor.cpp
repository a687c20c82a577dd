/*
 * Runs a parsed Program against a BlockHost, which executes each SQL piece and calls routines. One
 * Executor per run holds a Slot per program variable, and it gives the host a parameter lookup
 * that resolves "$"-prefixed names to slots and all other names to the caller's binds. Statements
 * return a Flow so that EXIT and CONTINUE unwind to the innermost loop. Each block catches errors
 * for its handlers and pushes the error being handled onto a stack. RAISE, SQLCODE and SQLERRM
 * read the top of that stack.
 */
#include "executor.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <exception>

#include "dialect/values/ora_codes.h"
#include "exceptions.h"

namespace kavro::engine::dialect::plsql {

namespace {

// Next carries on with the following statement. Exit ends the innermost loop. Continue ends the
// current statement list, and the loops treat it as going on to the next pass.
enum class Flow { Next, Exit, Continue };

// Characters of UTF-8 text.
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        // Only UTF-8 continuation bytes (10xxxxxx) are skipped, so "é" (0xC3 0xA9) counts as one
        // character.
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

class Executor {
  public:
    Executor(const Program& program, BlockHost& host, const Parameters& caller)
        : program_(program), host_(host), caller_(caller), slots_(program.variables.size()) {
        // Every SQL run through values_ sees the block's variables, SQLCODE and SQLERRM, as well
        // as the caller's binds.
        values_ = [this](const std::string& name) { return parameter(name); };
    }

    void run() { runBlock(program_.main); }

  private:
    // A scalar variable or a FOR range index uses value. A FOR query record instead uses fields
    // and record, which are parallel vectors of column names and values.
    struct Slot {
        Value value;
        std::vector<std::string> fields;  // a record's columns
        std::vector<Value> record;
    };
    // The error a handler is handling: SQLCODE, SQLERRM and RAISE; read it.
    struct Handling {
        std::exception_ptr error;
        int code;
        std::string message;
    };

    // ---- values ----------------------------------------------------------------------------

    Value parameter(const std::string& name) {
        // Only names starting with '$' are the block's own, so the SQLCODE and SQLERRM names are
        // reached here only if they also start with '$'.
        if (name.empty() || name.front() != '$') {
            return caller_(name);
        }
        if (name == kSqlCodeParameter) {
            return Value(handling_.empty() ? 0 : handling_.back().code);
        }
        if (name == kSqlErrmParameter) {
            return Value(handling_.empty() ? std::string("ORA-0000: normal, successful completion")
                                           : handling_.back().message);
        }
        // The rest of the name is "<slot>" or "<slot>.<field>". For example, "$3.ENAME" reads
        // column ENAME of slot 3's record, and a field that the record lacks fails with PLS-00302.
        int slot = 0;
        const char* first = name.data() + 1;
        const auto [rest, ec] = std::from_chars(first, name.data() + name.size(), slot);
        assert(ec == std::errc() && slot >= 0 && static_cast<std::size_t>(slot) < slots_.size());
        const Slot& s = slots_[static_cast<std::size_t>(slot)];
        if (rest == name.data() + name.size()) {
            return s.value;
        }
        const std::string field(rest + 1, name.data() + name.size());  // past the dot
        for (std::size_t i = 0; i < s.fields.size(); ++i) {
            if (s.fields[i] == field) {
                return s.record[i];
            }
        }
        throw ora::error(ora::Code::PlsqlBlock,
                         {"PLS-00302: component '" + field + "' must be declared"});
    }

    // The rows of `sql`, at most `limit` of them.
    std::vector<std::vector<Value>> rows(const Sql& sql, std::size_t limit,
                                         std::vector<std::string>* columns = nullptr) {
        std::vector<std::vector<Value>> out;
        // The callback returns false to stop the host, so with limit 1 reading ends after the
        // first row. Column names are taken from the first row only and stay empty when there is
        // none.
        host_.run(*sql, values_,
                  [&](const std::vector<std::string>& names, std::vector<Value>& row) {
                      if (columns && columns->empty()) {
                          *columns = names;
                      }
                      out.push_back(std::move(row));
                      return out.size() < limit;
                  });
        return out;
    }
    Value evaluate(const Sql& sql) {
        auto r = rows(sql, 1);
        // A value is the first column of the first row, and NULL when the SQL yields no row.
        return r.empty() || r[0].empty() ? Value() : std::move(r[0][0]);
    }
    // A condition's SQL counts as true exactly when it yields at least one row.
    bool holds(const Sql& condition) { return !rows(condition, 1).empty(); }

    // A value into a variable, converted to its declared type.
    void assign(int slot, Value value) {
        const Variable& v = program_.variables[static_cast<std::size_t>(slot)];
        // When conversion is needed, the variable's store SQL runs with every parameter bound to
        // the value, and its first column becomes the stored value. If it yields no row, the
        // result is NULL.
        if (v.store && !fits(v, value)) {
            Value converted;
            try {
                host_.run(
                    *v.store, [&value](const std::string&) { return value; },
                    [&converted](const std::vector<std::string>&, std::vector<Value>& row) {
                        converted = std::move(row.at(0));
                        return false;
                    });
            } catch (const Error& e) {
                throw valueError(e);
            }
            value = std::move(converted);
        }
        // Empty text counts as NULL for NOT NULL, and the check runs after conversion.
        if (v.notNull && (value.isNull() || (value.isText() && value.asText().empty()))) {
            throw ora::error(ora::Code::NumericOrValueError, {"NULL into a NOT NULL variable"});
        }
        slots_[static_cast<std::size_t>(slot)].value = std::move(value);
    }
    // Whether `value` is already of `v`'s type, so no conversion needs to run.
    static bool fits(const Variable& v, const Value& value) {
        if (value.isNull()) {
            return true;
        }
        switch (v.type.type) {
            case SqlType::Number:
                // A number fits only a Number declared with neither precision nor scale, because
                // any bound there needs the conversion to check it.
                return !v.type.precision && !v.type.scale && (value.isInteger() || value.isFloat());
            case SqlType::Text:
                // For example, VARCHAR2(3) holding "abcd" (4 characters) does not fit and goes
                // through conversion. Blank-padded text always converts, since padding may be
                // needed.
                return value.isText() && !v.type.blankPadded &&
                       (!v.type.length ||
                        characters(value.asText()) <= static_cast<std::size_t>(*v.type.length));
            case SqlType::Date:
            case SqlType::Unknown:
            case SqlType::Null:
                return false;
        }
        return false;
    }
    // A value a variable cannot take is PL/SQL's ORA-06502, whatever the column check said.
    static Error valueError(const Error& e) {
        const auto code = static_cast<ora::Code>(e.code());
        if (code == ora::Code::ValueTooLarge) {
            return ora::error(ora::Code::NumericOrValueError,
                              {"character string buffer too small"});
        }
        if (code == ora::Code::PrecisionExceeded) {
            return ora::error(ora::Code::NumericOrValueError, {"number precision too large"});
        }
        if (code == ora::Code::InvalidNumber) {
            return ora::error(ora::Code::NumericOrValueError,
                              {"character to number conversion error"});
        }
        return e;
    }

    // ---- blocks and statements ----------------------------------------------------------------

    Flow runBlock(const Block& block) {
        // The slots are reset on every entry, so a block nested in a loop starts each pass with
        // fresh variables. Initial values go through assign, so type conversion and NOT NULL apply
        // to them. These errors are raised before the try below, so this block's own handlers
        // never see them.
        for (int slot : block.variables) {
            const Variable& v = program_.variables[static_cast<std::size_t>(slot)];
            slots_[static_cast<std::size_t>(slot)] = Slot{};
            if (v.kind == VariableKind::Scalar) {
                assign(slot, v.initial ? evaluate(v.initial) : Value());
            }
        }
        if (block.handlers.empty()) {
            return runStatements(block.body);
        }
        const Handler* handler = nullptr;
        std::exception_ptr error;
        int code = 0;
        std::string message;
        try {
            return runStatements(block.body);
        } catch (const Error& e) {
            // A stop (cancel, time limit) ends the call whatever the block handles.
            if (e.code() == static_cast<int>(ora::Code::Cancelled)) {
                throw;
            }
            handler = handlerOf(block, e);
            if (!handler) {
                throw;
            }
            error = std::current_exception();
            code = sqlCode(e);
            message = sqlErrm(e);
        }
        // The handler body runs outside the catch, so an error inside it goes to enclosing blocks,
        // not to this block's handlers. Pop removes the entry even when the body throws.
        handling_.push_back({error, code, message});
        struct Pop {
            std::vector<Handling>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{handling_};
        return runStatements(handler->body);
    }

    static const Handler* handlerOf(const Block& block, const Error& e) {
        // Handlers are tried in order, and the first one that lists a matching id or is OTHERS
        // wins.
        for (const Handler& h : block.handlers) {
            for (ExceptionId id : h.exceptions) {
                if (matches(e, id)) {
                    return &h;
                }
            }
            if (h.others) {
                return &h;
            }
        }
        return nullptr;
    }

    Flow runStatements(const Statements& statements) {
        for (const Statement& s : statements) {
            const Flow flow = runStatement(s);
            if (flow != Flow::Next) {
                return flow;
            }
        }
        return Flow::Next;
    }

    Flow runStatement(const Statement& s) {
        switch (s.kind) {
            case StatementKind::Null:
                return Flow::Next;
            case StatementKind::Assign:
                assign(s.slot, evaluate(s.sql));
                return Flow::Next;
            case StatementKind::If:
                for (std::size_t i = 0; i < s.conditions.size(); ++i) {
                    if (holds(s.conditions[i])) {
                        return runStatements(s.branches[i]);
                    }
                }
                // A branch beyond the conditions is the ELSE branch.
                return s.branches.size() > s.conditions.size() ? runStatements(s.branches.back())
                                                               : Flow::Next;
            case StatementKind::Loop:
                for (;;) {
                    // The loop checks for a stop on each pass, so a cancel or time limit can end a
                    // loop that never exits. s.sql, when present, is the WHILE condition, tested
                    // before each pass.
                    host_.checkStop();
                    if (s.sql && !holds(s.sql)) {
                        return Flow::Next;
                    }
                    if (runStatements(s.body) == Flow::Exit) {
                        return Flow::Next;
                    }
                }
            case StatementKind::ForRange:
                return forRange(s);
            case StatementKind::ForQuery:
                return forQuery(s);
            case StatementKind::Exit:
                // A WHEN condition, if present, decides whether EXIT or CONTINUE takes effect.
                return !s.sql || holds(s.sql) ? Flow::Exit : Flow::Next;
            case StatementKind::Continue:
                return !s.sql || holds(s.sql) ? Flow::Continue : Flow::Next;
            case StatementKind::Sql:
                runSql(s);
                return Flow::Next;
            case StatementKind::Call: {
                std::vector<Value> arguments;
                if (s.sql) {
                    auto r = rows(s.sql, 1);
                    arguments = std::move(r.at(0));
                }
                host_.call(s.routine, arguments);
                return Flow::Next;
            }
            case StatementKind::Raise:
                raise(s);
                return Flow::Next;
            case StatementKind::Block:
                return runBlock(*s.block);
        }
        assert(!"unknown statement kind");
        return Flow::Next;
    }

    [[noreturn]] void raise(const Statement& s) {
        // An id of 0 re-raises the error being handled. A negative id is a declared exception,
        // whose name is read from the variable at s.slot. A positive id is a predefined ORA code.
        if (s.exception == 0) {
            assert(!handling_.empty());  // the parser allows RAISE; only inside a handler
            std::rethrow_exception(handling_.back().error);
        }
        if (s.exception < 0) {
            throw UserException(s.exception,
                                program_.variables[static_cast<std::size_t>(s.slot)].name);
        }
        throw predefinedError(s.exception);
    }

    // A loop bound: a number rounded to a whole one.
    std::int64_t bound(const Sql& sql) {
        const Value v = evaluate(sql);
        if (v.isInteger()) {
            return v.asInteger();
        }
        // The 9.2e18 limit keeps llround within int64. Rounding is half away from zero, so 2.5
        // gives 3.
        if (v.isFloat() && std::isfinite(v.asFloat()) && std::fabs(v.asFloat()) < 9.2e18) {
            return std::llround(v.asFloat());
        }
        if (v.isText()) {
            std::int64_t n = 0;
            const auto& t = v.asText();
            // Text must be a whole integer: "10" gives 10, while "10.5" stops at the dot and is
            // rejected.
            const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
            if (ec == std::errc() && end == t.data() + t.size()) {
                return n;
            }
        }
        throw ora::error(ora::Code::NumericOrValueError,
                         {v.isNull() ? "NULL loop bound" : "invalid loop bound"});
    }

    Flow forRange(const Statement& s) {
        const std::int64_t low = bound(s.sql);
        const std::int64_t high = bound(s.high);
        if (low > high) {
            return Flow::Next;
        }
        auto& index = slots_[static_cast<std::size_t>(s.slot)].value;
        // The loop stops by comparing i with the last bound before stepping, so a range ending at
        // the int64 maximum never steps past it. For example, 1..3 runs 1, 2, 3, and REVERSE runs
        // 3, 2, 1. The index is written directly, without assign.
        for (std::int64_t i = s.reverse ? high : low;; s.reverse ? --i : ++i) {
            host_.checkStop();
            index = Value(i);
            if (runStatements(s.body) == Flow::Exit || i == (s.reverse ? low : high)) {
                return Flow::Next;
            }
        }
    }

    // The rows are read before the body runs, so what the body writes is not seen by the loop
    // (a consistent read, as Oracle's).
    Flow forQuery(const Statement& s) {
        std::vector<std::string> columns;
        auto all = rows(s.sql, static_cast<std::size_t>(-1), &columns);
        Slot& record = slots_[static_cast<std::size_t>(s.slot)];
        for (auto& row : all) {
            host_.checkStop();
            // The column names are copied on every pass, so the record always pairs each name with
            // a value of the current row.
            record.fields = columns;
            record.record = std::move(row);
            if (runStatements(s.body) == Flow::Exit) {
                break;
            }
        }
        return Flow::Next;
    }

    void runSql(const Statement& s) {
        if (s.intoRule == IntoRule::None) {
            // A statement without INTO runs to completion, and the callback keeps every row going
            // while discarding it.
            host_.run(*s.sql, values_,
                      [](const std::vector<std::string>&, std::vector<Value>&) { return true; });
            return;
        }
        // Two rows are enough to tell "one" from "more than one".
        auto r = rows(s.sql, 2);
        if (r.size() > 1) {
            throw ora::error(ora::Code::TooManyRows);
        }
        if (r.empty()) {
            if (s.intoRule == IntoRule::ExactlyOne) {
                throw ora::error(ora::Code::NoDataFound);
            }
            r.emplace_back(s.into.size());  // RETURNING of no row: Nulls
        }
        const auto& row = r[0];
        if (row.size() > s.into.size()) {
            throw ora::error(ora::Code::TooManyValues);
        }
        if (row.size() < s.into.size()) {
            throw ora::error(ora::Code::NotEnoughValues);
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Each target goes through assign, so INTO converts to the declared types and enforces
            // NOT NULL like any assignment.
            assign(s.into[i], row[i]);
        }
    }

    const Program& program_;
    BlockHost& host_;
    // This holds a reference to the caller's Parameters, which must outlive the Executor.
    const Parameters& caller_;
    Parameters values_;
    std::vector<Slot> slots_;
    std::vector<Handling> handling_;
};

}  // namespace

// The run takes place in a fresh Executor, so no variable or handler state carries over between
// calls.
void runProgram(const Program& program, BlockHost& host, const Parameters& caller) {
    try {
        Executor(program, host, caller).run();
    } catch (const UserException&) {
        // Out of the block it is a plain error: the exception's identity meant something inside.
        throw ora::error(ora::Code::UnhandledUserException);
    }
}

}  // namespace kavro::engine::dialect::plsql
