// Where the library's windows appear and which window they stay above. Every window is transient
// for the window that opened it (it stays above its opener and goes with it) and appears where its
// position says: centred on its opener unless its form places it otherwise. Without an opener
// (nothing of the application shows) a window is centred on its screen.
#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;

namespace kavro::platform {

// How a window is placed when it shows.
enum class TPosition {
    // Where the user left it; the first time it shows, centred on its opener.
    poDesigned,
    // Centred on the screen its opener is on. A window that would cover another window of the
    // application exactly is moved down and to the right, as cascaded windows are.
    poScreenCenter,
    // Centred on its opener.
    poOwnerFormCenter,
};

// The window that opens `window` now: its owner's window when that shows, else the active window
// of the application, else the active modal window; never `window` itself. Nullptr when none shows.
QWidget* OpenerOf(const QWidget& window);

// Makes `window` transient for `opener` (nullptr: for no window).
void SetTransientFor(QWidget& window, QWidget* opener);

// Makes `window` transient for `opener` and places it as `position` says; call right before
// showing it. A maximised window is placed by its normal (restored) geometry.
void PlaceWindow(QWidget& window, TPosition position, QWidget* opener);

// A platform dialog (message box, print dialog) settles its size only as it shows, and then
// centres itself on the window it is transient for: this makes it transient for its opener and
// returns that opener (nullptr: none; the dialog is then centred on the screen).
QWidget* PrepareDialog(QDialog& dialog);

// How far a cascaded window moves down and right from the one it would cover.
inline constexpr int kCascadeStep = 24;

// Gives the keyboard focus back to the opener of a modal window when the window has closed: a
// window manager may activate another window then (the one under the pointer after a double
// click, for instance), and what the user types next would be lost. Made right before the modal
// window shows; its end activates the opener again with the control that had the focus in it.
class TFocusReturn {
  public:
    explicit TFocusReturn(QWidget* opener);
    ~TFocusReturn();
    TFocusReturn(const TFocusReturn&) = delete;
    TFocusReturn& operator=(const TFocusReturn&) = delete;

  private:
    QPointer<QWidget> opener_;
    QPointer<QWidget> control_;
};

}  // namespace kavro::platform
