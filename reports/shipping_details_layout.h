// The printed layout of the Shipping Details report: A4 portrait, 6.35 mm margins, a page header
// with the invoice's parties, shipping data and money totals, a group per container (header with
// the container number and column titles, footer with the container's sums), one detail line per
// product line, the grand sums and a page footer with the printing time and the page count.
#pragma once

namespace kavro::platform {
class TppDataPipeline;
class TppReport;
}  // namespace kavro::platform

namespace kavro::reports {

// Lays the bands and elements out on an empty report, every element named as the form's code
// finds it (ppNomeUsuario, ppImage1, ...), reading the fields of `pipeline`.
void BuildShippingDetailsLayout(platform::TppReport& report, platform::TppDataPipeline& pipeline);

}  // namespace kavro::reports
