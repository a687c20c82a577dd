// The pictures of the tool-bar buttons: small vector images of our own, drawn with QPainter at
// whatever size and device pixel ratio they are asked for, so they stay sharp on any screen.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

class QPainter;
class QRectF;

namespace kavro::platform {

enum class TGlyph {
    Exit,     // an open door with an arrow leaving it
    Search,   // a magnifying glass
    Details,  // a sheet with a list of lines
    Print,    // a printer with a sheet coming out
    Chart,    // a bar chart
    View,     // a screen with a page on it
    Export,   // a box with an arrow leaving it
    Send,     // an envelope
    File,     // a sheet with a folded corner
    Confirm,  // a tick
    Cancel,   // a cross
    Invert,   // two arrows going opposite ways
};

// Every glyph, in declaration order.
inline constexpr TGlyph kAllGlyphs[] = {
    TGlyph::Exit,  TGlyph::Search,  TGlyph::Details, TGlyph::Print,
    TGlyph::Chart, TGlyph::View,    TGlyph::Export,  TGlyph::Send,
    TGlyph::File,  TGlyph::Confirm, TGlyph::Cancel,  TGlyph::Invert,
};

// The size, in device-independent pixels, that tool-bar buttons show their glyph at.
inline constexpr QSize kToolBarGlyphSize(12, 12);

// Draws a glyph filling `bounds` (kept square and centred).
void PaintGlyph(QPainter& painter, const QRectF& bounds, TGlyph glyph);

// The glyph as an icon; it draws itself anew for every size and pixel ratio asked of it.
QIcon GlyphIcon(TGlyph glyph);

// The glyph drawn on a transparent image of `size` device-independent pixels at `pixelRatio`.
QImage GlyphImage(TGlyph glyph, QSize size, qreal pixelRatio = 1.0);

}  // namespace kavro::platform
