// An element that prints text: the font it prints in and how the text sits in its box.
#pragma once

#include "platform/report/definition/component.h"
#include "platform/report/definition/font.h"

namespace kavro::platform {

class TppTextComponent : public TppComponent {
    Q_OBJECT

  public:
    using TppComponent::TppComponent;

    const TppFont& Font() const { return font_; }
    TppFont& Font() { return font_; }
    void SetFont(const TppFont& font) { font_ = font; }
    TppAlignment Alignment() const { return alignment_; }
    void SetAlignment(TppAlignment alignment) { alignment_ = alignment; }

  private:
    TppFont font_;
    TppAlignment alignment_ = TppAlignment::taLeftJustify;
};

}  // namespace kavro::platform
