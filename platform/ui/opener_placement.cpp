#include "platform/ui/opener_placement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace kavro::platform {

namespace {

// The window of `widget` when it shows and is not `except`.
QWidget* ShownWindow(const QWidget* widget, const QWidget& except) {
    if (widget == nullptr) {
        return nullptr;
    }
    QWidget* window = widget->window();
    return window != &except && window->isVisible() ? window : nullptr;
}

// The part of the screen that windows may cover, on the opener's screen when there is one.
QRect ScreenArea(const QWidget& window, const QWidget* opener) {
    const QScreen* screen = opener != nullptr ? opener->screen() : window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The top-left corner that centres a frame of `size` on `area`, moved into `bounds` where it
// would stick out; a frame larger than the bounds keeps its top-left corner inside them.
QPoint CentredOn(const QRect& area, const QSize& size, const QRect& bounds) {
    QPoint corner = area.center() - QPoint(size.width() / 2, size.height() / 2);
    if (bounds.isValid()) {
        corner.setX(
            std::max(bounds.left(), std::min(corner.x(), bounds.right() + 1 - size.width())));
        corner.setY(
            std::max(bounds.top(), std::min(corner.y(), bounds.bottom() + 1 - size.height())));
    }
    return corner;
}

// Whether another shown window of the application has its frame's corner at `corner`.
bool CornerTaken(const QWidget& window, QPoint corner) {
    constexpr int kSlack = 2;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget* other) {
        return other != &window && other->isVisible() &&
               (other->frameGeometry().topLeft() - corner).manhattanLength() <= kSlack;
    });
}

// Moves `corner` down and right while another window starts there, as long as the frame stays
// on the screen.
QPoint Cascade(const QWidget& window, QPoint corner, const QRect& bounds) {
    const QSize size = window.frameGeometry().size();
    const qsizetype windows = QApplication::topLevelWidgets().size();
    for (qsizetype moves = 0; moves < windows && CornerTaken(window, corner); ++moves) {
        const QPoint next = corner + QPoint(kCascadeStep, kCascadeStep);
        if (bounds.isValid() && !bounds.contains(QRect(next, size))) {
            break;
        }
        corner = next;
    }
    return corner;
}

}  // namespace

QWidget* OpenerOf(const QWidget& window) {
    if (QWidget* owner = ShownWindow(window.parentWidget(), window)) {
        return owner;
    }
    if (QWidget* active = ShownWindow(QApplication::activeWindow(), window)) {
        return active;
    }
    return ShownWindow(QApplication::activeModalWidget(), window);
}

void SetTransientFor(QWidget& window, QWidget* opener) {
    Q_ASSERT(window.isWindow());
    Q_ASSERT(opener != &window);
    window.winId();  // the native window, to be made transient
    QWindow* parent = nullptr;
    if (opener != nullptr) {
        opener->winId();
        parent = opener->windowHandle();
    }
    window.windowHandle()->setTransientParent(parent);
}

void PlaceWindow(QWidget& window, TPosition position, QWidget* opener) {
    SetTransientFor(window, opener);
    if (window.isMaximized()) {
        return;  // it fills the screen; its normal place stays where it was
    }
    const QRect screen = ScreenArea(window, opener);
    const bool onScreen = position == TPosition::poScreenCenter || opener == nullptr;
    const QRect area = onScreen ? screen : opener->frameGeometry();
    if (!area.isValid()) {
        return;
    }
    QPoint corner = CentredOn(area, window.frameGeometry().size(), screen);
    if (position == TPosition::poScreenCenter) {
        corner = Cascade(window, corner, screen);
    }
    window.move(corner);
}

QWidget* PrepareDialog(QDialog& dialog) {
    QWidget* opener = OpenerOf(dialog);
    SetTransientFor(dialog, opener);
    return opener;
}

TFocusReturn::TFocusReturn(QWidget* opener)
    : opener_(opener), control_(opener != nullptr ? opener->focusWidget() : nullptr) {}

TFocusReturn::~TFocusReturn() {
    if (opener_.isNull() || !opener_->isVisible()) {
        return;
    }
    opener_->activateWindow();
    if (!control_.isNull() && control_->window() == opener_ && control_->isVisible() &&
        control_->isEnabled()) {
        // A return to the window, not a move between its controls: no enter or exit handling.
        control_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace kavro::platform
