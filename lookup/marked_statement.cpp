#include "lookup/marked_statement.h"

#include <stdexcept>

namespace kavro::lookup {

namespace {

// Index of the last line containing `marker`, or -1.
int LastLineWith(const QStringList& lines, const QString& marker) {
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        if (lines[i].contains(marker)) {
            return i;
        }
    }
    return -1;
}

[[noreturn]] void LostMarkers() {
    throw std::invalid_argument("The lookup statement has lost its section markers");
}

}  // namespace

QString WhereMarker() {
    return QStringLiteral("/* Clausula WHERE */");
}

QString OrderByMarker() {
    return QStringLiteral("/* Clausula ORDER BY */");
}

QStringList MarkedStatement(const QString& open, const QString& sql, const QString& close) {
    return {open, sql, close, WhereMarker(), OrderByMarker()};
}

QString FilterLine(TCaseMode mode, const QString& fieldName, const QString& op,
                   const QString& typed) {
    const SearchTerm term = CaseSearchTerm(mode, fieldName, typed);
    return QStringLiteral("WHERE ") + term.column + u' ' + SearchCondition(op, term.value);
}

QStringList WithFilter(QStringList lines, const QString& filterLine) {
    const int where = LastLineWith(lines, WhereMarker());
    const int order = LastLineWith(lines, OrderByMarker());
    if (where < 0 || order < 0) {
        LostMarkers();
    }
    if (order > where) {
        lines.remove(where, order - where);  // the old filter goes, the ordering moves up
    }
    lines.insert(where, WhereMarker());
    lines.insert(where + 1, filterLine);
    return lines;
}

QStringList WithOrdering(QStringList lines, const QString& fieldName) {
    const int order = LastLineWith(lines, OrderByMarker());
    if (order < 0) {
        LostMarkers();
    }
    lines.erase(lines.begin() + order, lines.end());
    lines.append(OrderByMarker());
    lines.append(QStringLiteral("ORDER BY ") + QuotedIdentifier(fieldName));
    return lines;
}

}  // namespace kavro::lookup
