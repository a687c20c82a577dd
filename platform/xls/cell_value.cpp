/*
 * Cuts text to a cell's limit without leaving half a surrogate pair last.
 */
#include "platform/xls/cell_value.h"

namespace kavro::platform {

QString CutToCellText(const QString& text) {
    if (text.size() <= kMaxCellText) {
        return text;
    }
    qsizetype length = kMaxCellText;
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

}  // namespace kavro::platform
