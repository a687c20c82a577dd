// A container with an optional background colour (the white tool-bar strips of the forms).
#pragma once

#include <QColor>
#include <QFrame>

namespace kavro::platform {

class TPanel : public QFrame {
    Q_OBJECT

  public:
    explicit TPanel(QWidget* parent = nullptr);

    // Paints the panel's background in `color`.
    void SetColor(const QColor& color);
    QColor Color() const;
};

}  // namespace kavro::platform
