// The widget inside the viewer's scroll box: one page on a background, with a margin around it.
#pragma once

#include <QWidget>
#include <memory>

namespace kavro::platform {

class TppPageList;

class TppPageView : public QWidget {
    Q_OBJECT

  public:
    // Pixels of background around the page.
    static constexpr int kGap = 30;

    explicit TppPageView(QWidget* parent = nullptr);

    // Shows page `number` of `pages` (nothing for none) at `zoom` times its natural size.
    void Show(std::shared_ptr<const TppPageList> pages, int number, double zoom);
    // Pixels per millimetre at zoom 1.
    double NaturalScale() const { return logicalDpiX() / 25.4; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::shared_ptr<const TppPageList> pages_;
    int number_ = 0;
    double zoom_ = 1;
};

}  // namespace kavro::platform
