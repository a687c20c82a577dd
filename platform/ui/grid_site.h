// The site control of the grid kit's table view: the data grid the kit's views draw their rows
// in. It takes Enter as its own key, so the forms' Enter rule leaves it alone there.
#pragma once

#include "platform/ui/db_grid.h"

namespace kavro::platform {

class TcxGridSite : public TDBGrid {
    Q_OBJECT

  public:
    using TDBGrid::TDBGrid;
};

}  // namespace kavro::platform
