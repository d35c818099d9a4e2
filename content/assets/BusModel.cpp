#include <content/assets/BusDoorModel.h>
#include <content/assets/BusModel.h>
#include <content/assets/Materials.h>
#include <content/assets/MeshBuilder.h>
#include <content/assets/StreetProps.h>
#include <engine/render/MeshRenderer.h>
#include <packages/vehicle/CabInstruments.h>

#include <cmath>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {

// Outer size: 11 m long, 2.6 m wide; floor, window line and roof heights.
constexpr float kHalfLength = 5.5f, kHalfWidth = 1.3f;
constexpr float kFloor = 0.75f, kWindows = 1.75f, kRoof = 3.0f, kTop = 3.3f;
constexpr float kPanel = 0.06f;
constexpr float kWheelRadius = 0.5f, kWheelWidth = 0.34f;
// The driver's place: the seat's line, and where the steering wheel and the speedometer are.
constexpr float kDriverX = -0.55f;
constexpr float kWheelZ = 4.45f;
const Vec3 kWheelAt{kDriverX, 1.72f, kWheelZ};
constexpr float kWheelTilt = 55; // degrees the rim's top leans forwards from upright
constexpr float kRimRadius = 0.25f;
const Vec3 kDialAt{kDriverX, 1.76f, 4.87f};
constexpr float kDialRadius = 0.1f;

const Vec4 kBusYellow = colours::kBusYellow;
const Vec4 kBusWhite{0.94f, 0.94f, 0.92f, 1};
const Vec4 kBusDark = colours::kBusTrim;
const Vec4 kBusBlack{0.06f, 0.06f, 0.07f, 1};
const Vec4 kFloorGrey{0.45f, 0.46f, 0.48f, 1};
const Vec4 kSeatBlue{0.16f, 0.30f, 0.62f, 1};
const Vec4 kHeadlight{1.0f, 0.97f, 0.80f, 1};
const Vec4 kTaillight{0.85f, 0.08f, 0.06f, 1};
const Vec4 kSignOrange{1.0f, 0.55f, 0.05f, 1};

// The wheels' axles (front, rear) and the arches over them.
constexpr float kFrontAxle = 3.6f, kRearAxle = -3.3f;
constexpr float kArchHalf = 0.68f, kArchTop = 1.12f;
// The skirt: how low the body's sides come down between and beyond the wheels.
constexpr float kSkirt = 0.32f;
constexpr float kRearWindowSill = 2.15f, kRearWindowHead = 2.85f;

// The body's side below the windows along one side, cut round the arches.
void side(MeshBuilder& b, float s) {
    const float x = s * (kHalfWidth - kPanel / 2);
    // The right side leaves the front door's opening between the front arch and the front.
    const bool door = s > 0;
    const float spans[4][2] = {{-kHalfLength, kRearAxle - kArchHalf},
                               {kRearAxle + kArchHalf, kFrontAxle - kArchHalf},
                               {kFrontAxle + kArchHalf, door ? kDoorRear : kHalfLength},
                               {kDoorFront, kHalfLength}};
    for (int i = 0; i < (door ? 4 : 3); ++i) {
        const float z0 = spans[i][0], z1 = spans[i][1];
        b.box({x, (kSkirt + kWindows) * 0.5f, (z0 + z1) * 0.5f},
              {kPanel, kWindows - kSkirt, z1 - z0}, kBusYellow);
        // A dark rubbing strip low along the side.
        b.box({s * kHalfWidth, kSkirt + 0.12f, (z0 + z1) * 0.5f}, {0.03f, 0.1f, z1 - z0}, kBusDark);
    }
    for (float axle : {kFrontAxle, kRearAxle}) {
        b.box({x, (kArchTop + kWindows) * 0.5f, axle}, {kPanel, kWindows - kArchTop, 2 * kArchHalf},
              kBusYellow);
        // The arch's dark lining, over the tyre and down its front and back.
        b.box({s * (kHalfWidth - 0.2f), kArchTop - 0.02f, axle}, {0.42f, 0.04f, 2 * kArchHalf},
              kBusBlack);
        for (float e : {-1.0f, 1.0f})
            b.box({s * (kHalfWidth - 0.2f), (kSkirt + kArchTop) * 0.5f, axle + e * kArchHalf},
                  {0.42f, kArchTop - kSkirt, 0.04f}, kBusBlack);
        // A trim round the arch's edge.
        b.box({s * kHalfWidth, kArchTop + 0.04f, axle}, {0.03f, 0.08f, 2 * kArchHalf + 0.1f},
              kBusDark);
    }
}

