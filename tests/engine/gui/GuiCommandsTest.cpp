// What the window paints: every frame's GUI drawing as a list of commands in drawing order,
// each carrying everything needed to paint it, made afresh in every pass.

#include "GuiFixture.h"

#include <fmt/format.h>

namespace gui_commands_test {

using namespace engine;
using guitest::GuiTest;

namespace {

// Each call makes a separate texture, so comparing the pointers tells two pictures apart although
// both are 2 by 2.
TexturePtr picture(const char* name) {
    auto t = std::make_shared<Texture>(2, 2);
    t->name = name;
    return t;
}

// Reduces the list to its kinds, so that one comparison checks both how many commands there are
// and their order.
std::vector<GuiCommandKind> kinds(const std::vector<GuiCommand>& list) {
    std::vector<GuiCommandKind> out;
    for (auto& c : list)
        out.push_back(c.kind);
    return out;
}

TEST_F(GuiTest, CommandsComeInCallOrderWithTheirLook) {
    auto boxStyle = std::make_shared<GUIStyle>();
    boxStyle->normal.background = picture("banner");
    boxStyle->normal.textColor = {1, 0, 0, 1};
    boxStyle->fontSize = 24;
    boxStyle->alignment = TextAnchor::LowerRight;
    boxStyle->border = {3, 3, 2, 2};
    const TexturePtr wheel = picture("wheel");
    // Set only after the box and the button have drawn, so the first two commands carry the
    // identity and the last three this matrix.
    const Mat4 stretch = GUIUtility::scaleMatrix({2, 2});

    screen([&] {
        GUI::box({1, 2, 3, 4}, "title", boxStyle);
        GUI::button({5, 6, 7, 8}, "start");
        GUI::setMatrix(stretch);
        GUI::label({9, 10, 11, 12}, "score");
        GUI::textArea({10, 10, 100, 40}, "Camera: 1");
        GUI::drawTexture({13, 14, 15, 16}, wheel, {1, 1, 1, 0.5f});
    });
    frame();

    const auto& list = commands();
    using K = GuiCommandKind;
    // Must be an ASSERT: the checks below index up to list[4], which a shorter list would not
    // have.
    ASSERT_EQ(kinds(list), (std::vector<K>{K::Box, K::Button, K::Label, K::TextArea, K::Texture}));
    EXPECT_EQ(list[0].rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(gui().text(list[0]), "title");
    EXPECT_EQ(list[0].texture, boxStyle->normal.background);
    EXPECT_EQ(list[0].textColor, Vec4(1, 0, 0, 1));
    EXPECT_EQ(list[0].fontSize, 24);
    EXPECT_EQ(list[0].alignment, TextAnchor::LowerRight);
    EXPECT_EQ(list[0].border, (RectOffset{3, 3, 2, 2}));
    EXPECT_EQ(list[0].matrix, Mat4(1));

    // Drawn without a style: the standard skin's look.
    EXPECT_EQ(gui().text(list[1]), "start");
    EXPECT_EQ(list[1].texture, GUISkin::standard().button->normal.background);
    EXPECT_EQ(list[2].texture, nullptr) << "labels have no background";
    EXPECT_EQ(list[3].texture, GUISkin::standard().textArea->normal.background);
    EXPECT_EQ(gui().text(list[3]), "Camera: 1");

    // Each command keeps the transform in force when it was drawn.
    EXPECT_EQ(list[1].matrix, Mat4(1));
    EXPECT_EQ(list[2].matrix, stretch);
    EXPECT_EQ(list[4].matrix, stretch);
    EXPECT_EQ(list[4].texture, wheel);
    EXPECT_EQ(list[4].color, Vec4(1, 1, 1, 0.5f));
}

TEST_F(GuiTest, ListIsMadeAfreshEveryFrame) {
    // Counts runs of the draw function. Three frames must leave one command reading "frame 3"; a
    // list that piled up would hold three.
    int texts = 0;
    auto& s = screen([&] {
        GUI::label({0, 0, 10, 10}, fmt::format("frame {}", ++texts));
        GUI::drawTexture({0, 0, 10, 10}, nullptr); // no picture: nothing to draw
    });
    frames(3);
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(gui().text(commands()[0]), "frame 3");

    // With no screen left to draw, the list must still be cleared rather than keep the last
    // frame's label.
    s.setEnabled(false);
    frame();
    EXPECT_TRUE(commands().empty());
}

TEST_F(GuiTest, SwappedStylePictureShowsFromTheNextPass) {
    // The forward/reverse toggle: each click swaps its style's normal picture.
    screenSize(960, 640);
    auto style = std::make_shared<GUIStyle>();
    const TexturePtr forward = picture("ileri"), reverse = picture("geri");
    style->normal.background = forward;
    screen([&] {
        GUI::setMatrix(guitest::referenceLayout());
        // The call records its command with the picture the style holds at that moment and only
        // then returns true, so the swap in the body is too late for this pass.
        if (GUI::button({380, 55, 60, 110}, "", style))
            style->normal.background = style->normal.background == forward ? reverse : forward;
    });
    auto painted = [&] { return commands().back().texture; };

    frame();
    EXPECT_EQ(painted(), forward);
    // The 480 by 320 layout is doubled here, so the button covers (760, 110) to (880, 330) and
    // this point lies inside it.
    tap({800, 200});
    // The tap's press takes effect in the first of these frames and its release, which makes the
    // click, in the second.
    frames(2);
    EXPECT_EQ(painted(), forward) << "the click comes after this pass drew the button";
    frame();
    EXPECT_EQ(painted(), reverse);
    tap({800, 200});
    // Press, release with the swap back, then one more pass that draws the swapped picture.
    frames(3);
    EXPECT_EQ(painted(), forward);
}

TEST_F(GuiTest, CommandsOutliveTheSceneThatDrewThem) {
    // The window paints after the frame, when a scene load at its end has already removed
    // the screen and every picture only it held.
    std::weak_ptr<Texture> held;
    e.registerScene(0, "menu", [&](Scene& s) {
        auto pic = std::make_shared<Texture>(2, 2, Vec4(0, 1, 0, 1));
        held = pic;
        // Captured by value: once the builder returns, the draw function is what keeps the picture
        // alive, and it goes away with the scene.
        s.createObject("screen").addComponent<guitest::DrawingScreen>().draw = [pic] {
            GUI::drawTexture({0, 0, 64, 64}, pic);
            GUI::button({0, 0, 64, 64}, "a caption long enough to leave the small buffer");
        };
    });
    e.registerScene(1, "empty", [](Scene&) {});
    ASSERT_TRUE(e.loadSceneNow(0));
    frame();
    e.requestLoad(1);
    // The old screen still draws in this frame before the load removes it, which is why two
    // commands are expected below.
    frame();

    ASSERT_EQ(commands().size(), 2u);
    // Only the command list can still own the picture here.
    EXPECT_FALSE(held.expired());
    EXPECT_EQ(commands()[0].texture->getPixel(1, 1), Vec4(0, 1, 0, 1));
    EXPECT_EQ(gui().text(commands()[1]), "a caption long enough to leave the small buffer");
    // The empty scene's pass replaces the list, which drops the last reference to the picture.
    frame();
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(held.expired());
}

} // namespace

} // namespace gui_commands_test
