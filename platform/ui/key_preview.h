// One filter on the Qt application sees every key before the control that has the focus. It runs
// the shortcuts of the context menus around that control first, then lets a form with key preview
// handle the key before the control does.
#pragma once

#include <QObject>

namespace kavro::platform {

class TKeyPreviewFilter : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kavro::platform
