/*
 * Builds each trap in two halves that meet by name: a build function hangs boxes and cylinders
 * below the prop, and a function in trap_clips describes how those parts move. A build function
 * first shows the fixed mesh, then creates the moving parts, and last adds the Animation with its
 * clips. Track paths repeat the names given to the parts, and both halves read the same constants
 * for heights, reaches and radii, so a change to a name or a resting position has to reach both.
 */
#include <content/assets/ClipCurves.h>
#include <content/assets/MeshBuilder.h>
#include <content/assets/StreetProps.h>
#include <content/assets/TrapProps.h>
#include <engine/physics/Physics.h>
#include <game/data/Clips.h>

namespace content::assets {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Object;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kWoodDark{0.40f, 0.27f, 0.15f, 1};
const Vec4 kWoodLight{0.60f, 0.44f, 0.26f, 1};
const Vec4 kIron{0.35f, 0.36f, 0.38f, 1};
const Vec4 kBlade{0.78f, 0.80f, 0.84f, 1};
const Vec4 kHazard{0.90f, 0.72f, 0.10f, 1};
const Vec4 kRope{0.70f, 0.62f, 0.45f, 1};

// Where the parts hang and how far they move, in metres; periods in seconds.
constexpr float kPostHeight = 5.0f;
constexpr float kArmReach = 3.0f;
constexpr float kArmPeriod = 8.0f;
constexpr float kTrunkSwing = 30.0f; // degrees
constexpr float kTrunkPeriod = 2.4f;
// More than the stakes' height: they are 1.3 m tall with their tips, so a drop of 1.4 takes the
// tips to 0.1 m below the ground.
constexpr float kStakeDrop = 1.4f;
constexpr float kStakePeriod = 2.0f;
constexpr float kRollReach = 2.5f;
// Sets the log's mesh, the height of its axis and the degrees it turns for each metre, which keeps
// it touching the road as it rolls.
constexpr float kRollRadius = 0.45f;
constexpr float kRollPeriod = 5.0f;
constexpr float kBladeHeight = 1.4f;
constexpr float kBladePeriod = 1.2f;
constexpr float kPendulumHeight = 5.5f;
constexpr float kPendulumSwing = 55.0f;
constexpr float kPendulumPeriod = 2.6f;
// The spikes' tips are 0.6 m above the bed's origin, so here they rest at -0.1, just under the
// road. The part's starting position and the clip's first and last keys share this value.
constexpr float kSpikesHidden = -0.7f;

// The length is set apart from the tracks, so callers give the clip and its curve the same period;
// if the two differed, a looping clip would jump at the seam.
AnimationClip clip(std::string_view name, float length, int layer = 0,
                   engine::WrapMode mode = engine::WrapMode::Default) {
    AnimationClip c;
    c.name = std::string(name);
    c.length = length;
    c.layer = layer;
    c.wrapMode = mode;
    return c;
}

// The path starts below the object that carries the Animation: "arm/trunk" is the prop's child
// "arm", then that object's child "trunk".
AnimationTrack trackOfPart(const char* path) {
    AnimationTrack t;
    t.path = path;
    return t;
}

// A piece of the prop that does not move.
void fixed(Object& prop, const MeshBuilder& mesh, const char* name) {
    showProp(prop, mesh.build(name));
}

// A moving part at `at` below `parent`, drawn with `mesh` (if it has any); solid within the
// box of `boxCentre` and `boxSize`.
Object& movingPart(Scene& s, Object& parent, const char* name, Vec3 at, const MeshBuilder& mesh,
                   bool solid, Vec3 boxCentre, Vec3 boxSize) {
    Object& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    // An empty builder makes a bare pivot, for a part whose mesh hangs on a child of its own.
    if (mesh.vertexCount() > 0) showProp(o, mesh.build(name));
    // Without `solid` the part gets neither collider nor body and is only a moving picture. The
    // body is kinematic because the clip, not forces, sets its position.
    if (solid) {
        auto& box = o.addComponent<engine::BoxCollider>();
        box.center = boxCentre;
        box.size = boxSize;
        o.addComponent<engine::Rigidbody>().isKinematic = true;
    }
    return o;
}

engine::Animation& animate(Object& prop, std::initializer_list<AnimationClip> clips) {
    auto& anim = prop.addComponent<engine::Animation>();
    for (const AnimationClip& c : clips)
        anim.addClip(c);
    return anim;
}

} // namespace

