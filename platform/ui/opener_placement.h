// Where a dialog appears: centred on the window that opens it and transient for it, so it stays
// above its opener and goes with it. Without an opener (nothing of the application active) the
// dialog is centred on its screen.
#pragma once

class QWidget;

namespace kavro::platform {

// The window active now that is not `dialog` itself, or nullptr.
QWidget* OpenerOf(const QWidget& dialog);

// Call right before showing `dialog`.
void CentreOnOpener(QWidget& dialog);

}  // namespace kavro::platform
