// Deferred initialisation of the grid component kit. Parts of the kit register steps while the
// library's modules initialise; the library's start-up runs the initialisation steps and its exit
// runs the finalisation steps.
#pragma once

#include <functional>
#include <vector>

namespace kavro::platform {

using TGridKitStep = std::function<void()>;

// One kit run time: initialisation steps run once, in registration order; finalisation steps run
// once, in reverse order of registration. A step registered after Initialize has run is run at
// once, so a late module is not left out. A step that throws stops the run; the run counts as done
// either way, so nothing runs twice.
class TGridKitRuntime {
  public:
    void RegisterInitialization(TGridKitStep step);
    void RegisterFinalization(TGridKitStep step);
    void Initialize();
    void Finalize();

    bool Initialized() const { return initialized_; }
    bool Finalized() const { return finalized_; }

  private:
    std::vector<TGridKitStep> initialization_;
    std::vector<TGridKitStep> finalization_;
    bool initialized_ = false;
    bool finalized_ = false;
};

// The process's grid kit run time.
namespace GridKit {
TGridKitRuntime& Runtime();
void RegisterInitialization(TGridKitStep step);
void RegisterFinalization(TGridKitStep step);
void Initialize();
void Finalize();
}  // namespace GridKit

}  // namespace kavro::platform
