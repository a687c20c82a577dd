/*
 * Builds the Esc-closing base on top of the global form. It lifts the inherited size limits, puts
 * B_Sair first on the strip and attaches a popup menu whose Esc item clicks B_Sair. Both bindings
 * call virtual handlers, so a descendant's override of B_SairClick or Sair1Click runs without
 * rebinding.
 */
#include "forms/C_Single_Form5.h"

#include <QPalette>

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/enter_rule.h"
#include "platform/ui/glyphs.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/tool_bar.h"

namespace kavro::forms {

using namespace kavro::platform;

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    // Sizeable; system menu and minimise only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Lifting both limits makes the window sizeable; 398 by 210 is only its starting size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(398, 210);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    SetKeyPreview(true);

    B_Sair = ToolBarStrip().AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Fechar a tela"), TGlyph::Exit,
                                      TToolBarStrip::kFormButtonSize);
    // Index 0 puts B_Sair first in the row.
    ToolBarStrip().Place(B_Sair, 0);

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->AddItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QKeyCombination(Qt::Key_Escape));
    TPopupMenu::Attach(*this, PopupMenu3);

    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::FormCreate(QObject* Sender) {
    TF_Global_Form5::FormCreate(Sender);
    Application().ProcessMessages();
}

void TF_Single_Form5::FormShow(QObject* Sender) {
    TF_Global_Form5::FormShow(Sender);
}

void TF_Single_Form5::FormDestroy(QObject* Sender) {}

void TF_Single_Form5::FormKeyPress(QObject* Sender, QChar& Key) {
    TF_Global_Form5::FormKeyPress(Sender, Key);
    // KeepsKey here, where the print base passes MovesOn.
    ApplyEnterRule(*this, Key, TGridSiteEnter::KeepsKey);
}

void TF_Single_Form5::B_SairClick(QObject* Sender) {
    Close();
}

void TF_Single_Form5::Sair1Click(QObject* Sender) {
    B_Sair->Click();
}

}  // namespace kavro::forms
