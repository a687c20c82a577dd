#include "platform/ui/buttons.h"

#include <QFont>
#include <QPalette>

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

void SetToolBarCaptionStyle(QWidget& button) {
    QFont font = button.font();
    font.setBold(true);
    button.setFont(font);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));  // navy
    button.setPalette(palette);
}

}  // namespace kavro::platform
