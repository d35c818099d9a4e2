/*
 * Assembles a complete car from boxes and hands back the component that drives it. The meshes and
 * materials are made once, on the first build, and shared by the cars built after it. Heights
 * stack up from the road at y = 0: clearance, body, cabin, so the collider and the visible parts
 * follow the same constants. The caller still sets the lane, distance and seed on the returned
 * vehicle.
 */
#include <engine/physics/Physics.h>
#include <packages/traffic/TrafficCar.h>
#include <packages/traffic/detail/Shapes.h>

#include <array>

namespace traffic {

using engine::Vec3;
using engine::Vec4;

namespace {

// A small family car: 4.4 m by 1.8 m, 1.45 m high.
constexpr float kLength = 4.4f, kWidth = 1.8f;
constexpr float kWheelSize = 0.62f;
constexpr float kClearance = 0.18f; // body floor over the road
const Vec3 kBody{kWidth, 0.72f, kLength};
const Vec3 kCabin{1.62f, 0.56f, 2.3f};

// What town traffic is painted in: mostly greys and white, some colour.
constexpr std::array<Vec4, 8> kPaints = {{{0.82f, 0.83f, 0.85f, 1},
                                          {0.18f, 0.19f, 0.21f, 1},
                                          {0.55f, 0.57f, 0.6f, 1},
                                          {0.62f, 0.1f, 0.1f, 1},
                                          {0.13f, 0.25f, 0.52f, 1},
                                          {0.95f, 0.95f, 0.93f, 1},
                                          {0.2f, 0.4f, 0.28f, 1},
                                          {0.75f, 0.6f, 0.35f, 1}}};

struct Parts {
    engine::MeshPtr body, cabin, wheel;
    std::array<engine::MaterialPtr, kPaints.size()> paints;
    engine::MaterialPtr glass, tyre;
    Parts() {
        body = detail::boxMesh(kBody, "trafficCarBody");
        cabin = detail::boxMesh(kCabin, "trafficCarCabin");
        wheel = detail::boxMesh({0.24f, kWheelSize, kWheelSize}, "trafficCarWheel");
        for (size_t i = 0; i < kPaints.size(); ++i)
            paints[i] = detail::paint(kPaints[i], "trafficPaint" + std::to_string(i));
        glass = detail::paint({0.16f, 0.2f, 0.26f, 1}, "trafficGlass");
        tyre = detail::paint({0.05f, 0.05f, 0.05f, 1}, "trafficTyre");
    }
};

// Built on the first call rather than at program start, so the engine is already in use when the
// meshes and materials are made.
const Parts& parts() {
    static const Parts p;
    return p;
}

} // namespace

TrafficVehicle& buildTrafficCar(engine::Scene& scene, std::string name, int paint) {
    const Parts& p = parts();
    engine::Object& car = scene.createObject(std::move(name));
    auto& body = car.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    body.mass = 1200;
    // One box from the road to the roof, clearance included: 0.18 + 0.72 + 0.56 = 1.46 m high,
    // centred at 0.73 m.
    auto& box = car.addComponent<engine::BoxCollider>();
    box.size = Vec3(kWidth, kClearance + kBody.y + kCabin.y, kLength);
    box.center = Vec3(0, box.size.y * 0.5f, 0);

    const auto n = static_cast<int>(kPaints.size());
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // with 8 paints, -3 gives -3, then 5, and 11 gives 3.
    const auto colour = static_cast<size_t>(((paint % n) + n) % n);
    const float bodyY = kClearance + kBody.y * 0.5f;
    detail::addPart(car, "body", {0, bodyY, 0}, p.body, p.paints[colour]);
    detail::addPart(car, "cabin", {0, kClearance + kBody.y + kCabin.y * 0.5f, -0.25f}, p.cabin,
                    p.glass);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            detail::addPart(car, "wheel",
                            {x * (kWidth * 0.5f - 0.1f), kWheelSize * 0.5f, z * 1.35f}, p.wheel,
                            p.tyre);

    auto& vehicle = car.addComponent<TrafficVehicle>();
    // The flow spaces cars by these, so they must match the collider's footprint.
    vehicle.length = kLength;
    vehicle.width = kWidth;
    return vehicle;
}

} // namespace traffic
