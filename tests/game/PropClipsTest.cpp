// The clips made in code for the passengers and the trap props, on the bodies built for them:
// every track finds its part, loops come round without a jump, the traps move every part they
// play, the spikes spring from their zone, and passengers cross-fade between standing and walking.

#include "GameFixture.h"

#include <content/assets/Passenger.h>
#include <content/assets/TrapProps.h>
#include <engine/anim/Animation.h>
#include <engine/physics/Physics.h>
#include <game/stage/DT_06.h>
#include <game/stage/LoopingTraps.h>

#include <functional>

namespace prop_clips_test {

using namespace gametest;
using engine::Animation;
using engine::Object;
using engine::Quat;
using engine::Vec3;
namespace assets = content::assets;

namespace {

using Build = std::function<Animation&(engine::Scene&, Object&)>;

// One row of the table: a function that fits a prop onto an empty object and hands back the
// Animation now playing its clips, and the names those clips are looked up by. A clip the builder
// adds but the row leaves out goes unchecked.
struct PropCase {
    const char* name;
    Build build;
    std::vector<std::string> clips;
};

// Has a name, unlike the lambdas in the table, because the cross-fade test at the end calls it
// directly too.
Animation& passenger(engine::Scene& s, Object& o) {
    assets::buildPassengerBody(s, o, assets::passengerLook(2));
    return assets::addPassengerAnimation(o);
}

// The lambdas spell out `-> Animation&` because a deduced return type would drop the reference,
// and the resulting copy could not bind to the one Build returns.
const PropCase kProps[] = {
    {"passenger", passenger, {"idle", "walk"}},
    {"swinging log",
     [](auto& s, auto& o) -> Animation& { return assets::buildSwingingLog(s, o); },
     {"arm", "trunk"}},
    {"stake rows",
     [](auto& s, auto& o) -> Animation& { return assets::buildStakeRows(s, o); },
     {"stake1a", "stake1b"}},
    {"rolling trunk",
     [](auto& s, auto& o) -> Animation& { return assets::buildRollingTrunk(s, o); },
     {"trunk2"}},
    {"spinning blade",
     [](auto& s, auto& o) -> Animation& { return assets::buildSpinningBlade(s, o); },
     {"blade_col1", "blade1"}},
    {"pendulum blade",
     [](auto& s, auto& o) -> Animation& { return assets::buildPendulumBlade(s, o); },
     {"blade2"}},
    {"spike bed",
     [](auto& s, auto& o) -> Animation& { return assets::buildSpikeBed(s, o); },
     {"spikes"}},
};

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the tolerance lets
// through differences up to about half a degree: acos(0.99999) is 0.0045 rad, doubled 0.009 rad.
bool sameRotation(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

class Props : public GameTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(Props, EveryTrackFindsItsPartAndLoopsComeRoundWithoutAJump) {
    const PropCase& c = GetParam();
    engine::Scene& s = e.createScene("props");
    Object& prop = e.createObject("prop");
    Animation& anim = c.build(s, prop);
    for (const std::string& name : c.clips) {
        const engine::AnimationClip* clip = anim.clip(name);
        ASSERT_NE(clip, nullptr) << c.name << ": " << name;
        // A clip without tracks would pass the loop below without checking anything.
        ASSERT_FALSE(clip->tracks.empty()) << c.name << ": " << name;
        // The spikes play once and stop, so their ends need not meet. Another one-shot clip added
        // to the table has to be excepted here as well.
        const bool loops = name != "spikes";
        for (const engine::AnimationTrack& t : clip->tracks) {
            EXPECT_NE(prop.transform().find(t.path), nullptr) << c.name << ": " << t.path;
            if (!loops) continue;
            // A curve with a single key holds one value and has no seam to check. With more keys,
            // the last must sit exactly at the clip's length and repeat the first, so that
            // wrapping to time 0 changes nothing.
            for (auto* curve : {&t.position, &t.scale})
                if (!curve->empty() && curve->size() > 1) {
                    EXPECT_FLOAT_EQ(curve->back().time, clip->length) << name << " " << t.path;
                    EXPECT_LT(glm::length(curve->back().value - curve->front().value), 1e-4f)
                        << name << " " << t.path;
                }
            // Rotations go through sameRotation because a full turn may end on the negated
            // quaternion: 360 degrees gives w = cos(180°) = -1 where the first key has 1, yet the
            // pose is the same.
            if (t.rotation.size() > 1) {
                EXPECT_FLOAT_EQ(t.rotation.back().time, clip->length) << name << " " << t.path;
                EXPECT_TRUE(sameRotation(t.rotation.back().value, t.rotation.front().value))
                    << name << " " << t.path;
            }
        }
    }
}

// Test names may not contain spaces, so "swinging log" becomes "swinging_log".
INSTANTIATE_TEST_SUITE_P(Content, Props, ::testing::ValuesIn(kProps), [](const auto& info) {
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

class PropsInPlay : public GameTest {
protected:
    PropsInPlay() { e.createScene("props"); }
    // The path must name an existing part, as the result of find is used unchecked.
    Quat rotationOf(Object& prop, const char* path) const {
        return prop.transform().find(path)->localRotation();
    }
};

TEST_F(PropsInPlay, TrapsWithTwoClipsMoveBothParts) {
    Object& log = e.createObject("DT_01_1");
    Animation& logAnim = assets::buildSwingingLog(e.activeScene(), log);
    log.addComponent<game::DT_01>();
    Object& blade = e.createObject("DT_04_1");
    assets::buildSpinningBlade(e.activeScene(), blade);
    blade.addComponent<game::DT_04>();
    frames(1);
    // The trunk hangs under the arm, but its local rotation leaves the arm's swing out, so a
    // change in it shows that the trunk itself turned.
    const Quat arm0 = rotationOf(log, "arm"), trunk0 = rotationOf(log, "arm/trunk");
    seconds(0.5);
    EXPECT_TRUE(logAnim.isPlaying("arm"));
    EXPECT_TRUE(logAnim.isPlaying("trunk"));
    EXPECT_FALSE(sameRotation(rotationOf(log, "arm"), arm0));
    EXPECT_FALSE(sameRotation(rotationOf(log, "arm/trunk"), trunk0));
    // The blade's collider turns with the blade.
    for (int i = 0; i < 5; ++i) {
        seconds(0.17);
        EXPECT_TRUE(sameRotation(rotationOf(blade, "blade"), rotationOf(blade, "bladeCollider")));
    }
    // Two parts that never turned would also agree in the loop above; this shows that the blade
    // did leave its rest pose.
    EXPECT_FALSE(sameRotation(rotationOf(blade, "blade"), engine::math::identity()));
}

TEST_F(PropsInPlay, TheSpikesRiseWhenTheirZoneIsEnteredAndSinkAgain) {
    Object& spikes = e.createObject("spikes_1");
    spikes.setTag("spikes");
    Animation& anim = assets::buildSpikeBed(e.activeScene(), spikes);
    Object& zone = e.createObject("DT_06_1");
    // With its size, the zone reaches from -2 to 2 in x and from -10 to -6 in z. The rock waits at
    // x = 30 and is later put at the zone's middle; without gravity it stays at the height it is
    // given.
    zone.transform().setPosition({0, 0, -8});
    auto& box = zone.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {4, 3, 4};
    zone.addComponent<game::DT_06>();
    Object& rock = e.createObject("rock");
    rock.addComponent<engine::SphereCollider>();
    auto& body = rock.addComponent<engine::Rigidbody>();
    body.useGravity = false;
    body.placeAt({30, 1, 0}, engine::math::identity());

    auto bedHeight = [&] { return spikes.transform().find("spikeBed")->localPosition().y; };
    seconds(1);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_LT(bedHeight(), -0.5f); // below the road
    body.placeAt({0, 1, -8}, engine::math::identity());
    seconds(0.5);
    EXPECT_TRUE(anim.isPlaying("spikes"));
    EXPECT_FLOAT_EQ(bedHeight(), 0);
    // The rock is still in the zone, so the bed sinks because the clip ends, not because the zone
    // was left.
    seconds(2);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_LT(bedHeight(), -0.5f);
}

TEST_F(PropsInPlay, APassengerCrossFadesBetweenStandingAndWalking) {
    Object& civ = e.createObject("civ_1");
    civ.transform().setPosition({3, 0, 4});
    Animation& anim = passenger(e.activeScene(), civ);
    frames(1);
    EXPECT_TRUE(anim.isPlaying("idle"));
    auto leg = [&] { return rotationOf(civ, "leftLeg"); };
    seconds(1);
    EXPECT_TRUE(sameRotation(leg(), engine::math::identity()));

    anim.crossFade("walk", 0.3f);
    // Longer than the 0.3 s fade, so the samples below show the walk alone and not the blend out
    // of idle.
    seconds(0.5);
    EXPECT_FALSE(anim.isPlaying("idle"));
    std::vector<Quat> stride;
    // Eight samples make seven neighbouring pairs, and each pair must differ by more than
    // sameRotation's tolerance. Two samples lying evenly on either side of a swing's peak would
    // look equal, so a change to the step, the wait before it or the walk clip's timing can alter
    // the count.
    for (int i = 0; i < 8; ++i) {
        stride.push_back(leg());
        seconds(0.1);
    }
    int moved = 0;
    for (size_t i = 1; i < stride.size(); ++i)
        moved += sameRotation(stride[i], stride[i - 1]) ? 0 : 1;
    EXPECT_EQ(moved, 7) << "the legs swing every tenth of a second";
    // The clips move the parts only: where the passenger stands is its walker's business.
    EXPECT_EQ(civ.transform().position(), Vec3(3, 0, 4));

    anim.crossFade("idle", 0.3f);
    seconds(0.5);
    EXPECT_FALSE(anim.isPlaying("walk"));
    EXPECT_TRUE(sameRotation(leg(), engine::math::identity()));
}

} // namespace

} // namespace prop_clips_test
