/*
 * Creates and looks up the named styles and style sheets that a repository owns as its Qt
 * children.
 */
#include "platform/ui/grid_styles.h"

namespace kavro::platform {

TcxStyle* TcxStyleRepository::AddStyle(const QString& name) {
    auto* style = new TcxStyle(this);
    style->setObjectName(name);
    return style;
}

TcxGridStyleSheet* TcxStyleRepository::AddStyleSheet(const QString& name, const QString& caption) {
    auto* sheet = new TcxGridStyleSheet(this);
    sheet->setObjectName(name);
    sheet->Caption = caption;
    return sheet;
}

TcxStyle* TcxStyleRepository::FindStyle(const QString& name) const {
    // Only direct children are searched, by object name; a style owned by anything else is not
    // found, and nullptr comes back when no name matches.
    return findChild<TcxStyle*>(name, Qt::FindDirectChildrenOnly);
}

TcxGridStyleSheet* TcxStyleRepository::FindStyleSheet(const QString& name) const {
    return findChild<TcxGridStyleSheet*>(name, Qt::FindDirectChildrenOnly);
}

}  // namespace kavro::platform
