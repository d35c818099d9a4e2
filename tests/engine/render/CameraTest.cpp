// Cameras as the game meets them: the main camera by tag, and the screen point where a world
// point shows and the ray back through it (the stage board's touch ray).

#include <engine/core/Core.h>
#include <engine/render/Camera.h>

#include <gtest/gtest.h>

namespace camera_test {

namespace {

using namespace engine;

struct Cameras : ::testing::Test {
    Engine e;
    Scene& scene = e.createScene("cameras");
    Camera& cam = [this]() -> Camera& {
        Object& o = scene.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, 2, -10});
        return o.addComponent<Camera>();
    }();
    void SetUp() override { e.input().setScreenSize(1280, 720); }
};

TEST_F(Cameras, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    scene.createObject("other").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam);
    cam.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, WorldPointsShowWhereTheRayThroughThemComesFrom) {
    // Straight ahead is the middle of the screen.
    Vec3 ahead = cam.worldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(ahead.x, 640, 1e-3);
    EXPECT_NEAR(ahead.y, 360, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);

    // Right and up in the world are right and up on the screen (touch pixels, y up).
    Vec3 rightUp = cam.worldToScreenPoint({3, 4, 0});
    EXPECT_GT(rightUp.x, 640);
    EXPECT_GT(rightUp.y, 360);

    // The ray through that screen point passes through the world point.
    for (Vec3 p : {Vec3(3, 4, 0), Vec3(-5, 0, 20), Vec3(0.5f, 2, 3)}) {
        Vec3 s = cam.worldToScreenPoint(p);
        Ray r = cam.screenPointToRay(Vec2(s));
        Vec3 onRay = r.origin + r.direction * glm::dot(p - r.origin, r.direction);
        EXPECT_NEAR(glm::length(onRay - p), 0, 1e-3) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(glm::length(cam.screenToWorldPoint(s) - p), 0, 1e-3);
    }
}

TEST_F(Cameras, TheFieldOfViewIsVertical) {
    cam.fieldOfView = 90;
    // At distance 10 the top edge of the screen is 10 units up.
    Vec3 top = cam.worldToScreenPoint({0, 12, 0});
    EXPECT_NEAR(top.y, 720, 1e-2);
}

} // namespace

} // namespace camera_test
