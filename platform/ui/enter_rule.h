// The Enter key on the library's dialog-style forms: Enter moves to the next field, as Tab does,
// except in the controls that use Enter themselves.
#pragma once

#include <QChar>

namespace kavro::platform {

class TForm;

// Whether the grid kit's table site keeps Enter to itself (the base forms) or counts as any
// other control (the print base form).
enum class TGridSiteEnter { KeepsKey, MovesOn };

// Handles a key typed in `form` under the Enter rule; every character but Enter passes unchanged.
// - In a data grid the selected column moves one to the right, wrapping from the last visible
//   column to the first, and the grid still gets the Enter.
// - In a memo (and, with KeepsKey, in the grid kit's site) the Enter is left alone.
// - Anywhere else, and with no focused control, the Enter is swallowed and the focus moves to the
//   next control in tab order.
void ApplyEnterRule(TForm& form, QChar& key, TGridSiteEnter site);

}  // namespace kavro::platform
