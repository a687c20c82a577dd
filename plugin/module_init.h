// The library's module initialisations and finalisations: what units register with the platform
// while the library loads (before the start-up routine) and release when it unloads.
#pragma once

namespace kavro::plugin {

// Runs every unit's initialisation, in unit order.
void RunModuleInitializations();
// Runs every unit's finalisation, in reverse unit order.
void RunModuleFinalizations();

}  // namespace kavro::plugin
