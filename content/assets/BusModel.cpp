#include <content/assets/BusModel.h>
#include <content/assets/Materials.h>
#include <content/assets/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {

// Outer size: 11 m long, 2.6 m wide; floor, window line and roof heights.
constexpr float kHalfLength = 5.5f, kHalfWidth = 1.3f;
constexpr float kFloor = 0.75f, kWindows = 1.75f, kRoof = 3.0f, kTop = 3.3f;
constexpr float kPanel = 0.06f;
constexpr float kWheelRadius = 0.5f, kWheelWidth = 0.34f;

const Vec4 kYellow = colours::kBusYellow;
const Vec4 kWhite{0.94f, 0.94f, 0.92f, 1};
const Vec4 kDark = colours::kBusTrim;
const Vec4 kBlack{0.06f, 0.06f, 0.07f, 1};
const Vec4 kFloorGrey{0.45f, 0.46f, 0.48f, 1};
const Vec4 kSeatBlue{0.16f, 0.30f, 0.62f, 1};
const Vec4 kHeadlight{1.0f, 0.97f, 0.80f, 1};
const Vec4 kTaillight{0.85f, 0.08f, 0.06f, 1};
const Vec4 kSignOrange{1.0f, 0.55f, 0.05f, 1};

void shell(MeshBuilder& b) {
    const float midLow = (kFloor + kWindows) * 0.5f, lowH = kWindows - kFloor;
    // Sides below the windows, the roof, front and rear panels.
    for (float s : {-1.0f, 1.0f})
        b.box({s * (kHalfWidth - kPanel / 2), midLow, 0}, {kPanel, lowH, 2 * kHalfLength}, kYellow);
    b.box({0, (kRoof + kTop) * 0.5f, 0}, {2 * kHalfWidth, kTop - kRoof, 2 * kHalfLength}, kWhite);
    b.box({0, (kFloor + 1.45f) * 0.5f, kHalfLength - kPanel / 2},
          {2 * kHalfWidth, 1.45f - kFloor, kPanel}, kYellow);
    b.box({0, (kFloor + 2.05f) * 0.5f, -kHalfLength + kPanel / 2},
          {2 * kHalfWidth, 2.05f - kFloor, kPanel}, kYellow);
    // Window pillars down both sides, and the corners of the windscreen and rear window.
    const float pillarH = kRoof - kWindows;
    for (float s : {-1.0f, 1.0f})
        for (float z : {-5.4f, -3.3f, -1.1f, 1.1f, 3.3f, 5.4f})
            b.box({s * (kHalfWidth - 0.05f), kWindows + pillarH / 2, z}, {0.1f, pillarH, 0.2f},
                  kYellow);
    for (float z : {kHalfLength - 0.05f, -kHalfLength + 0.05f})
        for (float s : {-1.0f, 1.0f})
            b.box({s * (kHalfWidth - 0.1f), (1.45f + kRoof) * 0.5f, z}, {0.2f, kRoof - 1.45f, 0.1f},
                  kYellow);
    // A dark band under the windows all round.
    for (float s : {-1.0f, 1.0f})
        b.box({s * kHalfWidth, kWindows - 0.05f, 0}, {0.02f, 0.1f, 2 * kHalfLength}, kDark);
}

void details(MeshBuilder& b) {
    // Bumpers, lights and the destination sign over the windscreen.
    for (float z : {kHalfLength + 0.06f, -kHalfLength - 0.06f})
        b.box({0, 0.85f, z}, {2 * kHalfWidth - 0.1f, 0.25f, 0.14f}, kBlack);
    for (float s : {-1.0f, 1.0f}) {
        b.box({s * 0.85f, 1.1f, kHalfLength + 0.01f}, {0.36f, 0.18f, 0.04f}, kHeadlight);
        b.box({s * 1.0f, 1.3f, -kHalfLength - 0.01f}, {0.2f, 0.35f, 0.04f}, kTaillight);
    }
    b.box({0, 2.78f, kHalfLength + 0.01f}, {1.6f, 0.26f, 0.03f}, kBlack);
    b.box({0, 2.78f, kHalfLength + 0.03f}, {1.3f, 0.1f, 0.01f}, kSignOrange);
    // Under the floor, between the wheels.
    b.box({0, 0.55f, 0}, {2 * kHalfWidth - 0.3f, 0.4f, 2 * kHalfLength - 0.4f}, kBlack);
}

void interior(MeshBuilder& b) {
    b.box({0, kFloor + 0.02f, 0}, {2 * kHalfWidth - 0.14f, 0.04f, 2 * kHalfLength - 0.14f},
          kFloorGrey);
    // The dashboard across the front, below the driver's line of sight.
    b.box({0, 1.3f, kHalfLength - 0.45f}, {2 * kHalfWidth - 0.14f, 0.3f, 0.7f}, kDark);
    // Rows of seats either side of the aisle.
    for (float z = -4.6f; z < 2.2f; z += 1.1f)
        for (float s : {-1.0f, 1.0f}) {
            b.box({s * 0.72f, 1.2f, z}, {0.95f, 0.12f, 0.5f}, kSeatBlue);
            b.box({s * 0.72f, 1.55f, z - 0.22f}, {0.95f, 0.6f, 0.08f}, kSeatBlue);
        }
}

