// The grid kit's style repository: named styles (colours and font) and style sheets that assign
// styles to the parts of a grid view. Forms may look styles up by name.
#pragma once

#include <QColor>
#include <QFont>
#include <QMap>
#include <QObject>
#include <QString>

namespace kavro::platform {

class TcxStyle : public QObject {
    Q_OBJECT
  public:
    explicit TcxStyle(QObject* owner = nullptr) : QObject(owner) {}
    QColor Color;
    QColor TextColor;
    QFont Font;
};

// The parts of a grid view a style sheet can style.
enum class TcxGridPart {
    Content,
    ContentEven,
    ContentOdd,
    Selection,
    Header,
    Footer,
    Group,
    Indicator,
    Preview,
    BandHeader,
};

class TcxGridStyleSheet : public QObject {
    Q_OBJECT
  public:
    explicit TcxGridStyleSheet(QObject* owner = nullptr) : QObject(owner) {}
    QString Caption;
    // Null where the sheet leaves a part to the view's own look.
    TcxStyle* Style(TcxGridPart part) const { return styles_.value(part, nullptr); }
    void SetStyle(TcxGridPart part, TcxStyle* style) { styles_.insert(part, style); }

  private:
    QMap<TcxGridPart, TcxStyle*> styles_;
};

class TcxStyleRepository : public QObject {
    Q_OBJECT
  public:
    explicit TcxStyleRepository(QObject* owner = nullptr) : QObject(owner) {}
    // Makes a style or sheet owned by the repository and named `name`.
    TcxStyle* AddStyle(const QString& name);
    TcxGridStyleSheet* AddStyleSheet(const QString& name, const QString& caption);
    TcxStyle* FindStyle(const QString& name) const;
    TcxGridStyleSheet* FindStyleSheet(const QString& name) const;
};

}  // namespace kavro::platform
