// The printed list of accounting inconsistencies: A4 portrait, a page header with the title, the
// company and period lines and the column titles, one detail row per inconsistency whose
// description prints whole (wrapping at words and growing the row), and a page footer with the
// printing date and the page number.
#pragma once

namespace kavro::platform {
class TppDataPipeline;
class TppReport;
}  // namespace kavro::platform

namespace kavro::errors {

// Lays the bands out on an empty report, reading the fields of `pipeline`. The company and period
// lines are the labels "pplbEmpresa" and "pplbPeriodo" (designed as "-"), set before printing.
void BuildInconsistenciesLayout(platform::TppReport& report, platform::TppDataPipeline& pipeline);

}  // namespace kavro::errors
