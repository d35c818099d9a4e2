// A texture given a painter instead of texels: its size is known at once, and the painting is
// done on the first look at the texels, once, whatever looks first.

#include <engine/render/Texture.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace texture_test {

namespace {

using engine::Texture;
using engine::Vec4;

// A 2 x 1 picture, a red texel and a half-clear blue one, and how often it was painted.
struct CountedPainter {
    int runs = 0;
    Texture::Painter painter() {
        return [this] {
            ++runs;
            return std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128};
        };
    }
};

struct FirstLook {
    const char* name;
    std::function<void(Texture&)> look;
};

class PaintedOnFirstLook : public ::testing::TestWithParam<FirstLook> {};

TEST_P(PaintedOnFirstLook, PaintsOnceAndKeepsThePainting) {
    CountedPainter counted;
    Texture t(2, 1, counted.painter());
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 1);
    EXPECT_EQ(counted.runs, 0);
    GetParam().look(t);
    EXPECT_EQ(counted.runs, 1);
    EXPECT_EQ(t.getPixel(0, 0), Vec4(1, 0, 0, 1));
    EXPECT_EQ(t.pixels().size(), 8u);
    EXPECT_EQ(t.pixels()[6], 255);
    EXPECT_EQ(counted.runs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, PaintedOnFirstLook,
    ::testing::Values(
        FirstLook{"Pixels", [](Texture& t) { EXPECT_EQ(t.pixels()[0], 255); }},
        FirstLook{"ConstPixels",
                  [](Texture& t) { EXPECT_EQ(static_cast<const Texture&>(t).pixels()[3], 255); }},
        FirstLook{"GetPixel", [](Texture& t) { EXPECT_EQ(t.getPixel(1, 0).b, 1.0f); }},
        // A texel changed before anything was painted changes the painting, not the reverse.
        FirstLook{"SetPixel",
                  [](Texture& t) {
                      t.setPixel(1, 0, Vec4(0, 1, 0, 1));
                      EXPECT_EQ(t.getPixel(1, 0), Vec4(0, 1, 0, 1));
                      t.setPixel(1, 0, Vec4(0, 0, 1, 1));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaintedTexture, AShortPaintingStillCoversThePictureWithClearTexels) {
    Texture t(2, 2, [] { return std::vector<std::uint8_t>{9, 9, 9, 9}; });
    EXPECT_EQ(t.pixels().size(), 16u);
    EXPECT_EQ(t.getPixel(0, 0), Vec4(9.0f / 255.0f));
    EXPECT_EQ(t.getPixel(1, 1), Vec4(0));
}

} // namespace

} // namespace texture_test
