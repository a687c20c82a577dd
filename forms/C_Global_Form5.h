// The root of the library's dialog-style forms: the look every descendant inherits. A fixed
// window with the white tool-bar strip at the top ("Panel_ToolBar" with its spacer, the button
// row "ToolBar1" and the bottom line), in the system's button-face colour.
//
// Descendants add their buttons to the strip through ToolBarStrip() and their controls below it,
// either placed by hand or through FormLayout().
#pragma once

#include "platform/ui/form.h"

class QFrame;
class QVBoxLayout;

namespace kavro::platform {
class TPanel;
class TToolBarStrip;
}  // namespace kavro::platform

namespace kavro::forms {

class TF_Global_Form5 : public platform::TForm {
    Q_OBJECT

  public:
    explicit TF_Global_Form5(QWidget* owner);
    ~TF_Global_Form5() override;

    platform::TPanel* Panel_ToolBar = nullptr;
    platform::TPanel* Panel_TopToolBar = nullptr;
    platform::TPanel* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    platform::TPanel* Panel_Separator_1 = nullptr;

  protected:
    // The strip that holds ToolBar1; descendants add their buttons here.
    platform::TToolBarStrip& ToolBarStrip() const { return *strip_; }
    // The form's vertical layout, the strip at its top; descendants may add their body to it.
    QVBoxLayout& FormLayout() const { return *layout_; }

  private:
    platform::TToolBarStrip* strip_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
};

}  // namespace kavro::forms
