#include "plugin/module_init.h"

#include <functional>
#include <vector>

#include "contracts/UDeDadosParaJSON.h"
#include "contracts/contract_unit.h"
#include "platform/soap/soap_runtime.h"

namespace kavro::plugin {

namespace {

struct UnitLifecycle {
    std::function<void()> initialize;
    std::function<void()> finalize;
};

// The units that register something at load, in the order the library initialises them: the SOAP
// run time, the contract units that register with it, then the bank-slip field map. The contracts'
// descriptors are freed last, once the run time's registries that refer to them have gone.
const std::vector<UnitLifecycle>& Units() {
    static const std::vector<UnitLifecycle> units = [] {
        std::vector<UnitLifecycle> list{
            {nullptr, contracts::ReleaseUnitCatalogues},
            {platform::soap::InitializeRuntime, platform::soap::FinalizeRuntime}};
        for (contracts::ContractUnit* unit : contracts::ContractUnits()) {
            list.push_back({[unit] { unit->Initialize(); }, [unit] { unit->Finalize(); }});
        }
        list.push_back({contracts::BuildFieldMap, [] { contracts::ReleaseFieldMap(); }});
        return list;
    }();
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
