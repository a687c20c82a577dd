#include "forms/title_order.h"

#include "platform/core/text_rules.h"

namespace kavro::forms {

namespace {

const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

}  // namespace

QStringList OrderedByColumn(QStringList lines, const QString& fieldName) {
    qsizetype marker = -1;
    // The first line never opens the ordering section.
    for (qsizetype i = lines.size() - 1; i >= 1; --i) {
        if (lines[i].contains(kOrderByMarker)) {
            marker = i;
            break;
        }
    }
    if (marker >= 0) {
        lines.erase(lines.begin() + marker, lines.end());
    } else {
        lines.append(kWhereMarker);
    }
    lines.append(kOrderByMarker);
    lines.append(QStringLiteral("ORDER BY ") + platform::AnsiQuotedStr(fieldName, u'"'));
    return lines;
}

}  // namespace kavro::forms
