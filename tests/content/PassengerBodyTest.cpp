// Passengers share the meshes and clips of their look and rig, and each still wears its own look
// and stands on its own rig, however many others were built before it.

#include "game/GameFixture.h"

#include <content/assets/Passenger.h>
#include <engine/render/MeshRenderer.h>

#include <algorithm>

namespace passenger_body_test {

using engine::Object;
using engine::Vec4;
namespace assets = content::assets;

namespace {

class PassengerBody : public gametest::GameTest {
protected:
    PassengerBody() { e.createScene("passengers"); }
    Object& passenger(const assets::PassengerLook& look, const assets::PassengerRig& rig = {}) {
        Object& o = e.createObject("civ_" + std::to_string(++m_count));
        assets::buildPassengerBody(e.activeScene(), o, look, rig);
        assets::addPassengerAnimation(o, rig);
        return o;
    }
    static const engine::Mesh& meshOf(Object& passenger, const char* part) {
        return *passenger.transform()
                    .find(part)
                    ->gameObject()
                    .getComponent<engine::MeshFilter>()
                    ->mesh;
    }
    static bool wears(const engine::Mesh& m, Vec4 colour) {
        return std::find(m.colors.begin(), m.colors.end(), colour) != m.colors.end();
    }

private:
    int m_count = 0;
};

// More looks than the game has, twice over, so some come back after they made way for others.
TEST_F(PassengerBody, EachWearsItsOwnLook) {
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 12; ++i) {
            assets::PassengerLook look;
            look.shirt = Vec4(0.05f * static_cast<float>(i), 0.5f, 0.5f, 1);
            look.trousers = Vec4(0.5f, 0.05f * static_cast<float>(i), 0.5f, 1);
            Object& p = passenger(look);
            EXPECT_TRUE(wears(meshOf(p, assets::passenger_parts::kTorso), look.shirt)) << i;
            EXPECT_TRUE(wears(meshOf(p, assets::passenger_parts::kLeftLeg), look.trousers)) << i;
        }
}

// A taller passenger among ordinary ones: legs down to the ground and clips at its own hips.
TEST_F(PassengerBody, EachStandsOnItsOwnRig) {
    assets::PassengerRig tall;
    tall.hipHeight = 1.0f;
    tall.shoulderHeight = 1.6f;
    for (const assets::PassengerRig& rig : {assets::PassengerRig{}, tall, assets::PassengerRig{}}) {
        Object& p = passenger(assets::passengerLook(1), rig);
        const engine::Mesh& leg = meshOf(p, assets::passenger_parts::kLeftLeg);
        float lowest = 0;
        for (const engine::Vec3& v : leg.vertices)
            lowest = std::min(lowest, v.y);
        EXPECT_FLOAT_EQ(lowest, -rig.hipHeight);
        const auto* idle = p.getComponent<engine::Animation>()->clip("idle");
        ASSERT_NE(idle, nullptr);
        EXPECT_FLOAT_EQ(idle->tracks.front().position.front().value.y, rig.hipHeight);
    }
}

} // namespace

} // namespace passenger_body_test
