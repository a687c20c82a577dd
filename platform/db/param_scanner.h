// The :name parameters of a statement as the query component lists them, found by the engine's
// own scanner so the component and the engine always agree on which parameters exist.
#pragma once

#include <QString>
#include <QStringList>

namespace kavro::platform {

// Distinct names (compared as the engine folds them) as first written, without the colon, in
// order of first appearance.
QStringList ScanParamNames(const QString& sql);

}  // namespace kavro::platform