// --- Clips ------------------------------------------------------------------------------------

namespace trap_clips {

AnimationClip arm() {
    AnimationClip c = clip(game::clips::kArm, kArmPeriod, 1);
    AnimationTrack t = trackOfPart("arm");
    t.rotation = curves::spin({0, 1, 0}, kArmPeriod);
    c.tracks.push_back(t);
    return c;
}

// The swing is local to the arm, so it adds to the arm's turn. With periods of 2.4 s and 8 s the
// combined path repeats after 24 s: ten swings, three turns.
AnimationClip trunk() {
    AnimationClip c = clip(game::clips::kTrunk, kTrunkPeriod);
    AnimationTrack t = trackOfPart("arm/trunk");
    t.rotation = curves::swing({1, 0, 0}, kTrunkSwing, kTrunkPeriod);
    c.tracks.push_back(t);
    return c;
}

// A row of stakes out of the ground and back, half a period apart from the other row.
static AnimationClip stakes(std::string_view name, const char* path, float phase, int layer) {
    AnimationClip c = clip(name, kStakePeriod, layer);
    AnimationTrack t = trackOfPart(path);
    // Centre and reach are both half the drop: -0.7 plus or minus 0.7 runs from -1.4 (hidden) to 0
    // (standing on the ground).
    t.position =
        curves::bob({0, -kStakeDrop / 2, 0}, {0, kStakeDrop / 2, 0}, kStakePeriod, 1, phase);
    c.tracks.push_back(t);
    return c;
}
AnimationClip stake1a() {
    return stakes(game::clips::kStake1a, "stakesA", 0, 0);
}
AnimationClip stake1b() {
    return stakes(game::clips::kStake1b, "stakesB", 0.5f, 1);
}

AnimationClip trunk2() {
    AnimationClip c = clip(game::clips::kTrunk2, kRollPeriod);
    AnimationTrack t = trackOfPart("trunk2");
    // The centre keeps the axis one radius up; only x moves, 2.5 m to either side of the prop.
    t.position = curves::bob({0, kRollRadius, 0}, {kRollReach, 0, 0}, kRollPeriod);
    // Rolling without sliding: the turn follows the distance rolled (x to the right turns the
    // log clockwise seen from +z, a negative turn about z).
    const float turn = -kRollReach / kRollRadius * engine::math::kRad2Deg;
    // 2.5 m over a radius of 0.45 m is 5.56 radians, so the turn is about -318 degrees at full
    // reach. It needs the same period and phase as the position curve, or the log would slip on
    // the road.
    t.rotation = curves::swing({0, 0, 1}, turn, kRollPeriod);
    c.tracks.push_back(t);
    return c;
}

// Both blade clips come from here with the same period and axis, so the drawn blade and its
// collider stay in line as long as they start together.
static AnimationClip bladeSpin(std::string_view name, const char* path, int layer) {
    AnimationClip c = clip(name, kBladePeriod, layer);
    AnimationTrack t = trackOfPart(path);
    t.rotation = curves::spin({0, 0, 1}, kBladePeriod);
    c.tracks.push_back(t);
    return c;
}
AnimationClip bladeCol1() {
    return bladeSpin(game::clips::kBladeCol1, "bladeCollider", 1);
}
AnimationClip blade1() {
    return bladeSpin(game::clips::kBlade1, "blade", 0);
}

AnimationClip blade2() {
    AnimationClip c = clip(game::clips::kBlade2, kPendulumPeriod);
    AnimationTrack t = trackOfPart("pendulum");
    // Turning about z carries the blade sideways along x, across the road.
    t.rotation = curves::swing({0, 0, 1}, kPendulumSwing, kPendulumPeriod);
    c.tracks.push_back(t);
    return c;
}

AnimationClip spikes() {
    // Out in a snap, a moment up, then slowly back into the ground.
    AnimationClip c = clip(game::clips::kSpikes, 1.8f, 0, engine::WrapMode::Once);
    AnimationTrack t = trackOfPart("spikeBed");
    // Up in 0.12 s, held until 1.2, down by 1.8. The last key equals the first and falls on the
    // clip's length, so a play ends with the bed hidden and ready for the next.
    t.position = {{0, {0, kSpikesHidden, 0}},
                  {0.12f, {0, 0, 0}},
                  {1.2f, {0, 0, 0}},
                  {1.8f, {0, kSpikesHidden, 0}}};
    c.tracks.push_back(t);
    return c;
}

} // namespace trap_clips

