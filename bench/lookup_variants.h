// The lookup dialogs beside the main one, for the case "lookup": the two older dialogs and the
// multi-selection dialog, each opened with its first screen over a small and a large query, and
// the multi-selection dialog ticking every row of the large one.
#pragma once

#include <QString>

namespace kavro::bench {

// Prints, for each dialog, the median first-screen times and the scale ratio of the large to the
// small query, then the time to tick every row of the large query (`rowCount` rows) and the time
// to confirm that selection. The library is loaded and synchronised; both queries select rows the
// dialogs can show as they are.
void timeLookupVariants(const QString& smallSql, const QString& largeSql, qsizetype rowCount);

}  // namespace kavro::bench
