// The trip-monitoring contract (SMP requests with stop points, vehicles, drivers and trackers),
// declared by two units, ApisulLog and ApisulLogProd, as two separate copies. The copies hold the
// same entries and register them in different orders.
#pragma once

#include <QString>

namespace kavro::contracts::apisul {

// Namespaces and the service interface.
QString Header();
QString Interface();
// The result hierarchy, then the request side; each block keeps bases before derived classes.
QString Results();
QString Requests();

}  // namespace kavro::contracts::apisul
