#include <content/assets/BusDoorModel.h>
#include <content/assets/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

#include <string>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kLeafWidth = (kDoorFront - kDoorRear) / 2;
constexpr float kSill = 0.36f, kHead = 2.95f, kPaneSill = 1.2f, kPaneHead = 2.8f;
constexpr float kThickness = 0.04f;
// The hinges stand just outside the side, so the leaves swing clear of it.
constexpr float kHingeX = 1.33f;
constexpr float kClipLength = 0.8f;

const Vec4 kFrame{0.98f, 0.78f, 0.10f, 1};
const Vec4 kRubber{0.06f, 0.06f, 0.07f, 1};
const Vec4 kPane{0.16f, 0.22f, 0.28f, 1};

// A leaf reaching `dir` (+1 or -1) along z from its hinge at the origin.
engine::MeshPtr leafMesh(float dir) {
    MeshBuilder b;
    const float mid = dir * kLeafWidth / 2;
    // The frame round a tall pane, with a rubber seal along the edge that meets the other leaf.
    b.box({0, (kSill + kPaneSill) / 2, mid}, {kThickness, kPaneSill - kSill, kLeafWidth}, kFrame);
    b.box({0, (kPaneHead + kHead) / 2, mid}, {kThickness, kHead - kPaneHead, kLeafWidth}, kFrame);
    b.box({0, (kPaneSill + kPaneHead) / 2, dir * 0.04f}, {kThickness, kPaneHead - kPaneSill, 0.08f},
          kFrame);
    b.box({0, (kPaneSill + kPaneHead) / 2, mid + dir * 0.02f},
          {kThickness * 0.6f, kPaneHead - kPaneSill, kLeafWidth - 0.12f}, kPane);
    b.box({0, (kSill + kHead) / 2, dir * (kLeafWidth - 0.02f)},
          {kThickness + 0.01f, kHead - kSill, 0.04f}, kRubber);
    // A handrail on the inside of the pane.
    b.box({-0.04f, (kPaneSill + kPaneHead) / 2, mid}, {0.03f, 1.2f, 0.03f},
          Vec4(0.7f, 0.7f, 0.72f, 1));
    return b.build(dir > 0 ? "doorLeafRear" : "doorLeafFront");
}

const engine::MaterialPtr& leafMaterial() {
    static const engine::MaterialPtr m = [] {
        auto p = std::make_shared<engine::Material>("Lit", Vec4(1));
        p->name = "busDoor";
        return p;
    }();
    return m;
}

// The leaf's turn `t` of the way open (0 to 1); the front leaf turns the other way round.
engine::Quat leafTurn(float dir, float t) {
    return engine::math::angleAxis(dir * kDoorOpenAngle * t, engine::math::kUp);
}

// A swing that starts briskly and eases into its stop, as a door worked by air does.
engine::AnimationClip swing(const char* name, bool opening) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = kClipLength;
    clip.wrapMode = engine::WrapMode::Once;
    constexpr int kKeys = 9;
    for (const auto& [path, dir] : {std::pair{"doorLeafFront", -1.0f}, {"doorLeafRear", 1.0f}}) {
        engine::AnimationTrack track;
        track.path = path;
        for (int i = 0; i < kKeys; ++i) {
            const float u = static_cast<float>(i) / (kKeys - 1);
            const float eased = 1 - (1 - u) * (1 - u);
            track.rotation.push_back({u * kClipLength, leafTurn(dir, opening ? eased : 1 - eased)});
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

} // namespace

engine::Animation& addBusDoor(engine::Object& busModel) {
    engine::Scene& scene = busModel.scene();
    engine::Object& door = scene.createObject("frontDoor", &busModel);
    for (const auto& [name, dir, hingeZ] :
         {std::tuple{"doorLeafFront", -1.0f, kDoorFront}, {"doorLeafRear", 1.0f, kDoorRear}}) {
        engine::Object& leaf = scene.createObject(name, &door);
        leaf.transform().setLocalPosition(Vec3(kHingeX, 0, hingeZ));
        leaf.addComponent<engine::MeshFilter>().mesh = leafMesh(dir);
        leaf.addComponent<engine::MeshRenderer>().setMaterial(leafMaterial());
    }
    auto& anim = door.addComponent<engine::Animation>();
    anim.playAutomatically = false;
    anim.addClip(swing(door_clips::kOpen, true));
    anim.addClip(swing(door_clips::kClose, false));
    return anim;
}

} // namespace content::assets
