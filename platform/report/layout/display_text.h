// The text a report prints for a value: Null prints nothing; numbers and date-times follow the
// display format when there is one (a number pattern such as "#,0.00;(#,0.00)" or a date pattern
// such as "dd/mm/yyyy"), else their default text; texts print as they are.
#pragma once

#include <QString>

#include "platform/db/variant.h"

namespace kavro::platform {

QString DisplayText(const Variant& value, const QString& displayFormat);

}  // namespace kavro::platform
