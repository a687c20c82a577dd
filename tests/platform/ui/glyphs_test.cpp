// The tool-bar glyphs: each is a picture of its own, drawn sharp at the tool-bar size and at a
// device pixel ratio of 2, and the icons that buttons carry draw the same picture.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWindow>

#include "platform/ui/glyphs.h"

namespace kavro::platform::test {
namespace {

int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

TEST(Glyphs, EachIsAVisiblePictureOfItsOwn) {
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        std::vector<QImage> images;
        for (const TGlyph glyph : kAllGlyphs) {
            SCOPED_TRACE(int(glyph));
            const QImage image = GlyphImage(glyph, kToolBarGlyphSize, ratio);
            EXPECT_EQ(image.size(), kToolBarGlyphSize * ratio);
            EXPECT_EQ(image.devicePixelRatio(), ratio);
            const int opaque = OpaquePixels(image);
            // Drawn, yet not a filled square: a shape on a transparent ground.
            EXPECT_GT(opaque, image.width() * image.height() / 10);
            EXPECT_LT(opaque, image.width() * image.height());
            for (const QImage& other : images) {
                EXPECT_NE(image, other);
            }
            images.push_back(image);
        }
    }
}

// At ratio 2 the glyph is drawn anew on four times the pixels, not the small one blown up.
TEST(Glyphs, DoubleRatioIsDrawnNotScaled) {
    for (const TGlyph glyph : kAllGlyphs) {
        SCOPED_TRACE(int(glyph));
        const QImage small = GlyphImage(glyph, kToolBarGlyphSize, 1.0);
        const QImage large = GlyphImage(glyph, kToolBarGlyphSize, 2.0);
        QImage blownUp = small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        blownUp.setDevicePixelRatio(2.0);
        EXPECT_NE(large.convertToFormat(QImage::Format_ARGB32),
                  blownUp.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(Glyphs, IconDrawsTheGlyphAtTheAskedRatio) {
    for (const TGlyph glyph : {TGlyph::Exit, TGlyph::Print, TGlyph::Search}) {
        SCOPED_TRACE(int(glyph));
        const QIcon icon = GlyphIcon(glyph);
        ASSERT_FALSE(icon.isNull());
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap pixmap = icon.pixmap(kToolBarGlyphSize, ratio);
            EXPECT_EQ(pixmap.size(), kToolBarGlyphSize * ratio);
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
            EXPECT_EQ(
                pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
                GlyphImage(glyph, kToolBarGlyphSize, ratio).convertToFormat(QImage::Format_ARGB32));
        }
        // A disabled button shows it faded.
        const QImage disabled = icon.pixmap(kToolBarGlyphSize, 1.0, QIcon::Disabled).toImage();
        EXPECT_NE(disabled.convertToFormat(QImage::Format_ARGB32),
                  GlyphImage(glyph, kToolBarGlyphSize).convertToFormat(QImage::Format_ARGB32));
    }
}

}  // namespace
}  // namespace kavro::platform::test
