#include "plugin/module_init.h"

#include <functional>
#include <vector>

namespace kavro::plugin {

namespace {

struct UnitLifecycle {
    std::function<void()> initialize;
    std::function<void()> finalize;
};

// The units that register something at load, in the order the library initialises them. The
// integration contracts (SOAP registrations, the bank-slip field map) join this list.
const std::vector<UnitLifecycle>& Units() {
    static const std::vector<UnitLifecycle> units;
    return units;
}

}  // namespace

void RunModuleInitializations() {
    for (const UnitLifecycle& unit : Units()) {
        if (unit.initialize) {
            unit.initialize();
        }
    }
}

void RunModuleFinalizations() {
    const auto& units = Units();
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        if (it->finalize) {
            it->finalize();
        }
    }
}

}  // namespace kavro::plugin
