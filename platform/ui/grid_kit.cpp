/*
 * Implements the run-once initialisation and finalisation lists of the grid kit, and the run time
 * for the whole process that the GridKit functions forward to. Each flag is set before its steps
 * run, so a step that throws still leaves the run marked done.
 */
#include "platform/ui/grid_kit.h"

#include <ranges>

namespace kavro::platform {

void TGridKitRuntime::RegisterInitialization(TGridKitStep step) {
    // After Initialize, a late step runs at once and is not kept in the list.
    if (initialized_) {
        step();
        return;
    }
    initialization_.push_back(std::move(step));
}

void TGridKitRuntime::RegisterFinalization(TGridKitStep step) {
    finalization_.push_back(std::move(step));
}

void TGridKitRuntime::Initialize() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    for (const TGridKitStep& step : initialization_) {
        step();
    }
}

void TGridKitRuntime::Finalize() {
    if (finalized_) {
        return;
    }
    finalized_ = true;
    // In reverse order: the step registered last runs first.
    for (const TGridKitStep& step : std::views::reverse(finalization_)) {
        step();
    }
}

namespace GridKit {

TGridKitRuntime& Runtime() {
    // A function-local static is built on first use, so registrations made during other modules'
    // static initialisation find it ready.
    static TGridKitRuntime runtime;
    return runtime;
}

void RegisterInitialization(TGridKitStep step) {
    Runtime().RegisterInitialization(std::move(step));
}

void RegisterFinalization(TGridKitStep step) {
    Runtime().RegisterFinalization(std::move(step));
}

void Initialize() {
    Runtime().Initialize();
}

void Finalize() {
    Runtime().Finalize();
}

}  // namespace GridKit

}  // namespace kavro::platform