// --- Props ------------------------------------------------------------------------------------

engine::Animation& buildSwingingLog(Scene& s, Object& prop, bool solid) {
    MeshBuilder post;
    post.box({0, kPostHeight / 2, 0}, {0.4f, kPostHeight, 0.4f}, kWoodDark);
    post.box({0, 0.1f, 0}, {1.2f, 0.2f, 1.2f}, kIron);
    fixed(prop, post, "swingingLogPost");

    MeshBuilder beam;
    // The beam is 0.4 m longer than the reach and runs from -0.2 to 3.2, so it covers the top of
    // the post and goes a little past the ropes.
    beam.box({kArmReach / 2, 0, 0}, {kArmReach + 0.4f, 0.3f, 0.3f}, kWoodDark);
    Object& arm = movingPart(s, prop, "arm", {0, kPostHeight, 0}, beam, false, {}, {});

    // The log hangs on two ropes from the beam's end and swings across the beam.
    const float drop = 3.2f;
    // Modelled below the origin, which is the pivot on the beam: the trunk's rotation then swings
    // ropes and log together. The log's axis hangs 5 - 3.2 = 1.8 m above the ground.
    MeshBuilder log;
    for (float x : {-0.8f, 0.8f})
        log.box({x, -drop / 2, 0}, {0.05f, drop, 0.05f}, kRope);
    log.cylinderX({0, -drop, 0}, 0.4f, 2.2f, 10, kWoodLight, kWoodDark);
    movingPart(s, arm, "trunk", {kArmReach, 0, 0}, log, solid, {0, -drop, 0}, {2.2f, 0.8f, 0.8f});
    return animate(prop, {trap_clips::arm(), trap_clips::trunk()});
}

engine::Animation& buildStakeRows(Scene& s, Object& prop, bool solid) {
    MeshBuilder pit;
    pit.box({0, 0.02f, 0}, {7, 0.04f, 2.2f}, kIron);
    fixed(prop, pit, "stakePit");
    for (auto [name, z] : {std::pair{"stakesA", -0.5f}, {"stakesB", 0.5f}}) {
        MeshBuilder row;
        // Seven stakes at x = -3 to 3, a metre apart; one box 6.4 m wide covers the whole row,
        // gaps included.
        for (int i = 0; i < 7; ++i) {
            const float x = -3 + static_cast<float>(i);
            row.box({x, 0.6f, 0}, {0.18f, 1.2f, 0.18f}, kWoodLight);
            row.box({x, 1.25f, 0}, {0.1f, 0.1f, 0.1f}, kIron);
        }
        movingPart(s, prop, name, {0, 0, z}, row, solid, {0, 0.6f, 0}, {6.4f, 1.2f, 0.3f});
    }
    return animate(prop, {trap_clips::stake1a(), trap_clips::stake1b()});
}

engine::Animation& buildRollingTrunk(Scene& s, Object& prop, bool solid) {
    // The log lies across the lane (along z) and rolls along x; its mesh is a cylinder along x,
    // turned a quarter on a child so the clip can own the rolling part's rotation.
    const float length = 3.0f;
    // The empty mesh leaves this part as the pivot and collider alone. Its origin is the log's
    // axis, so the box needs no offset and turns about its own middle.
    Object& roller = movingPart(s, prop, "trunk2", {0, kRollRadius, 0}, MeshBuilder{}, solid, {},
                                {kRollRadius * 1.8f, kRollRadius * 1.8f, length});
    MeshBuilder log;
    log.cylinderX({0, 0, 0}, kRollRadius, length, 12, kWoodLight, kWoodDark);
    // A radius 2% larger lifts the stripe 9 mm off the wood, so the two surfaces don't flicker
    // through each other.
    log.cylinderX({0, 0, 0}, kRollRadius * 1.02f, 0.12f, 12, kHazard, kHazard);
    Object& mesh = s.createObject("trunk2Log", &roller);
    // On the roller itself this quarter turn would be overwritten by the clip's rotation track.
    mesh.transform().setLocalRotation(engine::math::euler(0, 90, 0));
    showProp(mesh, log.build("trunk2Log"));
    return animate(prop, {trap_clips::trunk2()});
}

