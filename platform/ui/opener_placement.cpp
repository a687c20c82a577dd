#include "platform/ui/opener_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kavro::platform {

QWidget* OpenerOf(const QWidget& dialog) {
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == &dialog || !active->isVisible()) {
        return nullptr;
    }
    return active;
}

void CentreOnOpener(QWidget& dialog) {
    Q_ASSERT(dialog.isWindow());
    QWidget* opener = OpenerOf(dialog);
    QRect area;
    if (opener != nullptr) {
        area = opener->frameGeometry();
        dialog.winId();  // the dialog's native window, to be made transient
        opener->winId();
        dialog.windowHandle()->setTransientParent(opener->windowHandle());
    } else if (const QScreen* screen = dialog.screen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        const QRect frame = dialog.frameGeometry();
        dialog.move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

}  // namespace kavro::platform
