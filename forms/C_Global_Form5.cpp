/*
 * Sets up the base window of the form hierarchy: a fixed-size dialog centred on the screen, with a
 * small font, the button face as background and a toolbar strip at the top. The public panel
 * fields are aliases into that one strip, so descendants reach its spacer, row and bevel through
 * them.
 */
#include "forms/C_Global_Form5.h"

#include <QFont>
#include <QPalette>
#include <QVBoxLayout>

#include "platform/ui/panel.h"
#include "platform/ui/tool_bar.h"

namespace kavro::forms {

using namespace kavro::platform;

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    // Single border, not sizeable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The fixed size is 398 by 210. Descendants set their own size, and the centring applies at
    // that size.
    setFixedSize(398, 210);
    SetPosition(TPosition::poScreenCenter);  // at the size the descendants give it

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    QPalette colours = palette();
    // The window background takes the palette's button colour, and window text is white.
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    strip_ =
        new TToolBarStrip(this, QStringLiteral("ToolBar1"), TToolBarStrip::Frame::SpacerAndBevel);
    // All four of these pointers are views of strip_ and its parts; none of them is a widget of
    // its own.
    Panel_ToolBar = strip_;
    Panel_TopToolBar = strip_->TopSpacer();
    ToolBar1 = strip_->Row();
    Bevel_Panel = strip_->Bevel();
    Panel_Separator_1 = strip_->AddSeparator(QStringLiteral("Panel_Separator_1"), 1);

    // Zero margins and zero spacing let the strip touch the window's edges.
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The strip keeps its height and sits at the top, however tall the form grows.
    layout_->addWidget(strip_, 0, Qt::AlignTop);
}

TF_Global_Form5::~TF_Global_Form5() = default;

}  // namespace kavro::forms
