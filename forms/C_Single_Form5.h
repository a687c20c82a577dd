// The base of the forms that close with Esc: key preview with the Enter rule (Enter moves to the
// next field), the exit button B_Sair at the left of the tool bar, and the context menu PopupMenu3
// whose item Sair1 (Esc) performs a click on B_Sair. Esc therefore runs whatever B_Sair is bound
// to: a descendant that binds another handler to B_Sair->OnClick changes what Esc does as well.
//
// The window is sizeable, with the system menu and minimise only.
#pragma once

#include <QChar>

#include "forms/C_Global_Form5.h"

namespace kavro::platform {
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
}  // namespace kavro::platform

namespace kavro::forms {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

  public:
    explicit TF_Single_Form5(QWidget* owner);
    ~TF_Single_Form5() override;

    platform::TSpeedButton* B_Sair = nullptr;
    platform::TPopupMenu* PopupMenu3 = nullptr;
    platform::TMenuItem* Sair1 = nullptr;

    // Handlers; descendants call the base's first.
    // Lets the application handle its pending window messages once.
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    // No clean-up of its own. A descendant with clean-up calls its FormDestroy from its own
    // destructor (a destructor sees no handler of a class below it); that calls this one first.
    virtual void FormDestroy(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    // Closes the form the ordinary way, so a caller's modal loop ends.
    virtual void B_SairClick(QObject* Sender);
    // Performs a click on B_Sair: whatever B_Sair is bound to runs.
    virtual void Sair1Click(QObject* Sender);
};

}  // namespace kavro::forms
