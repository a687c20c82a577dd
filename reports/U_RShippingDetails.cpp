#include "reports/U_RShippingDetails.h"

namespace kavro::reports {

TF_RShippingDetails::TF_RShippingDetails(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_RShippingDetails"));
    SetCaption(QStringLiteral("Relatório Shipping Details"));
    resize(485, 209);
}

}  // namespace kavro::reports
