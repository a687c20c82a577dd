// A static text.
#pragma once

#include <QLabel>

namespace kavro::platform {

// Caption is simply the QLabel text, readable and writable by name through Qt's property system.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

  public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
};

}  // namespace kavro::platform
