// PL/SQL's named exceptions: the predefined ones (NO_DATA_FOUND, TOO_MANY_ROWS, ...) and those a
// block declares, how an error matches a handler, and what SQLCODE and SQLERRM say of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kavro/engine.h"
#include "program.h"

namespace kavro::engine::dialect::plsql {

// The ORA code a predefined exception stands for (NO_DATA_FOUND: 1403); nullopt for other names.
std::optional<ExceptionId> predefinedException(std::string_view upperName);

// The error RAISE of a predefined exception raises.
Error predefinedError(ExceptionId code);

// What RAISE of a declared exception throws: ORA-06510 when nothing handles it.
class UserException : public Error {
  public:
    UserException(ExceptionId id, const std::string& name);
    ExceptionId id() const { return id_; }
    const std::string& name() const { return name_; }

  private:
    ExceptionId id_;
    std::string name_;
};

// Whether `error` is the exception `id`.
bool matches(const Error& error, ExceptionId id);

// SQLCODE and SQLERRM of `error` (+100 for NO_DATA_FOUND, +1 for a declared exception, minus the
// ORA code otherwise).
int sqlCode(const Error& error);
std::string sqlErrm(const Error& error);

}  // namespace kavro::engine::dialect::plsql
