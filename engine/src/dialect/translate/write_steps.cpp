#include "write_steps.h"

#include <strings.h>

namespace kavro::engine::dialect {

bool isWriteSourceTable(std::string_view table) {
    return table.size() == kWriteSourceTable.size() &&
           strncasecmp(table.data(), kWriteSourceTable.data(), table.size()) == 0;
}

}  // namespace kavro::engine::dialect
