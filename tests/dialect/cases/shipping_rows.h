// The rows of the host tables that exercise the Shipping Details statements (see
// shipping_data.h), in Oracle's dialect, for every database the dialect runs on.
#pragma once

#include <string>
#include <vector>

namespace kavro::test {

const std::vector<std::string>& shippingRows();

}  // namespace kavro::test
