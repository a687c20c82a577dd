// An element of a report band: a box in millimetres from the top left corner of its band, named
// like any component so that a form finds it by name (FindComponent on the report).
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>

namespace kavro::platform {

class TppBand;
class TppPrintContext;
class TppBandOutput;

class TppComponent : public QObject {
    Q_OBJECT

  public:
    // Made by TppBand::Add, which gives it its band as parent.
    TppComponent(TppBand& band, const QString& name);

    TppBand& Band() const { return band_; }

    double Left() const { return bounds_.left(); }
    double Top() const { return bounds_.top(); }
    double Width() const { return bounds_.width(); }
    double Height() const { return bounds_.height(); }
    QRectF Bounds() const { return bounds_; }
    void SetBounds(double left, double top, double width, double height) {
        bounds_ = QRectF(left, top, width, height);
    }
    void SetLeft(double left) { bounds_.moveLeft(left); }
    void SetTop(double top) { bounds_.moveTop(top); }
    void SetWidth(double width) { bounds_.setWidth(width); }
    void SetHeight(double height) { bounds_.setHeight(height); }

    // An invisible element prints nothing and takes no room.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Free for the form's own use.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // How far below the band's top the element reaches for the current row; elements that
    // stretch with their content reach further than their box.
    virtual double Bottom(const TppPrintContext& context) const { return bounds_.bottom(); }
    // Adds what the element shows for the current row to the band being printed.
    virtual void Print(const TppPrintContext& context, TppBandOutput& output) const = 0;

  private:
    TppBand& band_;
    QRectF bounds_;
    bool visible_ = true;
    int tag_ = 0;
};

}  // namespace kavro::platform
