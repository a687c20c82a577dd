// The statement of a lookup dialog held as lines with two marker comments: the one filter line
// follows "/* Clausula WHERE */", the ordering follows "/* Clausula ORDER BY */". A search replaces
// the filter, a title click replaces the ordering; each keeps what the other put there.
#pragma once

#include <QString>
#include <QStringList>

#include "lookup/search_text.h"

namespace kavro::lookup {

// The comment lines that open the filter and the ordering sections.
QString WhereMarker();
QString OrderByMarker();

// The caller's query wrapped as an inline view: `open`, the query as one line, `close`, then both
// markers with nothing between or after them.
QStringList MarkedStatement(const QString& open, const QString& sql, const QString& close);

// The filter line of a search: WHERE, the column expression of the case mode, the condition of
// the operator with the typed value as a literal.
QString FilterLine(TCaseMode mode, const QString& fieldName, const QString& op,
                   const QString& typed);

// `lines` with the filter section holding only `filterLine`: the old filter goes, the ordering
// stays. Raises std::invalid_argument when a marker is missing.
QStringList WithFilter(QStringList lines, const QString& filterLine);

// `lines` with the ordering section holding only ORDER BY and the quoted field name; the filter
// stays. Raises std::invalid_argument when the ordering marker is missing.
QStringList WithOrdering(QStringList lines, const QString& fieldName);

}  // namespace kavro::lookup