engine::Animation& buildSpinningBlade(Scene& s, Object& prop, bool solid) {
    MeshBuilder stand;
    stand.box({0, kBladeHeight / 2, -0.4f}, {0.3f, kBladeHeight, 0.3f}, kHazard);
    stand.box({0, kBladeHeight, -0.2f}, {0.2f, 0.2f, 0.4f}, kIron);
    fixed(prop, stand, "bladeStand");

    MeshBuilder blade;
    // Two crossed bars, 1.3 m from hub to tip. With the hub at 1.4 m the tips pass about 0.1 m
    // above the road.
    blade.box({0, 0, 0}, {2.6f, 0.3f, 0.04f}, kBlade);
    blade.box({0, 0, 0}, {0.3f, 2.6f, 0.04f}, kBlade);
    blade.box({0, 0, -0.03f}, {0.3f, 0.3f, 0.08f}, kIron);
    movingPart(s, prop, "blade", {0, kBladeHeight, 0}, blade, false, {}, {});
    // The collider turns on a part of its own, with a clip of its own.
    Object& col = s.createObject("bladeCollider", &prop);
    col.transform().setLocalPosition({0, kBladeHeight, 0});
    if (solid) {
        // As long and as high as the level bar but 0.1 m thick instead of 0.04, centred on the
        // same hub.
        col.addComponent<engine::BoxCollider>().size = {2.6f, 0.3f, 0.1f};
        col.addComponent<engine::Rigidbody>().isKinematic = true;
    }
    return animate(prop, {trap_clips::bladeCol1(), trap_clips::blade1()});
}

engine::Animation& buildPendulumBlade(Scene& s, Object& prop, bool solid) {
    MeshBuilder frame;
    for (float x : {-2.5f, 2.5f})
        frame.box({x, kPendulumHeight / 2, 0}, {0.3f, kPendulumHeight, 0.3f}, kIron);
    frame.box({0, kPendulumHeight, 0}, {5.3f, 0.3f, 0.3f}, kIron);
    fixed(prop, frame, "pendulumFrame");

    // Hangs the blade's centre 1.2 m above the road at the lowest point: 5.5 - 4.3.
    const float arm = kPendulumHeight - 1.2f;
    MeshBuilder pendulum;
    pendulum.box({0, -arm / 2, 0}, {0.12f, arm, 0.12f}, kIron);
    pendulum.box({0, -arm, 0}, {1.8f, 0.5f, 0.06f}, kBlade);
    movingPart(s, prop, "pendulum", {0, kPendulumHeight, 0}, pendulum, solid, {0, -arm, 0},
               {1.8f, 0.5f, 0.2f});
    return animate(prop, {trap_clips::blade2()});
}

engine::Animation& buildSpikeBed(Scene& s, Object& spikes, bool solid) {
    MeshBuilder frame;
    frame.box({0, 0.01f, 0}, {4.2f, 0.02f, 2.2f}, kHazard);
    fixed(spikes, frame, "spikeFrame");

    MeshBuilder bed;
    bed.box({0, 0.05f, 0}, {4, 0.1f, 2}, kIron);
    // Eight by four spikes, half a metre apart, centred on the bed: x from -1.75 to 1.75, z from
    // -0.75 to 0.75.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k)
            bed.box({-1.75f + 0.5f * static_cast<float>(i), 0.35f,
                     -0.75f + 0.5f * static_cast<float>(k)},
                    {0.08f, 0.5f, 0.08f}, kBlade);
    // The box spans 0 to 0.6 m of the part and moves with it, so at rest its top is 0.1 m
    // underground and it stands in the way only while the spikes are out.
    movingPart(s, spikes, "spikeBed", {0, kSpikesHidden, 0}, bed, solid, {0, 0.3f, 0},
               {4, 0.6f, 2});
    auto& anim = animate(spikes, {trap_clips::spikes()});
    anim.playAutomatically = false; // only its trap's zone springs it
    return anim;
}

} // namespace content::assets
