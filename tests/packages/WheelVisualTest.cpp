// The bus's drawn wheels following their colliders: the pivot at the wheel's centre and turned
// with the steering, the tyre below it rolling with the wheel.

#include "BusFixture.h"

#include <packages/vehicle/WheelVisual.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wheel_visual_test {

using namespace bustest;
using engine::Key;
using engine::Quat;

namespace {

bool sameBits(const Quat& a, const Quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class WheelVisuals : public BusTest {};

// Driving off, steering one way, straightening and steering again: every frame the pivot sits
// where the wheel is and holds the wheel's steering angle, and the tyre rolls on.
TEST_F(WheelVisuals, ThePivotFollowsTheSteeringEveryFrameAndTheTyreRolls) {
    Bus bus = makeBus();
    Object& model = scene->createObject("model", bus.root);
    model.transform().setLocalPosition({0, 0.3f, 0});
    Object& pivot = scene->createObject("wheel_FL", &model);
    Object& tyre = scene->createObject("tyre", &pivot);
    Object& wheelObject = bus.root->transform().child(0)->gameObject(); // ahead, on the left
    auto* wheel = wheelObject.getComponent<engine::WheelCollider>();
    ASSERT_NE(wheel, nullptr);
    auto& visual = wheelObject.addComponent<vehicle::WheelVisual>();
    visual.pivot = &pivot;
    visual.tyre = &tyre;

    key(Key::Up, true);
    seconds(1);
    float mostSteer = 0;
    Quat lastTyre = tyre.transform().localRotation();
    for (const auto& [left, frames] : {std::pair{true, 40}, {false, 40}, {true, 20}}) {
        key(Key::Left, left);
        for (int f = 0; f < frames; ++f) {
            this->frames(1);
            Vec3 centre;
            Quat unused;
            wheel->getWorldPose(centre, unused);
            EXPECT_LT(glm::length(pivot.transform().position() - centre), 1e-4f) << f;
            EXPECT_TRUE(sameBits(
                pivot.transform().localRotation(),
                glm::normalize(engine::math::angleAxis(wheel->steerAngle, engine::math::kUp))))
                << wheel->steerAngle;
            EXPECT_FALSE(sameBits(tyre.transform().localRotation(), lastTyre)) << f;
            lastTyre = tyre.transform().localRotation();
            mostSteer = std::max(mostSteer, std::abs(wheel->steerAngle));
        }
    }
    EXPECT_GT(mostSteer, 5);
}

} // namespace

} // namespace wheel_visual_test
