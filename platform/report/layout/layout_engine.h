// Runs a report's data through its bands and makes its pages. A page starts with the page header
// and ends with the page footer at the bottom of the printable area; between them the group
// headers, details, group footers and the summary follow one another, each band moving whole to
// the next page when it does not fit. With two passes the first only counts the pages, so that
// the second can print the total on every page.
#pragma once

#include <functional>
#include <memory>

namespace kavro::platform {

class TppPageList;
class TppReport;
class TppTextMeasure;

class TppLayoutEngine {
  public:
    // Told the number of each page the final pass finishes.
    using Progress = std::function<void(int pageNo)>;

    TppLayoutEngine(const TppReport& report, const TppTextMeasure& measure)
        : report_(report), measure_(measure) {}

    std::shared_ptr<TppPageList> Run(const Progress& progress = {});

  private:
    const TppReport& report_;
    const TppTextMeasure& measure_;
};

}  // namespace kavro::platform
