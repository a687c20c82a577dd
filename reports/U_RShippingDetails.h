// The request form of the Shipping Details report of an export invoice.
#pragma once

#include "platform/ui/form.h"

namespace kavro::reports {

class TF_RShippingDetails : public platform::TForm {
    Q_OBJECT

  public:
    explicit TF_RShippingDetails(QWidget* owner);
};

}  // namespace kavro::reports