void shell(MeshBuilder& b) {
    for (float s : {-1.0f, 1.0f})
        side(b, s);
    b.box({0, (kRoof + kTop) * 0.5f, 0}, {2 * kHalfWidth, kTop - kRoof, 2 * kHalfLength},
          kBusWhite);
    // The front from the skirt to the windscreen, the rear up to the rear window's sill, and
    // the rear window's frame: a closed body, whichever side it is seen from.
    b.box({0, (kSkirt + 1.45f) * 0.5f, kHalfLength - kPanel / 2},
          {2 * kHalfWidth, 1.45f - kSkirt, kPanel}, kBusYellow);
    b.box({0, (kSkirt + kRearWindowSill) * 0.5f, -kHalfLength + kPanel / 2},
          {2 * kHalfWidth, kRearWindowSill - kSkirt, kPanel}, kBusYellow);
    b.box({0, (kRearWindowHead + kRoof) * 0.5f, -kHalfLength + kPanel / 2},
          {2 * kHalfWidth, kRoof - kRearWindowHead, kPanel}, kBusYellow);
    for (float s : {-1.0f, 1.0f})
        b.box({s * (kHalfWidth - 0.2f), (kRearWindowSill + kRearWindowHead) * 0.5f,
               -kHalfLength + kPanel / 2},
              {0.4f, kRearWindowHead - kRearWindowSill, kPanel}, kBusYellow);
    // The engine's grille low on the back.
    for (int i = 0; i < 4; ++i)
        b.box({0, 0.6f + 0.1f * static_cast<float>(i), -kHalfLength - 0.005f}, {1.3f, 0.04f, 0.02f},
              kBusDark);
    // The floor's underside, set in from the skirts, so nothing dark hangs below the body.
    b.box({0, kSkirt + 0.02f, 0}, {2 * kHalfWidth - 0.2f, 0.04f, 2 * kHalfLength - 0.2f}, kBusDark);
    // Window pillars down both sides, and the corners of the windscreen.
    const float pillarH = kRoof - kWindows;
    for (float s : {-1.0f, 1.0f})
        for (float z : {-5.4f, -3.3f, -1.1f, 1.1f, 3.3f})
            b.box({s * (kHalfWidth - 0.05f), kWindows + pillarH / 2, z}, {0.1f, pillarH, 0.2f},
                  kBusYellow);
    // Thin windscreen pillars, so the driver sees past them.
    for (float s : {-1.0f, 1.0f})
        b.box({s * (kHalfWidth - 0.04f), (1.45f + kRoof) * 0.5f, kHalfLength - 0.05f},
              {0.08f, kRoof - 1.45f, 0.08f}, kBusYellow);
    // A dark band under the windows all round.
    b.box({-kHalfWidth, kWindows - 0.05f, 0}, {0.02f, 0.1f, 2 * kHalfLength}, kBusDark);
    b.box({kHalfWidth, kWindows - 0.05f, (kDoorRear - kHalfLength) / 2},
          {0.02f, 0.1f, kDoorRear + kHalfLength}, kBusDark);
    // The door's frame above the opening.
    b.box({kHalfWidth - kPanel / 2, (2.95f + kRoof) / 2, (kDoorRear + kDoorFront) / 2},
          {kPanel, kRoof - 2.95f, kDoorFront - kDoorRear}, kBusYellow);
}

void details(MeshBuilder& b) {
    // Bumpers with a step of dark rubber, front and back, and the destination sign over the
    // windscreen; the lights are a mesh of their own (they glow).
    for (float z : {kHalfLength + 0.07f, -kHalfLength - 0.07f}) {
        b.box({0, 0.52f, z}, {2 * kHalfWidth - 0.06f, 0.3f, 0.16f}, kBusBlack);
        b.box({0, 0.7f, z * 1.002f}, {2 * kHalfWidth - 0.2f, 0.04f, 0.17f}, kBusDark);
    }
    b.box({0, 3.15f, kHalfLength + 0.01f}, {1.6f, 0.24f, 0.03f}, kBusBlack);
    // The number plate at the back.
    b.box({0, 1.05f, -kHalfLength - 0.01f}, {0.52f, 0.12f, 0.02f}, kBusWhite);
}

