// The SOAP run time's two process-wide registries. They exist from the run time's initialisation
// (the first unit the library initialises) to its finalisation (the last), which frees them with
// everything registered.
#pragma once

#include "platform/soap/inv_registry.h"
#include "platform/soap/rem_class_registry.h"

namespace kavro::platform::soap {

void InitializeRuntime();  // a second call keeps the registries as they are
void FinalizeRuntime();
bool RuntimeInitialized();

// Raise std::logic_error outside the run time's life.
TInvokableClassRegistry& InvRegistry();
TRemotableClassRegistry& RemClassRegistry();

}  // namespace kavro::platform::soap
