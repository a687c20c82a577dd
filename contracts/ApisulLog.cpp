// The trip-monitoring service, first copy: results registered before requests.
#include "contracts/ApisulLogContract.h"
#include "contracts/unit_catalogues.h"

namespace kavro::contracts {

QString ApisulLogCatalogue() {
    return apisul::Header() + apisul::Results() + apisul::Requests() + apisul::Interface();
}

}  // namespace kavro::contracts
