// A value of any column type, or Null. Conversions to text use the format settings (numbers with
// their decimal separator, date-times with the short date and long time formats).
#pragma once

#include <QByteArray>
#include <QString>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <variant>

#include "platform/core/date_time.h"

namespace kavro::platform {

enum class VarType { Null, Integer, Float, String, DateTime, Bytes };

// A conversion the value's type does not allow (Null to a float, a binary value to text, text
// that is not a number).
class EVariantError : public std::runtime_error {
  public:
    explicit EVariantError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class Variant {
  public:
    Variant() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) Variant(T value) : value_(std::int64_t(value)) {}
    Variant(double value) : value_(value) {}
    Variant(const QString& value) : value_(value) {}
    Variant(const char* value) : value_(QString::fromUtf8(value)) {}
    Variant(const QByteArray& value) : value_(value) {}
    static Variant FromDateTime(TDateTime value);

    VarType Type() const { return VarType(value_.index()); }
    bool IsNull() const { return Type() == VarType::Null; }

    // Null gives empty text. Bytes do not convert to text.
    QString ToString() const;
    // Null gives 0 here, as the library reads a missing integer; text is read as an integer or,
    // failing that, as a number rounded to the nearest integer (halves away from zero).
    std::int64_t ToInteger() const;
    // Null and bytes raise EVariantError; a date-time gives its day count.
    double ToFloat() const;
    // Null and bytes raise EVariantError; numbers are day counts; text is read as a date-time.
    TDateTime ToDateTime() const;
    // Bytes as they are, text as UTF-8, Null as nothing; other types raise EVariantError.
    QByteArray ToBytes() const;

    bool operator==(const Variant&) const = default;

  private:
    struct DateTimeValue {
        TDateTime days = 0;
        bool operator==(const DateTimeValue&) const = default;
    };
    // The order of the alternatives is the order of VarType.
    std::variant<std::monostate, std::int64_t, double, QString, DateTimeValue, QByteArray> value_;
};

inline bool VarIsNull(const Variant& value) {
    return value.IsNull();
}
inline QString VarToStr(const Variant& value) {
    return value.ToString();
}
QString VarTypeName(VarType type);

}  // namespace kavro::platform
