#include "platform/report/layout/display_text.h"

#include "platform/core/date_time_text.h"
#include "platform/core/format_float.h"

namespace kavro::platform {

QString DisplayText(const Variant& value, const QString& displayFormat) {
    switch (value.Type()) {
        case VarType::Null:
        case VarType::Bytes:
            return QString();
        case VarType::Integer:
        case VarType::Float:
            return displayFormat.isEmpty() ? value.ToString()
                                           : FormatFloat(displayFormat, value.ToFloat());
        case VarType::DateTime:
            return displayFormat.isEmpty() ? value.ToString()
                                           : FormatDateTime(displayFormat, value.ToDateTime());
        case VarType::String:
            return value.ToString();
    }
    return QString();
}

}  // namespace kavro::platform
