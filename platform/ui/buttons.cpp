#include "platform/ui/buttons.h"

#include "platform/ui/form.h"

namespace kavro::platform {

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);  // flat
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus from the edited field
    connect(this, &QToolButton::clicked, this, [this] { Dispatch(this, [this] { Click(); }); });
}

void TSpeedButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Dispatch(this, [this] { Click(); }); });
}

void TButton::Click() {
    if (OnClick) {
        OnClick(this);
    }
    if (ModalResult != TModalResult::mrNone) {
        if (auto* form = qobject_cast<TForm*>(window())) {
            form->SetModalResult(ModalResult);
        }
    }
}

}  // namespace kavro::platform
