// Draws a page of a display list on any painter: screen, printer or PDF. The painter's units are
// the device's own dots (at its logical resolution), so fonts in points come out at their size;
// a zoom is a scale on the painter.
#pragma once

class QPainter;

namespace kavro::platform {

class TppPageList;
struct TppPage;

// `dotsPerMm` is the device's logical resolution in dots per millimetre.
void PaintPage(QPainter& painter, const TppPageList& pages, const TppPage& page, double dotsPerMm);

}  // namespace kavro::platform
