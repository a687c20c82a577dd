/*
 * Converts values between the engine and Variant in both directions, type by type: engine text is
 * UTF-8, and a date-time is passed as its day count.
 */
#include "platform/db/engine_value.h"

namespace kavro::platform {

// Checks the kinds in turn: float, integer, text, date-time, then blob. A value of none of these
// kinds, such as an engine Null, comes back as a Null Variant.
Variant FromEngineValue(const engine::Value& value) {
    if (value.isFloat()) {
        return value.asFloat();
    }
    if (value.isInteger()) {
        return value.asInteger();
    }
    if (value.isText()) {
        return QString::fromStdString(value.asText());
    }
    if (value.isDateTime()) {
        return Variant::FromDateTime(value.asDateTime().days);
    }
    if (value.isBlob()) {
        const engine::Bytes& bytes = value.asBlob();
        // Copies the blob's bytes into a QByteArray of the same length.
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    return {};
}

engine::Value ToEngineValue(const Variant& value) {
    switch (value.Type()) {
        case VarType::Null:
            return {};
        case VarType::Integer:
            return engine::Value(value.ToInteger());
        case VarType::Float:
            return engine::Value(value.ToFloat());
        case VarType::String:
            return engine::Value(value.ToString().toStdString());
        case VarType::DateTime:
            return engine::Value(engine::DateTime{value.ToDateTime()});
        case VarType::Bytes: {
            const QByteArray bytes = value.ToBytes();
            return engine::Value(engine::Bytes(bytes.begin(), bytes.end()));
        }
    }
    // Answers with an engine Null for any type the switch does not return for.
    return {};
}

}  // namespace kavro::platform