// Head and tail lights, the indicators at the corners and the brake light up at the back.
void lights(MeshBuilder& b) {
    for (float s : {-1.0f, 1.0f}) {
        b.box({s * 0.9f, 1.0f, kHalfLength + 0.01f}, {0.38f, 0.2f, 0.04f}, kHeadlight);
        b.box({s * 1.16f, 1.0f, kHalfLength + 0.01f}, {0.12f, 0.2f, 0.04f}, kSignOrange);
        b.box({s * 1.05f, 1.3f, -kHalfLength - 0.01f}, {0.22f, 0.4f, 0.04f}, kTaillight);
        b.box({s * 1.05f, 1.05f, -kHalfLength - 0.01f}, {0.22f, 0.1f, 0.04f}, kSignOrange);
    }
    b.box({0, 3.15f, kHalfLength + 0.03f}, {1.3f, 0.1f, 0.01f}, kSignOrange);
    b.box({0, kRearWindowHead + 0.06f, -kHalfLength - 0.01f}, {0.5f, 0.06f, 0.02f}, kTaillight);
}

void interior(MeshBuilder& b) {
    b.box({0, kFloor + 0.02f, 0}, {2 * kHalfWidth - 0.14f, 0.04f, 2 * kHalfLength - 0.14f},
          kFloorGrey);
    // The dashboard across the front, its top below the driver's line of sight, and the
    // instrument hood in front of the driver.
    b.box({0, 1.3f, kHalfLength - 0.45f}, {2 * kHalfWidth - 0.14f, 0.3f, 0.7f}, kBusDark);
    b.box({kDriverX, 1.73f, 5.05f}, {0.42f, 0.3f, 0.34f}, kBusDark);
    // The steering column up to the wheel.
    b.box({kDriverX, 1.5f, kWheelZ + 0.12f}, {0.08f, 0.4f, 0.08f}, kBusBlack);
    // Rows of seats either side of the aisle, and the driver's seat.
    for (float z = -4.6f; z < 2.2f; z += 1.1f)
        for (float s : {-1.0f, 1.0f}) {
            b.box({s * 0.72f, 1.2f, z}, {0.95f, 0.12f, 0.5f}, kSeatBlue);
            b.box({s * 0.72f, 1.55f, z - 0.22f}, {0.95f, 0.6f, 0.08f}, kSeatBlue);
        }
    b.box({kDriverX, 1.25f, 3.55f}, {0.55f, 0.12f, 0.5f}, kBusBlack);
    b.box({kDriverX, 1.65f, 3.3f}, {0.55f, 0.7f, 0.1f}, kBusBlack);
}

// A ring in the xy plane about the origin, facing along z (both ways with a double-sided
// material): the steering wheel's rim, the dial's face and bezel.
void ring(MeshBuilder& b, float inner, float outer, float z, int segments, Vec4 colour) {
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            2 * engine::math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            2 * engine::math::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 i0(inner * std::cos(a0), inner * std::sin(a0), z);
        const Vec3 i1(inner * std::cos(a1), inner * std::sin(a1), z);
        const Vec3 o0(outer * std::cos(a0), outer * std::sin(a0), z);
        const Vec3 o1(outer * std::cos(a1), outer * std::sin(a1), z);
        b.quad(i0, o0, o1, i1, colour);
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
        auto p = std::make_shared<engine::Material>("Lit", Vec4(0.22f, 0.32f, 0.40f, 0.38f));
        p->name = "busGlass";
        p->blend = true;
        p->depthWrite = false;
        p->renderQueue = engine::Material::kTransparentQueue;
        p->doubleSided = true;
        return p;
    }();
    return m;
}

// The lights glow whatever the sun does.
const engine::MaterialPtr& lightsMaterial() {
    static const engine::MaterialPtr m = [] {
        auto p = std::make_shared<engine::Material>("Unlit", Vec4(1));
        p->name = "busLights";
        return p;
    }();
    return m;
}

// The driver's instruments, seen from either side.
const engine::MaterialPtr& cabMaterial() {
    static const engine::MaterialPtr m = [] {
        auto p = std::make_shared<engine::Material>("Lit", Vec4(1));
        p->name = "busCab";
        p->doubleSided = true;
        return p;
    }();
    return m;
}

engine::MeshPtr steeringWheelMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        ring(b, kRimRadius - 0.035f, kRimRadius, 0, 20, kBusBlack);
        ring(b, 0, 0.06f, -0.01f, 10, kBusDark);
        // Three spokes: left, right and down.
        b.box({-kRimRadius / 2, 0, 0}, {kRimRadius, 0.04f, 0.02f}, kBusDark);
        b.box({kRimRadius / 2, 0, 0}, {kRimRadius, 0.04f, 0.02f}, kBusDark);
        b.box({0, -kRimRadius / 2, 0}, {0.04f, kRimRadius, 0.02f}, kBusDark);
        return b.build("steeringWheel");
    }();
    return m;
}

