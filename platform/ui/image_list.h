// A list of pictures of one size, as toolbars and grids take their glyphs from.
#pragma once

#include <QImage>
#include <QList>
#include <QObject>

namespace kavro::platform {

class TImageList : public QObject {
    Q_OBJECT
  public:
    TImageList(QObject* owner, int width, int height)
        : QObject(owner), width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return int(images_.size()); }
    const QImage& Image(int index) const { return images_.at(index); }

    // Adds a picture, scaled to the list's size; transparency is kept.
    void Add(const QImage& image);

  private:
    int width_;
    int height_;
    QList<QImage> images_;
};

}  // namespace kavro::platform
