#include "platform/ui/key_preview.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/form.h"

namespace kavro::platform {

bool TKeyPreviewFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    auto* form = qobject_cast<TForm*>(widget->window());
    // The form's own keys reach it through its key handler; keys that a control ignores and Qt
    // passes on to its parents were already previewed.
    if (form == nullptr || widget == form || !form->KeyPreview() || form->KeyTarget() != widget) {
        return false;
    }
    return form->HandleKey(*static_cast<QKeyEvent*>(event));
}

}  // namespace kavro::platform
