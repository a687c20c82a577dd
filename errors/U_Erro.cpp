#include "errors/U_Erro.h"

#include "platform/ui/application.h"

namespace kavro::errors {

TF_Erro::TF_Erro(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_Erro"));
    SetCaption(QStringLiteral("Erro"));
}

void TF_Erro::Translate(QObject* Sender, const std::exception& E) {
    platform::Application().MessageBox(QString::fromUtf8(E.what()), Caption(),
                                       platform::TMsgButtons::mbOK, platform::TMsgDlgType::mtError);
}

}  // namespace kavro::errors
