// What the render system hands a back end each frame, as a scene meets it: only what is
// shown, cameras in their order and places, particles with their renderer, lights, and the
// flat layers painted after the GUI passes.

#include <engine/core/Core.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Rigidbody.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleEmitter.h>
#include <engine/render/RenderSystem.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/TrafficCar.h>
#include <packages/traffic/TrafficVehicle.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace render_frame_test {

namespace {

using namespace engine;

struct RecordingBackend : RenderBackend {
    std::vector<RenderFrame> frames;
    void draw(const RenderFrame& f) override { frames.push_back(f); }
};

MeshPtr triangle(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m->triangles = {0, 1, 2};
    return m;
}

class RenderFrameTest : public ::testing::Test {
protected:
    RenderFrameTest() { render = &engine.addSystem(std::make_unique<RenderSystem>(backend)); }

    Object& shape(const std::string& name, Object* parent = nullptr) {
        Object& o = scene.createObject(name, parent);
        o.addComponent<MeshFilter>().mesh = triangle(name);
        o.addComponent<MeshRenderer>().setMaterial(std::make_shared<Material>("Lit"));
        return o;
    }
    const RenderFrame& frame() {
        engine.step(1.0 / 60);
        return backend.frames.back();
    }
    std::vector<std::string> drawn() {
        std::vector<std::string> names;
        for (const DrawItem& i : frame().items)
            names.push_back(i.mesh->name);
        return names;
    }

