#include "platform/db/variant.h"

#include <cmath>

#include "platform/core/convert_error.h"
#include "platform/core/date_time_text.h"
#include "platform/core/number_text.h"

namespace kavro::platform {

namespace {

[[noreturn]] void CannotConvert(VarType from, const char* to) {
    throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(VarTypeName(from), QLatin1String(to)));
}

std::int64_t RoundToInteger(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) {
        throw EVariantError(
            QStringLiteral("Value %1 is out of the integer range").arg(FloatToStr(value)));
    }
    return std::llround(value);
}

}  // namespace

QString VarTypeName(VarType type) {
    switch (type) {
        case VarType::Null:
            return QStringLiteral("Null");
        case VarType::Integer:
            return QStringLiteral("Integer");
        case VarType::Float:
            return QStringLiteral("Float");
        case VarType::String:
            return QStringLiteral("String");
        case VarType::DateTime:
            return QStringLiteral("DateTime");
        case VarType::Bytes:
            return QStringLiteral("Bytes");
    }
    return {};
}

Variant Variant::FromDateTime(TDateTime value) {
    Variant v;
    v.value_ = DateTimeValue{value};
    return v;
}

QString Variant::ToString() const {
    switch (Type()) {
        case VarType::Null:
            return {};
        case VarType::Integer:
            return IntToStr(std::get<std::int64_t>(value_));
        case VarType::Float:
            return FloatToStr(std::get<double>(value_));
        case VarType::String:
            return std::get<QString>(value_);
        case VarType::DateTime:
            return DateTimeToStr(std::get<DateTimeValue>(value_).days);
        case VarType::Bytes:
            break;
    }
    CannotConvert(Type(), "String");
}

std::int64_t Variant::ToInteger() const {
    switch (Type()) {
        case VarType::Null:
            return 0;
        case VarType::Integer:
            return std::get<std::int64_t>(value_);
        case VarType::Float:
            return RoundToInteger(std::get<double>(value_));
        case VarType::DateTime:
            return RoundToInteger(std::get<DateTimeValue>(value_).days);
        case VarType::String: {
            const QString& text = std::get<QString>(value_);
            std::int64_t integer = 0;
            if (TryStrToInt64(text, integer)) {
                return integer;
            }
            double number = 0;
            if (TryStrToFloat(text, number)) {
                return RoundToInteger(number);
            }
            throw EVariantError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
        case VarType::Bytes:
            break;
    }
    CannotConvert(Type(), "Integer");
}

double Variant::ToFloat() const {
    switch (Type()) {
        case VarType::Integer:
            return double(std::get<std::int64_t>(value_));
        case VarType::Float:
            return std::get<double>(value_);
        case VarType::DateTime:
            return std::get<DateTimeValue>(value_).days;
        case VarType::String: {
            double number = 0;
            if (!TryStrToFloat(std::get<QString>(value_), number)) {
                throw EVariantError(QStringLiteral("'%1' is not a valid floating point value")
                                        .arg(std::get<QString>(value_)));
            }
            return number;
        }
        case VarType::Null:
        case VarType::Bytes:
            break;
    }
    CannotConvert(Type(), "Float");
}

TDateTime Variant::ToDateTime() const {
    switch (Type()) {
        case VarType::Integer:
        case VarType::Float:
        case VarType::DateTime:
            return ToFloat();  // numbers are day counts, as a date-time is one
        case VarType::String: {
            TDateTime value = 0;
            if (!TryStrToDateTime(std::get<QString>(value_), value)) {
                throw EVariantError(QStringLiteral("'%1' is not a valid date and time")
                                        .arg(std::get<QString>(value_)));
            }
            return value;
        }
        case VarType::Null:
        case VarType::Bytes:
            break;
    }
    CannotConvert(Type(), "DateTime");
}

QByteArray Variant::ToBytes() const {
    switch (Type()) {
        case VarType::Null:
            return {};
        case VarType::Bytes:
            return std::get<QByteArray>(value_);
        case VarType::String:
            return std::get<QString>(value_).toUtf8();
        default:
            break;
    }
    CannotConvert(Type(), "Bytes");
}

}  // namespace kavro::platform
