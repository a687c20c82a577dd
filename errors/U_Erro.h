// The application's error dialog: every exception that leaves a handler of the library's windows
// ends here once DBSync has installed Translate as the application's exception event.
#pragma once

#include <exception>

#include "platform/ui/form.h"

namespace kavro::errors {

class TF_Erro : public platform::TForm {
    Q_OBJECT

  public:
    explicit TF_Erro(QWidget* owner);

    // The application's exception event: shows the exception's text to the user.
    void Translate(QObject* Sender, const std::exception& E);
};

}  // namespace kavro::errors
