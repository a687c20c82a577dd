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
    // Registrations of an earlier load went with the run time's registries, so the descriptors
    // they referred to can go now.
    catalogue_ = std::make_unique<Catalogue>(name_, text_());
    RegisterUnit(*catalogue_, platform::soap::InvRegistry(), platform::soap::RemClassRegistry());
}

void ContractUnit::Finalize() {
    if (initCount_ > 0) {
        --initCount_;
    }
}

}  // namespace kavro::contracts
