// The GUI transform: fresh in every pass, kept and put back by the screens that turn it (the
// steering wheel), and turned the way the wheel's picture must follow a finger.

#include "GuiFixture.h"

namespace gui_transform_test {

using namespace engine;
using guitest::GuiTest;
using guitest::mapped;

namespace {

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

const TexturePtr kPicture = std::make_shared<Texture>(4, 4);

TEST_F(GuiTest, EveryPassStartsFromTheIdentity) {
    std::vector<Mat4> atStart;
    screen([&] {
        atStart.push_back(GUI::matrix());
        GUI::setMatrix(GUIUtility::scaleMatrix({2, 3}));
    });
    Mat4 second{0};
    screen([&] { second = GUI::matrix(); });
    frames(2);
    EXPECT_EQ(atStart, (std::vector<Mat4>{Mat4(1), Mat4(1)}));
    EXPECT_EQ(second, GUIUtility::scaleMatrix({2, 3})) << "within a pass the transform carries on";
}

struct TurnCase {
    const char* name;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
    float degrees;
    Vec2 rightOfPivotLandsAt; // where (200, 100) lands when turned about (100, 100)
};

class RotateAroundPivot : public GuiTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateAroundPivot, PositiveAnglesTurnClockwiseOnScreen) {
    screen([&] {
        GUIUtility::rotateAroundPivot(GetParam().degrees, {100, 100});
        GUI::drawTexture({100, 100, 100, 50}, kPicture);
    });
    frame();
    ASSERT_EQ(commands().size(), 1u);
    expectNear(mapped(commands()[0], {100, 100}), {100, 100});
    expectNear(mapped(commands()[0], {200, 100}), GetParam().rightOfPivotLandsAt);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateAroundPivot,
                         ::testing::Values(TurnCase{"QuarterClockwise", 90, {100, 200}},
                                           TurnCase{"QuarterCounterClockwise", -90, {100, 0}},
                                           TurnCase{"HalfTurn", 180, {0, 100}},
                                           TurnCase{"FullTurnAndAQuarter", 450, {100, 200}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiTest, WheelTurnsItsPictureThenPutsTheTransformBack) {
    // The steering wheel's pass: remember, turn about the wheel's centre, draw, put back.
    screenSize(960, 640);
    const Rect wheel{25, 423, 192, 192};
    float wheelAngle = 30; // counter-clockwise on screen
    screen([&] {
        GUI::setMatrix(GUIUtility::scaleMatrix({2, 2}));
        const Mat4 kept = GUI::matrix();
        GUI::setMatrix(Mat4(1));
        GUIUtility::rotateAroundPivot(-wheelAngle, wheel.center());
        GUI::drawTexture(wheel, kPicture);
        GUI::setMatrix(kept);
        GUI::label({0, 0, 100, 20}, "after");
    });
    frame();
    ASSERT_EQ(commands().size(), 2u);
    const GuiCommand& drawn = commands()[0];
    EXPECT_EQ(drawn.kind, GuiCommandKind::Texture);
    EXPECT_EQ(drawn.texture, kPicture);
    // The wheel's top point turns to the left of its centre: counter-clockwise.
    const Vec2 c = wheel.center();
    const Vec2 top = mapped(drawn, {c.x, wheel.y});
    EXPECT_LT(top.x, c.x);
    EXPECT_NEAR(glm::distance(top, c), 96, 1e-3f);
    EXPECT_EQ(commands()[1].matrix, GUIUtility::scaleMatrix({2, 2}));
}

TEST_F(GuiTest, TurnUnderAStretchedLayoutIsRigidAboutTheScreenPoint) {
    // Stretched twice across, then turned a quarter about screen pixel (200, 100): the GUI
    // point (100, 50) shows at (200, 50), 50 pixels above the pivot, and turns to its right.
    screen([&] {
        GUI::setMatrix(GUIUtility::scaleMatrix({2, 1}));
        GUIUtility::rotateAroundPivot(90, {200, 100});
        GUI::drawTexture({0, 0, 10, 10}, kPicture);
    });
    frame();
    expectNear(mapped(commands()[0], {100, 50}), {250, 100});
}

TEST_F(GuiTest, ScaleAroundPivotKeepsThePivotInPlace) {
    screen([&] {
        GUIUtility::scaleAroundPivot({2, 3}, {100, 100});
        GUI::drawTexture({0, 0, 10, 10}, kPicture);
    });
    frame();
    expectNear(mapped(commands()[0], {100, 100}), {100, 100});
    expectNear(mapped(commands()[0], {110, 90}), {120, 70});
}

} // namespace

} // namespace gui_transform_test
