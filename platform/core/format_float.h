// Numbers formatted for display, with the separators of the format settings.
#pragma once

#include <QString>

#include "platform/core/format_settings.h"

namespace kavro::platform {

// A number by a display pattern, as report fields and grid footers use them:
//   0   a digit, printed even when it is a leading or trailing zero
//   #   a digit, printed only when significant
//   .   the place of the decimal separator
//   ,   (anywhere before the decimal point) thousands grouped with the thousands separator
//   ;   separates the patterns for positive, negative and zero values; with a negative
//       pattern the value prints without its minus sign
//   "x" 'x'  literal text; any other character stands for itself
// The value is rounded to the digits after the point, halves away from zero; a value that
// rounds to zero uses the zero pattern when there is one, else the positive pattern.
QString FormatFloat(const QString& pattern, double value,
                    const FormatSettings& settings = GlobalFormatSettings());

enum class TFloatFormat {
    ffFixed,  // -1234.50: `digits` decimals, no thousands separators
    ffNumber  // -1,234.50: with thousands separators
};

// A number with `digits` decimals. Values with more integer digits than `precision` fall back to
// FloatToStr.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const FormatSettings& settings = GlobalFormatSettings());

}  // namespace kavro::platform
