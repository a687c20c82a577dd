// Registers a contract unit with the SOAP run time: its interfaces (namespace, encoding, default
// SOAP action, document style), the operation and parameter information of the interfaces that
// carry it, then its types, each class followed by the item names of its array members.
#pragma once

#include "contracts/catalogue.h"
#include "platform/soap/inv_registry.h"
#include "platform/soap/rem_class_registry.h"

namespace kavro::contracts {

void RegisterUnit(const Catalogue& catalogue, platform::soap::TInvokableClassRegistry& invokable,
                  platform::soap::TRemotableClassRegistry& remotable);

}  // namespace kavro::contracts
