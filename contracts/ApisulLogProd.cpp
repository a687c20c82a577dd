// The trip-monitoring service, production copy: requests registered before results.
#include "contracts/ApisulLogContract.h"
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

QString ApisulLogProdCatalogue() {
    return apisul::Header() + apisul::Requests() + apisul::Results() + apisul::Interface();
}

}  // namespace kavro::contracts
