// The error dialog's two pictures, drawn in code: the dialog's background (a white panel with a
// thin blue frame and, on its left, a blue band bearing the product name) and the exclamation mark
// on a dark blue disc shown beside the message.
#pragma once

#include <QPixmap>

namespace kavro::errors {

// 479 by 209 pixels.
QPixmap ErroBackgroundPicture();
// 48 by 49 pixels, transparent around the disc.
QPixmap ErroExclamationPicture();

}  // namespace kavro::errors
