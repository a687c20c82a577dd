/*
 * Fits each added picture to the list's width and height, stretching it without keeping its aspect
 * ratio, and stores it as premultiplied ARGB32.
 */
#include "platform/ui/image_list.h"

namespace kavro::platform {

void TImageList::Add(const QImage& image) {
    QImage fitted =
        image.size() == QSize(width_, height_)
            ? image
            : image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    images_.append(fitted.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace kavro::platform
