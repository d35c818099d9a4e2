// A picture painted on its first look is the picture painting it at once gives.

#include <content/assets/TexturePainter.h>

#include <gtest/gtest.h>

namespace picture_later_test {

namespace {

using content::assets::TexturePainter;
using engine::Vec4;

// Both pictures come from this one recipe, so they can differ only in how it is run. The shapes
// overlap with alpha below 1, the stroke's midpoint (20, 16) being the circle's centre, so drawing
// order shows in the pixels.
void paintBadge(TexturePainter& p) {
    p.roundedRect({2, 3, 40, 26}, 6, {0.9f, 0.2f, 0.1f, 0.8f}, {0.3f, 0.1f, 0.6f, 1});
    p.circle({20, 16}, 9, {1, 1, 1, 0.5f});
    p.stroke({{{4, 28}, {36, 4}}}, 3, {0, 0, 0, 0.7f});
}

TEST(PictureLater, IsThePicturePaintedAtOnce) {
    TexturePainter now(44, 32);
    paintBadge(now);
    const engine::TexturePtr atOnce = now.texture("badge");
    const engine::TexturePtr later = TexturePainter::later(44, 32, "badge", paintBadge);
    // Must stay ahead of the pixel comparison, because looking at the picture paints it.
    EXPECT_FALSE(later->painted());
    EXPECT_EQ(later->name, atOnce->name);
    EXPECT_EQ(later->repeat, atOnce->repeat);
    EXPECT_EQ(later->smooth, atOnce->smooth);
    EXPECT_EQ(later->version, atOnce->version);
    EXPECT_EQ(later->width(), atOnce->width());
    EXPECT_EQ(later->height(), atOnce->height());
    // Exact equality, with no tolerance for rounding.
    EXPECT_EQ(later->pixels(), atOnce->pixels());
}

} // namespace

} // namespace picture_later_test
