// The sun's shadow map keeps still as the view moves: its size does not change as the camera
// turns, it still covers what lies just ahead, and a camera moving by a fraction of a texel
// moves the map by whole texels only (so shadow edges do not crawl).

#include <app/window/ShadowFit.h>

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace shadow_fit_test {

namespace {

using app::window::fitShadow;
using app::window::ShadowView;
using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

constexpr int kMapSize = 1024;
constexpr float kDistance = 40;
const Vec3 kSun = glm::normalize(Vec3(0.4f, -0.8f, 0.3f));

Mat4 projection() {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
}

ShadowView fitFrom(Vec3 eye, float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    const Vec3 ahead(std::sin(yaw), -0.2f, std::cos(yaw));
    return fitShadow(glm::lookAt(eye, eye + ahead, Vec3(0, 1, 0)), projection(), kSun, kDistance,
                     kMapSize);
}

// Where a world point falls on the map, in texels.
Vec3 onMap(const ShadowView& s, Vec3 world) {
    const Vec4 c = s.viewProjection * Vec4(world, 1);
    return Vec3((Vec3(c) / c.w * 0.5f + 0.5f) * static_cast<float>(kMapSize));
}

bool onTheMap(Vec3 texel) {
    return texel.x > 0 && texel.x < kMapSize && texel.y > 0 && texel.y < kMapSize && texel.z > 0 &&
           texel.z < kMapSize;
}

TEST(ShadowFit, TurningTheCameraKeepsTheMapsScaleAndCoversWhatIsAhead) {
    const Vec3 eye(5, 4, -12);
    const ShadowView straight = fitFrom(eye, 0);
    for (float yaw : {30.0f, 90.0f, 135.0f, 180.0f, 270.0f}) {
        const ShadowView turned = fitFrom(eye, yaw);
        EXPECT_FLOAT_EQ(turned.texelWorld, straight.texelWorld) << yaw;
        const float a = glm::radians(yaw);
        for (float d : {2.0f, 12.0f, 30.0f}) {
            const Vec3 ahead = eye + Vec3(std::sin(a), 0, std::cos(a)) * d - Vec3(0, 4, 0);
            EXPECT_TRUE(onTheMap(onMap(turned, ahead))) << yaw << " at " << d << " m";
        }
    }
    // About two metres of texels would blur a bus's shadow away.
    EXPECT_LT(straight.texelWorld, 0.15f);
}

TEST(ShadowFit, AMovingCameraMovesTheMapByWholeTexels) {
    const Vec3 post(3, 0, 20); // a point of the street that stays where it is
    const Vec3 first = onMap(fitFrom({0, 4, 0}, 20), post);
    for (float step : {0.013f, 0.04f, 0.3f, 1.7f}) {
        const Vec3 moved = onMap(fitFrom({step, 4, step * 0.6f}, 20), post);
        const Vec3 shift = moved - first;
        EXPECT_NEAR(shift.x, std::round(shift.x), 2e-2f) << step;
        EXPECT_NEAR(shift.y, std::round(shift.y), 2e-2f) << step;
    }
}

} // namespace

} // namespace shadow_fit_test
