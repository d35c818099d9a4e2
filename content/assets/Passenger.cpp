#include <content/assets/ClipCurves.h>
#include <content/assets/KeptLast.h>
#include <content/assets/MeshBuilder.h>
#include <content/assets/Passenger.h>
#include <content/assets/StreetProps.h>
#include <game/data/Clips.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace content::assets {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Vec3;
using engine::Vec4;
namespace parts = passenger_parts;

namespace {

// The joints' places below the passenger object.
struct Joints {
    Vec3 torso, head, leftArm, rightArm, leftLeg, rightLeg;
};
// With the default rig the torso and legs turn at 0.9, the arms at 1.40 and the head at 1.47. Left
// is -x.
Joints jointsOf(const PassengerRig& r) {
    return {{0, r.hipHeight, 0},
            {0, r.shoulderHeight + 0.02f, 0},
            {-r.shoulderHalfWidth, r.shoulderHeight - 0.05f, 0},
            {r.shoulderHalfWidth, r.shoulderHeight - 0.05f, 0},
            {-r.hipHalfWidth, r.hipHeight, 0},
            {r.hipHalfWidth, r.hipHeight, 0}};
}

engine::Object& part(engine::Scene& s, engine::Object& passenger, const char* name, Vec3 joint,
                     engine::MeshPtr mesh) {
    engine::Object& o = s.createObject(name, &passenger);
    o.transform().setLocalPosition(joint);
    showProp(o, std::move(mesh));
    return o;
}

AnimationTrack track(const char* path) {
    AnimationTrack t;
    t.path = path;
    return t;
}

AnimationClip loopingClip(std::string_view name, float length) {
    AnimationClip c;
    c.name = std::string(name);
    c.length = length;
    c.wrapMode = engine::WrapMode::Loop;
    return c;
}

const Vec3 kPitch{1, 0, 0}; // a limb swinging forward and back
const Vec3 kRoll{0, 0, 1};  // an arm out to the side
const Vec3 kYaw{0, 1, 0};   // the head looking about

} // namespace

PassengerLook passengerLook(int n) {
    static const std::array<PassengerLook, 5> looks = {{
        {},
        {{0.62f, 0.45f, 0.33f, 1},
         {0.08f, 0.06f, 0.05f, 1},
         {0.80f, 0.25f, 0.22f, 1},
         {0.30f, 0.28f, 0.24f, 1},
         {0.35f, 0.20f, 0.12f, 1}},
        {{0.95f, 0.80f, 0.68f, 1},
         {0.80f, 0.65f, 0.30f, 1},
         {0.30f, 0.62f, 0.35f, 1},
         {0.22f, 0.30f, 0.50f, 1},
         {0.90f, 0.90f, 0.90f, 1}},
        {{0.45f, 0.31f, 0.22f, 1},
         {0.05f, 0.05f, 0.05f, 1},
         {0.92f, 0.75f, 0.20f, 1},
         {0.12f, 0.12f, 0.14f, 1},
         {0.10f, 0.10f, 0.10f, 1}},
        {{0.80f, 0.62f, 0.50f, 1},
         {0.55f, 0.55f, 0.58f, 1},
         {0.55f, 0.35f, 0.65f, 1},
         {0.40f, 0.33f, 0.25f, 1},
         {0.25f, 0.18f, 0.12f, 1}},
    }};
    // The second step brings negative numbers into range: -1 gives -1, then 4, the last look, and
    // 7 gives 2. Look 0 is PassengerLook's defaults. A new look means changing each 5 here as well
    // as the array's.
    const int i = ((n % 5) + 5) % 5;
    return looks[static_cast<size_t>(i)];
}

