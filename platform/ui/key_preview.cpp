#include "platform/ui/key_preview.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/form.h"
#include "platform/ui/popup_menu.h"

namespace kavro::platform {

bool TKeyPreviewFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys that a control ignores and Qt passes on to its parents were already seen: only the
    // control that receives the key first counts.
    QWidget* window = widget->window();
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    if (widget == target && DispatchMenuShortCut(*widget, *key)) {
        return true;
    }
    auto* form = qobject_cast<TForm*>(window);
    // The form's own keys reach it through its key handler.
    if (form == nullptr || widget == form || !form->KeyPreview() || form->KeyTarget() != widget) {
        return false;
    }
    return form->HandleKey(*key);
}

}  // namespace kavro::platform
