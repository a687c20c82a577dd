/*
 * Counts a unit's initialisations: only the first call reads the catalogue text and registers it.
 * Finalize counts down but never below zero, and ReleaseCatalogue frees the catalogue only when
 * the count is zero.
 */
#include "contracts/contract_unit.h"

#include "contracts/registration.h"
#include "platform/soap/soap_runtime.h"

namespace kavro::contracts {

ContractUnit::ContractUnit(QString name, std::function<QString()> text)
    : name_(std::move(name)), text_(std::move(text)) {}

void ContractUnit::Initialize() {
    if (initCount_++ > 0) {
        return;
    }
    catalogue_ = std::make_unique<Catalogue>(name_, text_());
    RegisterUnit(*catalogue_, platform::soap::InvRegistry(), platform::soap::RemClassRegistry());
}

void ContractUnit::Finalize() {
    if (initCount_ > 0) {
        --initCount_;
    }
}

void ContractUnit::ReleaseCatalogue() {
    if (initCount_ == 0) {
        catalogue_.reset();
    }
}

void ReleaseUnitCatalogues() {
    for (ContractUnit* unit : ContractUnits()) {
        unit->ReleaseCatalogue();
    }
}

}  // namespace kavro::contracts