namespace {

// The meshes of a passenger's parts, in the order the parts are made.
enum BodyPart { kTorsoPart, kHeadPart, kLeftArmPart, kRightArmPart, kLeftLegPart, kRightLegPart };
using BodyMeshes = std::array<engine::MeshPtr, 6>;

BodyMeshes makeBodyMeshes(const PassengerLook& look, const PassengerRig& rig) {
    const float torsoHeight = rig.shoulderHeight - rig.hipHeight;
    BodyMeshes meshes;

    MeshBuilder torso;
    torso.box({0, torsoHeight / 2 + 0.02f, 0}, {0.44f, torsoHeight + 0.04f, 0.24f}, look.shirt);
    torso.box({0, 0.02f, 0}, {0.40f, 0.12f, 0.22f}, look.trousers); // the belt line
    meshes[kTorsoPart] = torso.build(parts::kTorso);

    MeshBuilder head;
    head.box({0, 0.04f, 0}, {0.10f, 0.08f, 0.10f}, look.skin); // neck
    head.box({0, 0.2f, 0.01f}, {0.22f, 0.26f, 0.24f}, look.skin);
    head.box({0, 0.34f, -0.01f}, {0.24f, 0.05f, 0.26f}, look.hair);
    head.box({0, 0.24f, -0.12f}, {0.23f, 0.2f, 0.04f}, look.hair);
    meshes[kHeadPart] = head.build(parts::kHead);

    const float armLength = torsoHeight + 0.1f;
    for (auto [name, at] :
         {std::pair{parts::kLeftArm, kLeftArmPart}, {parts::kRightArm, kRightArmPart}}) {
        MeshBuilder arm;
        arm.box({0, -armLength / 2, 0}, {0.12f, armLength, 0.14f}, look.shirt);
        arm.box({0, -armLength - 0.05f, 0}, {0.1f, 0.1f, 0.1f}, look.skin);
        meshes[at] = arm.build(name);
    }
    for (auto [name, at] :
         {std::pair{parts::kLeftLeg, kLeftLegPart}, {parts::kRightLeg, kRightLegPart}}) {
        MeshBuilder leg;
        leg.box({0, -rig.hipHeight / 2 + 0.04f, 0}, {0.17f, rig.hipHeight - 0.08f, 0.19f},
                look.trousers);
        leg.box({0, -rig.hipHeight + 0.04f, 0.04f}, {0.17f, 0.08f, 0.28f}, look.shoes);
        meshes[at] = leg.build(name);
    }
    return meshes;
}

// The stops' passengers wear a handful of looks and every level builds its stops anew, so the
// meshes of the last few looks are kept, the oldest making way for a new one.
constexpr size_t kKeptLooks = 8;
struct KeptBody {
    PassengerLook look;
    PassengerRig rig;
    BodyMeshes meshes;
};

const BodyMeshes& bodyMeshes(const PassengerLook& look, const PassengerRig& rig) {
    static std::vector<KeptBody> kept;
    for (const KeptBody& k : kept)
        if (k.look == look && k.rig == rig) return k.meshes;
    if (kept.size() == kKeptLooks) kept.erase(kept.begin());
    kept.push_back({look, rig, makeBodyMeshes(look, rig)});
    return kept.back().meshes;
}

} // namespace

void buildPassengerBody(engine::Scene& s, engine::Object& p, const PassengerLook& look,
                        const PassengerRig& rig) {
    const Joints j = jointsOf(rig);
    const BodyMeshes& meshes = bodyMeshes(look, rig);
    part(s, p, parts::kTorso, j.torso, meshes[kTorsoPart]);
    part(s, p, parts::kHead, j.head, meshes[kHeadPart]);
    part(s, p, parts::kLeftArm, j.leftArm, meshes[kLeftArmPart]);
    part(s, p, parts::kRightArm, j.rightArm, meshes[kRightArmPart]);
    part(s, p, parts::kLeftLeg, j.leftLeg, meshes[kLeftLegPart]);
    part(s, p, parts::kRightLeg, j.rightLeg, meshes[kRightLegPart]);
}

