// Finds the :name parameters of a statement, skipping string literals, quoted identifiers and
// comments, so a colon inside 'hh:mi' or a comment is not a parameter.
#pragma once

#include <QString>
#include <QStringList>

namespace kavro::platform {

// Distinct names (compared without regard to case) as first written, without the colon, in order
// of first appearance. A name is letters, digits, _, $ and # (":1" names the parameter "1"); ":="
// and a lone colon are not parameters.
QStringList ScanParamNames(const QString& sql);

}  // namespace kavro::platform