    RecordingBackend backend;
    Engine engine;
    Scene& scene = engine.createScene();
    RenderSystem* render = nullptr;
};

TEST_F(RenderFrameTest, DrawsOnlyWhatIsShown) {
    shape("shown");
    shape("disabledRenderer").getComponent<MeshRenderer>()->setEnabled(false);
    shape("inactive").setActive(false);
    Object& hidden = scene.createObject("hiddenParent");
    shape("underInactiveParent", &hidden);
    hidden.setActive(false);
    shape("noMesh").getComponent<MeshFilter>()->mesh = nullptr;
    shape("noMaterial").getComponent<MeshRenderer>()->materials.clear();

    const auto names = drawn();
    EXPECT_EQ(names, (std::vector<std::string>{"shown", "noMaterial"}));
    // A renderer without a material still draws, in a plain default.
    EXPECT_TRUE(frame().items.back().material);
}

TEST_F(RenderFrameTest, CamerasComeInDepthOrderWithTheirViewports) {
    Object& overlay = scene.createObject("overlay");
    auto& o = overlay.addComponent<Camera>();
    o.depth = 5;
    o.clearColor = false;
    o.viewport = {0.75f, 0, 0.25f, 0.25f};
    scene.createObject("main").addComponent<Camera>().depth = -1;
    scene.createObject("off").addComponent<Camera>().setEnabled(false);

    const RenderFrame& f = frame();
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_TRUE(f.cameras[0].clearColor);
    EXPECT_EQ(f.cameras[0].viewport, (Rect{0, 0, 1280, 720}));
    EXPECT_FALSE(f.cameras[1].clearColor);
    EXPECT_EQ(f.cameras[1].viewport, (Rect{960, 0, 320, 180}));
}

TEST_F(RenderFrameTest, ParticlesDrawThroughTheirRendererAndFadeOut) {
    Object& smoke = scene.createObject("smoke");
    auto& emitter = smoke.addComponent<ParticleEmitter>();
    emitter.rate = 30;
    emitter.lifetime = 1;
    auto& renderer = smoke.addComponent<ParticleRenderer>();
    for (int i = 0; i < 20; ++i)
        frame();
    ASSERT_EQ(frame().particles.size(), 1u);
    const auto& billboards = frame().particles[0].billboards;
    ASSERT_GE(billboards.size(), 5u);
    const auto [young, old] = std::minmax_element(
        billboards.begin(), billboards.end(),
        [](const Billboard& a, const Billboard& b) { return a.color.a > b.color.a; });
    EXPECT_GT(young->color.a, old->color.a);

    renderer.setEnabled(false);
    EXPECT_TRUE(frame().particles.empty());
}

TEST_F(RenderFrameTest, TheFirstDirectionalLightIsTheSun) {
    Object& sun = scene.createObject("sun");
    sun.transform().setEulerAngles({90, 0, 0}); // straight down
    sun.addComponent<Light>().intensity = 2;
    scene.createObject("second sun").addComponent<Light>();
    Object& lamp = scene.createObject("lamp");
    lamp.transform().setPosition({3, 4, 5});
    lamp.addComponent<Light>().type = Light::Type::Point;

    const Lighting& l = frame().lighting;
    ASSERT_TRUE(l.hasSun);
    EXPECT_NEAR(l.sunDirection.y, -1, 1e-5f);
    EXPECT_NEAR(l.sunColor.r, 2, 1e-5f);
    ASSERT_EQ(l.points.size(), 1u);
    EXPECT_EQ(l.points[0].position, Vec3(3, 4, 5));
}

// Draws a label in the immediate-mode pass, so painters must run after it.
struct GuiWriter : Behaviour {
    std::string* written = nullptr;
    void onGUI() override { *written = "from onGUI"; }
};

TEST_F(RenderFrameTest, PaintersAddTheirLayersInOrderAfterTheGUIPasses) {
    std::string written;
    scene.createObject("gui").addComponent<GuiWriter>().written = &written;
    render->addPainter([&](PaintList& p, int w, int h) {
        p.text({0, 0, static_cast<float>(w), static_cast<float>(h)}, written, 20, Vec4(1));
    });
    render->addPainter([](PaintList& p, int, int) { p.box({0, 0, 10, 10}, Vec4(1)); });

    const RenderFrame& f = frame();
    ASSERT_EQ(f.overlay.commands().size(), 2u);
    EXPECT_EQ(f.overlay.commands()[0].text, "from onGUI");
    EXPECT_EQ(f.overlay.commands()[1].kind, PaintCommand::Kind::Box);
    // Each frame starts a fresh layer.
    EXPECT_EQ(frame().overlay.commands().size(), 2u);
    EXPECT_EQ(backend.frames.size(), 2u);
}

// A body gliding sideways at 5 m/s without gravity, a shape and a camera riding on it.
Rigidbody& glider(Scene& scene, Object*& shape, Object*& eye) {
    Object& body = scene.createObject("glider");
    body.addComponent<BoxCollider>();
    auto& rb = body.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.drag = 0;
    rb.angularDrag = 0;
    rb.setVelocity({5, 0, 0});
    shape = &scene.createObject("hull", &body);
    shape->transform().setLocalPosition({0, 1, 0});
    shape->addComponent<MeshFilter>().mesh = triangle("hull");
    shape->addComponent<MeshRenderer>();
    eye = &scene.createObject("eye", &body);
    eye->transform().setLocalPosition({0, 2, -3});
    eye->addComponent<Camera>();
    return rb;
}

TEST_F(RenderFrameTest, BodiesAreDrawnBetweenTheirStepsWhileTheirTransformsKeepTheSteps) {
    for (double fps : {60.0, 90.0, 144.0}) {
        Object *shape = nullptr, *eye = nullptr;
        Rigidbody& rb = glider(scene, shape, eye);
        for (int i = 0; i < 10; ++i)
            engine.step(1 / fps); // under way
        float lastDrawn = 0, lastEye = 0;
        for (int i = 0; i < static_cast<int>(fps); ++i) {
            engine.step(1 / fps);
            const RenderFrame& f = backend.frames.back();
            ASSERT_EQ(f.items.size(), 1u);
            const float drawn = f.items[0].world[3].x, eyeAt = f.cameras[0].position.x;
            const float physics = shape->transform().position().x;
            // The transform is where the last step left it: a whole number of steps of 0.1 m.
            EXPECT_NEAR(physics * 10, std::round(physics * 10), 1e-3f) << fps;
            // Drawn no farther back than one step, and moving on evenly every frame.
            EXPECT_LE(drawn, physics + 1e-4f) << fps;
            EXPECT_GE(drawn, physics - 0.1f - 1e-4f) << fps;
            EXPECT_NEAR(eyeAt, drawn, 1e-4f) << "the riding camera lags or leads, " << fps;
            if (i > 0) {
                EXPECT_NEAR(drawn - lastDrawn, 5 / fps, 0.05 * 5 / fps) << fps << " frame " << i;
                EXPECT_NEAR(eyeAt - lastEye, 5 / fps, 0.05 * 5 / fps) << fps << " frame " << i;
            }
            lastDrawn = drawn;
            lastEye = eyeAt;
        }
        // Moved by code (a respawn): drawn there at once, not glided to.
        rb.placeAt({100, 0, 0}, math::identity());
        engine.step(1 / fps);
        EXPECT_NEAR(backend.frames.back().items[0].world[3].x, 100, 1e-3f) << fps;
        engine.destroyImmediate(rb.gameObject());
    }
}

// A car of the road traffic on a long straight lane at 10 m/s: its kinematic body is moved
// by the traffic once a fixed step, and drawn between those steps like a body physics moves.
TEST_F(RenderFrameTest, TrafficCarsAreDrawnBetweenTheStepsThatMoveThem) {
    auto& roads = scene.createObject("RoadNetwork").addComponent<traffic::RoadNetwork>();
    const int lane = roads.addLane({{0, 0, 0}, {0, 0, 3000}}, 10);
    traffic::TrafficVehicle& car = traffic::buildTrafficCar(scene, "TrafficVehicle_1", 0);
    car.lane = lane;
    car.distance = 10;
    const Transform* paint = nullptr;
    for (Transform* part : car.transform().children())
        if (part->gameObject().name() == "body") paint = part;
    ASSERT_TRUE(paint);
    const Mesh* paintMesh = paint->gameObject().getComponent<MeshFilter>()->mesh.get();
    for (int i = 0; i < 300; ++i)
        engine.step(1.0 / 60); // up to the lane's speed
    ASSERT_NEAR(car.speed, 10, 1e-3f);
    constexpr float kStep = 10 * 0.02f; // metres a fixed step moves it
    for (double fps : {60.0, 90.0, 144.0}) {
        float lastDrawn = 0, lastMoved = 0;
        for (int i = 0; i < static_cast<int>(fps); ++i) {
            engine.step(1 / fps);
            const RenderFrame& f = backend.frames.back();
            const auto item = std::find_if(f.items.begin(), f.items.end(), [&](const DrawItem& d) {
                return d.mesh.get() == paintMesh;
            });
            ASSERT_NE(item, f.items.end());
            const float drawn = item->world[3].z, moved = paint->position().z;
            EXPECT_LE(drawn, moved + 1e-3f) << fps;
            EXPECT_GE(drawn, moved - kStep - 1e-3f) << fps;
            if (i > 0) {
                // The transform moves by whole steps, as the traffic left it ...
                const float steps = (moved - lastMoved) / kStep;
                EXPECT_NEAR(steps, std::round(steps), 1e-2f) << fps << " frame " << i;
                // ... and the car is drawn moving on evenly every frame.
                EXPECT_NEAR(drawn - lastDrawn, 10 / fps, 0.05 * 10 / fps) << fps << " frame " << i;
            }
            lastDrawn = drawn;
            lastMoved = moved;
        }
    }
}

} // namespace

} // namespace render_frame_test
