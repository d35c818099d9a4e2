// Text as the painter lays it out with the game's font: sizes, line breaks, wrapping and
// alignment inside the element's rectangle.

#include <app/window/TextLayout.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace text_layout_test {

namespace {

using app::window::FontAtlas;
using app::window::layoutText;
using app::window::textWidth;
using engine::PaintCommand;
using engine::Rect;

// The suite's tests share one font atlas through a static pointer, so a test that changed it would
// affect those that run after it.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The raw pointer takes ownership from the loader's smart pointer, so TearDownTestSuite
        // has to delete it. The error text is dropped, and a null font is what SetUp checks.
        font = FontAtlas::load(error).release();
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    void SetUp() override {
        // Skipping here keeps the test body from running, which is why the tests dereference the
        // font without a check of their own.
        if (!font) GTEST_SKIP() << "DejaVu fonts are not installed (tools/setup)";
    }
    // Leaves wrap at the command's default, so a test that needs wrapping sets it on the result.
    // An align of 0.5 centres the text on that axis.
    static PaintCommand text(std::string s, Rect r, float size = 20,
                             engine::Vec2 align = {0.5f, 0.5f}) {
        PaintCommand c;
        c.kind = PaintCommand::Kind::Text;
        c.text = std::move(s);
        c.rect = r;
        c.fontSize = size;
        c.align = align;
        return c;
    }
    static inline FontAtlas* font = nullptr;
};

TEST_F(TextLayoutTest, WidthFollowsTheFontSize) {
    const float small = textWidth(*font, "Tap to start", 20, false);
    const float big = textWidth(*font, "Tap to start", 40, false);
    EXPECT_GT(small, 60);
    EXPECT_NEAR(big, 2 * small, 0.5f);
    EXPECT_GT(textWidth(*font, "Tap to start", 20, true), small); // bold runs wider
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWrapToTheWidth) {
    const std::string sentence = "Drive the bus to every stop before the fuel runs out";
    struct Case {
        const char* what;
        std::string text;
        bool wrap;
        float width;
        // An exact count for text that should not break, but only a minimum for the wrapped
        // sentence, whose breaks depend on the glyph widths.
        size_t lines;
    } cases[] = {
        {"one line", "Paused", false, 400, 1},
        {"newlines", "Level\ncomplete\n!", false, 400, 3},
        {"no wrapping: overflows", sentence, false, 200, 1},
        {"wrapped", sentence, true, 200, 3},
        {"one long word cannot wrap", "Supercalifragilistic", true, 40, 1},
    };
    for (const auto& c : cases) {
        PaintCommand cmd = text(c.text, {0, 0, c.width, 300});
        cmd.wrap = c.wrap;
        const auto block = layoutText(*font, cmd);
        EXPECT_GE(block.lineWidths.size(), c.lines) << c.what;
        // The long word has wrap on but expects one line, so it takes the other branch: its width
        // is not held to 40, as there is no space to break at.
        if (c.wrap && c.lines > 1) {
            for (float w : block.lineWidths)
                EXPECT_LE(w, c.width) << c.what;
        } else {
            EXPECT_EQ(block.lineWidths.size(), c.lines) << c.what;
        }
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsRectangle) {
    const Rect r{100, 50, 600, 80};
    struct Case {
        // 0 is flush left and 1 flush right. The rectangle runs from x = 100 to 100 + 600 = 700,
        // and -1 marks the edge a case does not check.
        float alignX;
        float expectedLeft, expectedRight; // of the inked glyphs, within a few pixels
    } cases[] = {{0, 100, -1}, {1, -1, 700}};
    for (const auto& c : cases) {
        const auto block = layoutText(*font, text("HEALTH", r, 30, {c.alignX, 0.5f}));
        ASSERT_FALSE(block.glyphs.empty());
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const auto& g : block.glyphs) {
            left = std::min(left, g.rect.x);
            right = std::max(right, g.rect.xMax());
            top = std::min(top, g.rect.y);
            bottom = std::max(bottom, g.rect.yMax());
        }
        // Glyph quads carry a few pixels of distance field beyond the ink.
        if (c.expectedLeft >= 0) {
            EXPECT_NEAR(left, c.expectedLeft, 8);
        }
        if (c.expectedRight >= 0) {
            EXPECT_NEAR(right, c.expectedRight, 8);
        }
        EXPECT_NEAR((top + bottom) * 0.5f, r.center().y, 8); // vertically centred
    }
}

TEST(Utf8Test, DecodesTheGamesTextAndMarksBrokenBytes) {
    EXPECT_EQ(app::window::decodeUtf8("A\xE2\x82\xAC"), std::u32string(U"A\u20AC"));
    EXPECT_EQ(app::window::decodeUtf8("\xC3\xA9t\xC3\xA9"), std::u32string(U"\u00E9t\u00E9"));
    // The literal is split because a hex escape takes every hex digit after it, and b is one.
    EXPECT_EQ(app::window::decodeUtf8("a\xFF"
                                      "b"),
              std::u32string(U"a\uFFFDb"));
    // A sequence cut short gives one replacement character for each of its two bytes, not one for
    // the whole.
    EXPECT_EQ(app::window::decodeUtf8("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
}

} // namespace

} // namespace text_layout_test
