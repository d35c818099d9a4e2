#pragma once
// Small scenes for the physics tests: ground, boxes, zones, a four-wheeled test vehicle, and a
// component that writes down every contact report it receives.

#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <engine/physics/PhysicsSystem.h>

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Every report an object's components receive, with the physics step it came in.
class ContactLog : public Component {
public:
    struct Event {
        std::string kind; // "enter", "stay", "exit", "collision"
        Collider* other;
        double step;
        Collision collision;
    };
    std::vector<Event> events;

    int count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events)
            n += e.kind == kind ? 1 : 0;
        return n;
    }
    void onTriggerEnter(Collider& c) override { add("enter", c); }
    void onTriggerStay(Collider& c) override { add("stay", c); }
    void onTriggerExit(Collider& c) override { add("exit", c); }
    void onCollisionEnter(Collision& c) override {
        add("collision", *c.collider);
        events.back().collision = c;
    }

private:
    void add(const char* kind, Collider& c) {
        events.push_back({kind, &c, Engine::current().time().fixedTime, {}});
    }
};

inline Object& makeGround(Scene& s, float top = 0, float size = 200) {
    Object& g = s.createObject("ground");
    g.transform().setPosition({0, top - 0.5f, 0});
    g.addComponent<BoxCollider>().size = Vec3(size, 1, size);
    return g;
}

inline Object& makeBox(Scene& s, const std::string& name, const Vec3& pos, const Vec3& size,
                       float mass = 0) {
    Object& o = s.createObject(name);
    o.transform().setPosition(pos);
    o.addComponent<BoxCollider>().size = size;
    if (mass > 0) o.addComponent<Rigidbody>().mass = mass;
    return o;
}

// A trigger zone: an object with a box trigger of the given size and a log of what it hears.
struct Zone {
    Object& object;
    BoxCollider& box;
    ContactLog& log;
};

inline Zone makeZone(Scene& s, const std::string& name, const Vec3& size) {
    Object& o = s.createObject(name);
    auto& box = o.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return {o, box, o.addComponent<ContactLog>()};
}

inline float kmh(const Rigidbody& rb) {
    return glm::length(rb.velocity()) * 3.6f;
}

// How a test vehicle's wheels are tuned.
struct WheelTuning {
    const char* name;
    bool carModel; // the car model's set-up (its fields' defaults) rather than the collider's own
};

// The car model's tuning of its four colliders (front right, front left, back right, back left):
// suspension 0.1 with damper 2, radius 0.4, wheel mass 300, forward curve extremum slip 2 /
// asymptote slip 20 / value 5000, sideways asymptote slip 2 / value 7500 / extremum value
// 9,000,000, both stiffness 0.1; the scene's spring rate.
inline void tuneLikeCarModel(WheelCollider& w, float springs) {
    w.suspensionDistance = 0.1f;
    w.suspensionSpring.spring = springs;
    w.suspensionSpring.damper = 2;
    w.radius = 0.4f;
    w.mass = 300;
    w.forwardFriction.extremumSlip = 2;
    w.forwardFriction.asymptoteSlip = 20;
    w.forwardFriction.asymptoteValue = 5000;
    w.forwardFriction.stiffness = 0.1f;
    w.sidewaysFriction.asymptoteSlip = 2;
    w.sidewaysFriction.asymptoteValue = 7500;
    w.sidewaysFriction.extremumValue = 9000000;
    w.sidewaysFriction.stiffness = 0.1f;
}

struct Vehicle {
    Object* body = nullptr;
    Rigidbody* rb = nullptr;
    std::vector<WheelCollider*> wheels; // front right, front left, back right, back left

    void drive(float motor, float brake, float steer, bool allWheels = false) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            const bool front = i < 2;
            wheels[i]->motorTorque = (front || allWheels) ? motor : 0;
            wheels[i]->brakeTorque = brake;
            wheels[i]->steerAngle = front ? steer : 0;
        }
    }
};

// A car-sized box on four wheel colliders on child objects, standing on the ground at `pos`
// (heading +z). The centre of mass is lowered like the car model's shiftCentre does.
inline Vehicle makeVehicle(Scene& s, const Vec3& pos, bool carModel, float mass = 1200) {
    Vehicle v;
    v.body = &s.createObject("car");
    v.body->transform().setPosition(pos);
    auto& box = v.body->addComponent<BoxCollider>();
    box.size = Vec3(1.8f, 0.5f, 4.2f);
    box.center = Vec3(0, 0.45f, 0);
    v.rb = &v.body->addComponent<Rigidbody>();
    v.rb->mass = mass;
    const Vec3 corners[4] = {
        {0.8f, 0, 1.4f}, {-0.8f, 0, 1.4f}, {0.8f, 0, -1.4f}, {-0.8f, 0, -1.4f}};
    for (const Vec3& c : corners) {
        Object& w = s.createObject("WheelCollider", v.body);
        w.transform().setLocalPosition(c);
        auto& wc = w.addComponent<WheelCollider>();
        if (carModel) tuneLikeCarModel(wc, 30000);
        v.wheels.push_back(&wc);
    }
    v.rb->setCenterOfMass(v.rb->centerOfMass() + Vec3(0, -0.45f, 0));
    return v;
}

} // namespace physics_test
