/*
 * A TParam holds a name, a type, a value and a bound flag, and every setter goes through Set,
 * which marks it bound. TParams owns the list, finds names without regard to case, and rebuilds
 * the list from a statement's names, carrying values across.
 */
#include "platform/db/params.h"

#include <stdexcept>

#include "platform/db/database_error.h"

namespace kavro::platform {

void TParam::Set(TFieldType type, Variant value) {
    dataType_ = type;
    value_ = std::move(value);
    bound_ = true;
}

void TParam::SetAsFloat(double value) {
    Set(TFieldType::Float, value);
}

void TParam::SetAsInteger(std::int64_t value) {
    Set(TFieldType::Integer, value);
}

void TParam::SetAsString(const QString& value) {
    Set(TFieldType::String, value);
}

void TParam::SetAsDateTime(TDateTime value) {
    Set(TFieldType::DateTime, Variant::FromDateTime(value));
}

void TParam::Clear() {
    // Still marks the parameter bound, so a cleared parameter sends Null instead of stopping the
    // statement.
    Set(dataType_, Variant());
}

// Derives the parameter type from the Variant's type; Null goes through Clear, so the earlier type
// survives.
void TParam::SetValue(const Variant& value) {
    switch (value.Type()) {
        case VarType::Null:
            Clear();
            return;
        case VarType::Integer:
            Set(TFieldType::Integer, value);
            return;
        case VarType::Float:
            Set(TFieldType::Float, value);
            return;
        case VarType::String:
            Set(TFieldType::String, value);
            return;
        case VarType::DateTime:
            Set(TFieldType::DateTime, value);
            return;
        case VarType::Bytes:
            Set(TFieldType::Blob, value);
            return;
    }
}

double TParam::AsFloat() const {
    return value_.IsNull() ? 0.0 : value_.ToFloat();
}

std::int64_t TParam::AsInteger() const {
    return value_.ToInteger();
}

TDateTime TParam::AsDateTime() const {
    return value_.IsNull() ? 0.0 : value_.ToDateTime();
}

TParam& TParams::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("Parameter index out of bounds (" + std::to_string(index) + ")");
    }
    return *items_[std::size_t(index)];
}

// A linear scan that returns the first match, ignoring case, so "id" finds "ID".
TParam* TParams::FindParam(const QString& name) const {
    for (const auto& item : items_) {
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0) {
            return item.get();
        }
    }
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const {
    TParam* param = FindParam(name);
    if (!param) {
        DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name), owner_);
    }
    return *param;
}

// FindParam still searches the old list here, because the new one is kept apart until the end.
// Since the match ignores case, renaming ":Id" to ":ID" keeps the value under the new spelling. A
// name that drops out loses its value, and if it is written again later it comes back unbound.
void TParams::Rebuild(const QStringList& names) {
    std::vector<std::unique_ptr<TParam>> rebuilt;
    for (const QString& name : names) {
        auto param = std::make_unique<TParam>(name);
        if (const TParam* old = FindParam(name)) {
            param->dataType_ = old->dataType_;
            param->value_ = old->value_;
            param->bound_ = old->bound_;
        }
        rebuilt.push_back(std::move(param));
    }
    items_ = std::move(rebuilt);
}

}  // namespace kavro::platform
