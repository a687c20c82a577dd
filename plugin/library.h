// The library's life in the host's process: load (module initialisations, then the start-up
// routine that makes the global instances), the three entry points the host calls, and unload.
#pragma once

#include <QString>

namespace kavro::errors {
class TF_Erro;
}
namespace kavro::reports {
class TF_RShippingDetails;
}

namespace kavro::plugin {

// Global instances, made at load and freed by LibExit. Owned by the application object. The data
// module's global, DataModule_Library, lives with the module in session/.
extern errors::TF_Erro* F_Erro;
// The report form most recently made by Ex_F_RShippingDetails; never cleared.
extern reports::TF_RShippingDetails* F_RShippingDetails;

// Load: module initialisations, the library's application object (sharing the host's Qt
// application when there is one), then the start-up routine. `programDir` is the folder of the
// host's executable (empty: the running program's). Throws when the library cannot start.
void LoadLibrary(const QString& programDir = QString());
// Unload: what LibExit frees when the host did not call it, then the module finalisations.
void UnloadLibrary();

// The entry points. Exceptions propagate to the caller.
void DBSync(const void* handle);
void Ex_F_RShippingDetails(bool modal);
// Frees the global instances and then the library's application object with everything it still
// owns (and the QApplication it made for a host without one); later entry points fail with
// std::logic_error. A second call does nothing.
void LibExit();

// The warning shown instead of a modal report form when the clocks disagree.
QString ClockWarning();
// Server and local clocks may differ by this many days (3 hours) before a modal form is refused.
inline constexpr double kClockTolerance = 0.125;

}  // namespace kavro::plugin
