/*
 * Maps the names of PL/SQL's predefined exceptions to ORA codes and builds the error that RAISE of
 * each one throws. It also decides whether an error matches a handler's exception id and what
 * SQLCODE and SQLERRM report for it. Declared exceptions are thrown as UserException carrying
 * their own id, and the checks below tell them apart from engine errors by their dynamic type.
 */
#include "exceptions.h"

#include <array>
#include <utility>

#include "dialect/values/ora_codes.h"

namespace kavro::engine::dialect::plsql {

namespace {

// The lookup is a linear scan by exact name, so callers must pass the name already upper-cased.
constexpr std::array<std::pair<std::string_view, ora::Code>, 7> kPredefined{{
    {"NO_DATA_FOUND", ora::Code::NoDataFound},
    {"TOO_MANY_ROWS", ora::Code::TooManyRows},
    {"DUP_VAL_ON_INDEX", ora::Code::UniqueConstraint},
    {"ZERO_DIVIDE", ora::Code::DivisionByZero},
    {"VALUE_ERROR", ora::Code::NumericOrValueError},
    {"INVALID_NUMBER", ora::Code::InvalidNumber},
    {"NOT_LOGGED_ON", ora::Code::NotLoggedOn},
}};

}  // namespace

std::optional<ExceptionId> predefinedException(std::string_view upperName) {
    for (const auto& [name, code] : kPredefined) {
        if (name == upperName) {
            return static_cast<ExceptionId>(code);
        }
    }
    return std::nullopt;
}

// Only these two codes get a message argument here; every other predefined code is built with
// none.
Error predefinedError(ExceptionId code) {
    const auto c = static_cast<ora::Code>(code);
    if (c == ora::Code::UniqueConstraint) {
        return ora::error(c, {"."});
    }
    if (c == ora::Code::NumericOrValueError) {
        return ora::error(c, {"raised by the block"});
    }
    return ora::error(c);
}

UserException::UserException(ExceptionId id, const std::string& name)
    : Error(ora::error(ora::Code::UnhandledUserException)), id_(id), name_(name) {}

// A declared exception matches only its own id, and an engine error matches only a positive id
// equal to its code, so a declared id never matches an engine error.
bool matches(const Error& error, ExceptionId id) {
    if (const auto* own = dynamic_cast<const UserException*>(&error)) {
        return own->id() == id;
    }
    return id > 0 && error.code() == id;
}

int sqlCode(const Error& error) {
    if (dynamic_cast<const UserException*>(&error)) {
        return 1;
    }
    if (error.code() == static_cast<int>(ora::Code::NoDataFound)) {
        return 100;
    }
    return -error.code();
}

std::string sqlErrm(const Error& error) {
    if (dynamic_cast<const UserException*>(&error)) {
        return "User-Defined Exception";
    }
    return error.what();
}

}  // namespace kavro::engine::dialect::plsql