const engine::MaterialPtr& bodyMaterial() {
    // White: the mesh's vertex colours paint it.
    static const engine::MaterialPtr m = [] {
        auto p = std::make_shared<engine::Material>("Lit", Vec4(1));
        p->name = "busBody";
        return p;
    }();
    return m;
}

const engine::MaterialPtr& glassMaterial() {
    static const engine::MaterialPtr m = [] {
        auto p = std::make_shared<engine::Material>("Lit", Vec4(0.30f, 0.42f, 0.50f, 0.32f));
        p->name = "busGlass";
        p->blend = true;
        p->depthWrite = false;
        p->renderQueue = engine::Material::kTransparentQueue;
        p->doubleSided = true;
        return p;
    }();
    return m;
}

const engine::MaterialPtr& wheelMaterial() {
    static const engine::MaterialPtr m = [] {
        auto p = std::make_shared<engine::Material>("Lit", Vec4(1));
        p->name = "wheel";
        return p;
    }();
    return m;
}

void show(engine::Object& o, engine::MeshPtr mesh, engine::MaterialPtr material) {
    o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.addComponent<engine::MeshRenderer>().setMaterial(std::move(material));
}

} // namespace

engine::MeshPtr busBodyMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        shell(b);
        details(b);
        interior(b);
        return b.build("busBody");
    }();
    return m;
}

engine::MeshPtr busGlassMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        const Vec4 clear(1);
        const float x = kHalfWidth - kPanel / 2, z = kHalfLength - kPanel / 2;
        for (float s : {-1.0f, 1.0f}) {
            const float sx = s * x;
            b.quad({sx, kWindows, -z}, {sx, kWindows, z}, {sx, kRoof, z}, {sx, kRoof, -z}, clear);
        }
        b.quad({-x, 1.45f, z}, {x, 1.45f, z}, {x, kRoof, z}, {-x, kRoof, z}, clear);
        b.quad({x, 2.05f, -z}, {-x, 2.05f, -z}, {-x, kRoof, -z}, {x, kRoof, -z}, clear);
        return b.build("busGlass");
    }();
    return m;
}

engine::MeshPtr wheelMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        b.cylinderX(Vec3(0), kWheelRadius, kWheelWidth, 18, kBlack, Vec4(0.14f, 0.14f, 0.15f, 1));
        b.cylinderX(Vec3(0), 0.27f, kWheelWidth + 0.02f, 12, Vec4(0.7f, 0.7f, 0.72f, 1),
                    Vec4(0.75f, 0.75f, 0.78f, 1));
        // Spokes across the hub, so a rolling wheel is seen to roll.
        b.box(Vec3(0), {kWheelWidth + 0.04f, 0.07f, 0.44f}, Vec4(0.35f, 0.35f, 0.38f, 1));
        b.box(Vec3(0), {kWheelWidth + 0.04f, 0.44f, 0.07f}, Vec4(0.35f, 0.35f, 0.38f, 1));
        return b.build("wheel");
    }();
    return m;
}

BusWheels addBusModel(engine::Object& parent, std::initializer_list<engine::Object*> hide) {
    for (engine::Object* o : hide)
        if (o)
            if (auto* r = o->getComponent<engine::MeshRenderer>()) r->setEnabled(false);
    engine::Scene& scene = parent.scene();
    engine::Object& model = scene.createObject("busModel", &parent);
    const engine::Transform& root = parent.transform().root();
    model.transform().setPositionAndRotation(root.position(), root.rotation());
    show(scene.createObject("busBody", &model), busBodyMesh(), bodyMaterial());
    show(scene.createObject("busGlass", &model), busGlassMesh(), glassMaterial());

    BusWheels wheels;
    const char* names[4] = {"wheel_FL", "wheel_FR", "wheel_RL", "wheel_RR"};
    const Vec3 places[4] = {{-1.12f, kWheelRadius, 3.6f},
                            {1.12f, kWheelRadius, 3.6f},
                            {-1.12f, kWheelRadius, -3.3f},
                            {1.12f, kWheelRadius, -3.3f}};
    for (size_t i = 0; i < 4; ++i) {
        engine::Object& pivot = scene.createObject(names[i], &model);
        pivot.transform().setLocalPosition(places[i]);
        engine::Object& tyre = scene.createObject("tyre", &pivot);
        show(tyre, wheelMesh(), wheelMaterial());
        wheels.pivots[i] = &pivot;
        wheels.tyres[i] = &tyre;
    }
    return wheels;
}

} // namespace content::assets
