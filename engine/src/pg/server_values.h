// Values between the engine's Value and the server: parameters sent typed, columns read in the
// field type the embedded driver would give them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kavro/engine.h"
#include "pg_handles.h"

namespace kavro::engine::pg {

// The parameters of one command, in libpq's form; the arrays point into the object itself.
class Parameters {
  public:
    explicit Parameters(const std::vector<Value>& values);
    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;

    int count() const { return static_cast<int>(types_.size()); }
    const Oid* types() const { return types_.data(); }
    const char* const* values() const { return pointers_.data(); }
    const int* lengths() const { return lengths_.data(); }
    const int* formats() const { return formats_.data(); }

  private:
    std::vector<Oid> types_;
    std::vector<std::string> texts_;
    std::vector<const char*> pointers_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
};

// The field type of a result column of server type `type`; nullopt where the server's type says
// nothing the engine can use (an untyped literal), so a hint or Text decides. As in the embedded
// driver, a whole-number type gives Integer only for a column of a table declared so; a computed
// one (COUNT(*)) is a NUMBER like any other, Float.
std::optional<FieldType> fieldTypeOf(Oid type, bool tableColumn);

// The value at (row, column) of a result read in text form, as `type`; a value that cannot be one
// is an ORA error naming the column.
Value columnValue(const PGresult* result, int row, int column, FieldType type);

}  // namespace kavro::engine::pg
