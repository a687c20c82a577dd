// Numbers to text and back with the decimal separator of the format settings. Text never carries
// thousands separators in either direction (they are for display only).
#pragma once

#include <QString>
#include <cstdint>

#include "platform/core/format_settings.h"

namespace kavro::platform {

// Up to 15 significant digits, no trailing zeros; fixed notation while the value has at most 15
// integer digits and is at least 0.00001 in size, otherwise scientific ("1.5E20", "1E-6").
QString FloatToStr(double value, const FormatSettings& settings = GlobalFormatSettings());

// Accepts blanks around, a sign, digits with one decimal separator, and an exponent. Bad text
// raises EConvertError naming the text.
double StrToFloat(const QString& text, const FormatSettings& settings = GlobalFormatSettings());
bool TryStrToFloat(const QString& text, double& value,
                   const FormatSettings& settings = GlobalFormatSettings());
double StrToFloatDef(const QString& text, double fallback,
                     const FormatSettings& settings = GlobalFormatSettings());

QString IntToStr(std::int64_t value);
// Blanks around, a sign and decimal digits; out of range or bad text raises EConvertError.
int StrToInt(const QString& text);
std::int64_t StrToInt64(const QString& text);
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt64(const QString& text, std::int64_t& value);
int StrToIntDef(const QString& text, int fallback);

}  // namespace kavro::platform
