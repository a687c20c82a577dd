/*
 * Keeps both registries in one function-local owner: InitializeRuntime creates it once,
 * FinalizeRuntime destroys it with everything registered, and the accessors reach it only in
 * between, through Require.
 */
#include "platform/soap/soap_runtime.h"

#include <memory>
#include <stdexcept>

namespace kavro::platform::soap {

namespace {

struct Registries {
    TInvokableClassRegistry invokable;
    TRemotableClassRegistry remotable;
};

std::unique_ptr<Registries>& Current() {
    static std::unique_ptr<Registries> registries;
    return registries;
}

// Guards each accessor, so a call before initialisation or after finalisation fails instead of
// dereferencing an empty pointer.
Registries& Require() {
    if (!Current()) {
        throw std::logic_error("The SOAP run time is not initialised");
    }
    return *Current();
}

}  // namespace

void InitializeRuntime() {
    if (!Current()) {
        Current() = std::make_unique<Registries>();
    }
}

void FinalizeRuntime() {
    Current().reset();
}

bool RuntimeInitialized() {
    return Current() != nullptr;
}

TInvokableClassRegistry& InvRegistry() {
    return Require().invokable;
}

TRemotableClassRegistry& RemClassRegistry() {
    return Require().remotable;
}

}  // namespace kavro::platform::soap
