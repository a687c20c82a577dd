// Pictures and lines of a band.
#pragma once

#include <QImage>

#include "platform/report/definition/component.h"

namespace kavro::platform {

// A picture in its box. Stretched, it fills the box without keeping its proportions; otherwise it
// keeps its size (at the picture's resolution), centred in the box when Center is set. An empty
// picture prints nothing.
class TppImage : public TppComponent {
    Q_OBJECT

  public:
    using TppComponent::TppComponent;

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture) { picture_ = picture; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }
    bool Center() const { return center_; }
    void SetCenter(bool center) { center_ = center; }

    void Print(const TppPrintContext& context, TppBandOutput& output) const override;

  private:
    QImage picture_;
    bool stretch_ = true;
    bool center_ = true;
};

// Which edge of its box a line is drawn along.
enum class TppLinePosition { lpTop, lpBottom, lpLeft, lpRight };

// A line along one edge of its box, Weight points thick.
class TppLine : public TppComponent {
    Q_OBJECT

  public:
    using TppComponent::TppComponent;

    double Weight() const { return weight_; }
    void SetWeight(double points) { weight_ = points; }
    TppLinePosition Position() const { return position_; }
    void SetPosition(TppLinePosition position) { position_ = position; }

    void Print(const TppPrintContext& context, TppBandOutput& output) const override;

  private:
    double weight_ = 0.75;
    TppLinePosition position_ = TppLinePosition::lpTop;
};

}  // namespace kavro::platform