engine::MeshPtr speedometerMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        ring(b, 0, kDialRadius, 0, 24, Vec4(0.92f, 0.92f, 0.88f, 1));
        ring(b, kDialRadius, kDialRadius + 0.02f, -0.002f, 24, kBusBlack);
        // A tick every 10 km/h from 0 to 80, the dial's sweep of 240 degrees.
        for (int i = 0; i <= 8; ++i) {
            const float a = engine::math::kDeg2Rad * (210 - 30.0f * static_cast<float>(i));
            const Vec3 dir(std::cos(a), std::sin(a), 0), across(-dir.y, dir.x, 0);
            const float w = i % 2 == 0 ? 0.006f : 0.003f;
            const Vec3 p0 = dir * (kDialRadius * 0.78f) - Vec3(0, 0, 0.003f);
            const Vec3 p1 = dir * (kDialRadius * 0.96f) - Vec3(0, 0, 0.003f);
            b.quad(p0 - across * w, p1 - across * w, p1 + across * w, p0 + across * w, kBusBlack);
        }
        return b.build("speedometer");
    }();
    return m;
}

engine::MeshPtr needleMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        const float w = 0.005f, z = -0.006f;
        b.quad({-w, -0.02f, z}, {-w, kDialRadius * 0.9f, z}, {w, kDialRadius * 0.9f, z},
               {w, -0.02f, z}, kTaillight);
        ring(b, 0, 0.015f, z - 0.001f, 8, kBusBlack);
        return b.build("needle");
    }();
    return m;
}

engine::MeshPtr busLightsMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        lights(b);
        return b.build("busLights");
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
        b.quad({-x, kWindows, -z}, {-x, kWindows, z}, {-x, kRoof, z}, {-x, kRoof, -z}, clear);
        // The right side's glass stops at the door, whose leaves have their own panes.
        for (auto [z0, z1] : {std::pair{-z, kDoorRear}, {kDoorFront, z}})
            b.quad({x, kWindows, z0}, {x, kWindows, z1}, {x, kRoof, z1}, {x, kRoof, z0}, clear);
        b.quad({-x, 1.45f, z}, {x, 1.45f, z}, {x, kRoof, z}, {-x, kRoof, z}, clear);
        b.quad({x, kRearWindowSill, -z}, {-x, kRearWindowSill, -z}, {-x, kRearWindowHead, -z},
               {x, kRearWindowHead, -z}, clear);
        return b.build("busGlass");
    }();
    return m;
}

engine::MeshPtr wheelMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        b.cylinderX(Vec3(0), kWheelRadius, kWheelWidth, 18, kBusBlack,
                    Vec4(0.14f, 0.14f, 0.15f, 1));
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
    showMesh(scene.createObject("busBody", &model), busBodyMesh(), bodyMaterial());
    showMesh(scene.createObject("busGlass", &model), busGlassMesh(), glassMaterial());
    showMesh(scene.createObject("busLights", &model), busLightsMesh(), lightsMaterial());

    // The driver's steering wheel and speedometer, worked by the vehicle's controller.
    engine::Object& wheel = scene.createObject("cabSteeringWheel", &model);
    wheel.transform().setLocalPosition(kWheelAt);
    wheel.transform().setLocalRotation(engine::math::angleAxis(kWheelTilt, engine::math::kRight));
    showMesh(wheel, steeringWheelMesh(), cabMaterial());
    engine::Object& dial = scene.createObject("cabSpeedometer", &model);
    dial.transform().setLocalPosition(kDialAt);
    showMesh(dial, speedometerMesh(), cabMaterial());
    engine::Object& needle = scene.createObject("cabNeedle", &dial);
    showMesh(needle, needleMesh(), cabMaterial());
    auto& instruments = model.addComponent<vehicle::CabInstruments>();
    instruments.steeringWheel = &wheel;
    instruments.speedNeedle = &needle;
    // At rest on the zero mark, where the instruments put it at a standstill.
    needle.transform().setLocalRotation(
        engine::math::angleAxis(-instruments.needleAngle(0), Vec3(0, 0, 1)));

    addBusDoor(model);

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
        showMesh(tyre, wheelMesh(), wheelMaterial());
        wheels.pivots[i] = &pivot;
        wheels.tyres[i] = &tyre;
    }
    return wheels;
}

} // namespace content::assets
