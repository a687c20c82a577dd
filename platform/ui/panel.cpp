/*
 * Gives the panel no frame and paints its background colour through the palette's Window role,
 * filled automatically once a colour is set.
 */
#include "platform/ui/panel.h"

#include <QPalette>

namespace kavro::platform {

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
}

void TPanel::SetColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

QColor TPanel::Color() const {
    return palette().color(QPalette::Window);
}

}  // namespace kavro::platform
