// The statement lines a title click on a consultation grid leaves: the query's ordering section
// replaced by one ordering on the clicked column.
#pragma once

#include <QString>
#include <QStringList>

namespace kavro::forms {

// The ordering section opens at the last line after the first that contains
// "/* Clausula ORDER BY */" and runs to the end; it is cut off (a statement without one gets an
// empty filter section "/* Clausula WHERE */" instead) and the lines "/* Clausula ORDER BY */"
// and ORDER BY "field" (double quotes inside the name doubled) are appended. A marker on the
// first line alone counts as absent.
QStringList OrderedByColumn(QStringList lines, const QString& fieldName);

}  // namespace kavro::forms
