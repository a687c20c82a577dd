// Lets a form with key preview see every key before the control that has the focus. One filter on
// the Qt application serves all forms: it hands a key press to the form of the widget it is sent
// to, when that widget is the form's focused control.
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