AnimationClip passengerIdleClip(const PassengerRig& rig) {
    const Joints j = jointsOf(rig);
    constexpr float kLength = 4;
    AnimationClip c = loopingClip(game::clips::kIdle, kLength);

    AnimationTrack torso = track(parts::kTorso);
    torso.position = curves::still(j.torso);
    // Held still and not left out, because the walk turns the torso: fading back to idle needs a
    // pose to return to. The head's position below is held for the same reason.
    torso.rotation = curves::still(engine::math::identity());
    // Two breaths in the 4 seconds. The repeats in a clip are whole numbers so that its end meets
    // its start when it loops.
    torso.scale = curves::bob(Vec3(1), {0.01f, 0.015f, 0.02f}, kLength, 2); // breathing
    c.tracks.push_back(torso);

    AnimationTrack head = track(parts::kHead);
    head.position = curves::still(j.head);
    head.rotation = curves::swing(kYaw, 14, kLength);
    c.tracks.push_back(head);

    // Arms hang a little out from the body and sway with the breath; legs stand straight.
    AnimationTrack left = track(parts::kLeftArm), right = track(parts::kRightArm);
    left.rotation = curves::swing(kRoll, 2, kLength, 2);
    right.rotation = curves::swing(kRoll, 2, kLength, 2, 0.25f);
    c.tracks.push_back(left);
    c.tracks.push_back(right);
    // These tracks bring the legs back to straight after a walk.
    for (const char* leg : {parts::kLeftLeg, parts::kRightLeg}) {
        AnimationTrack t = track(leg);
        t.rotation = curves::still(engine::math::identity());
        c.tracks.push_back(t);
    }
    return c;
}

AnimationClip passengerWalkClip(const PassengerRig& rig, float stepsPerSecond) {
    const Joints j = jointsOf(rig);
    // At 1.6 steps a second a cycle lasts 1.25 s. The rate must be above zero.
    const float cycle = 2 / stepsPerSecond; // a step with each foot
    AnimationClip c = loopingClip(game::clips::kWalk, cycle);

    // The body is highest as the legs pass each other, twice a cycle.
    const Vec3 rise{0, 0.025f, 0};
    AnimationTrack torso = track(parts::kTorso);
    // The middle is lifted by half the rise and the bob takes the other half, so the torso moves
    // between its joint and 0.025 above it and does not sink into the legs.
    torso.position = curves::bob(j.torso + rise * 0.5f, rise * 0.5f, cycle, 2, 0.25f);
    torso.rotation = curves::swing(kYaw, 4, cycle); // hips turning with the stride
    // Undoes the breathing scale when idle fades into the walk.
    torso.scale = curves::still(Vec3(1));
    c.tracks.push_back(torso);

    AnimationTrack head = track(parts::kHead);
    head.position = curves::bob(j.head + rise * 0.5f, rise * 0.5f, cycle, 2, 0.25f);
    head.rotation = curves::still(engine::math::identity());
    c.tracks.push_back(head);

    // Each arm swings against the leg on its side.
    const float legSwing = 24, armSwing = 18;
    AnimationTrack leftLeg = track(parts::kLeftLeg), rightLeg = track(parts::kRightLeg);
    leftLeg.rotation = curves::swing(kPitch, legSwing, cycle);
    // Half a cycle behind the left leg. The left arm below shares this offset and the right arm
    // has none, so opposite arms and legs move together.
    rightLeg.rotation = curves::swing(kPitch, legSwing, cycle, 1, 0.5f);
    AnimationTrack leftArm = track(parts::kLeftArm), rightArm = track(parts::kRightArm);
    leftArm.rotation = curves::swing(kPitch, armSwing, cycle, 1, 0.5f);
    rightArm.rotation = curves::swing(kPitch, armSwing, cycle);
    c.tracks.push_back(leftLeg);
    c.tracks.push_back(rightLeg);
    c.tracks.push_back(leftArm);
    c.tracks.push_back(rightArm);
    return c;
}

engine::Animation& addPassengerAnimation(engine::Object& passenger, const PassengerRig& rig) {
    // The clips of the last rig asked for, on an animation that stands on no object: every
    // passenger of the game stands on the same rig, and a copy of that animation carries its
    // clips ready to play, where adding them to each passenger would look them over again. The
    // clips stay the same from one level to the next, as do the poses worked out from them.
    static KeptLast<PassengerRig, std::unique_ptr<engine::Animation>> clips;
    const engine::Animation& kept = *clips.get(rig, [&] {
        auto anim = std::make_unique<engine::Animation>();
        anim->addClip(passengerIdleClip(rig));
        anim->addClip(passengerWalkClip(rig));
        return anim;
    });
    return passenger.addComponent<engine::Animation>(kept);
}

} // namespace content::assets
