// The vehicle package's spawner, camera and on-screen controls.

#include <engine/core/Core.h>
#include <engine/render/MeshRenderer.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/MobileControls.h>
#include <packages/vehicle/VehicleCamera.h>
#include <packages/vehicle/VehicleSpawner.h>

#include <gtest/gtest.h>

#include <optional>

namespace vehicle_test {

using engine::Object;
using engine::Prefs;

namespace {

// The game keeps its layout under its own key; the package is told which.
constexpr const char* kLayoutKey = "layout";

// Tests how a vehicle is spawned, followed by the camera and steered from the screen, on a fresh
// engine for each test. The spawner copies an inactive template to the spawn point and hands the
// copy to the camera as its target; until then a preview stands in. The camera and the on-screen
// controls both read a layout number stored under kLayoutKey, so tests of their start store it
// before the component starts. Changes to the camera's target or view are checked after a frame
// has been stepped.
class Vehicle : public ::testing::Test {
protected:
    Vehicle() { e.createScene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e.step(1.0 / 64);
    }
    // Counts inactive objects too, so the template is included; e.find, by contrast, passes over
    // it.
    int countNamed(std::string_view name) const {
        int n = 0;
        for (Object* o : e.allObjects())
            n += o->name() == name ? 1 : 0;
        return n;
    }

    engine::Engine e;
};

TEST_F(Vehicle, TheSpawnerCopiesTheInactiveTemplateAtTheSpawnPointForTheCamera) {
    Object& bus = e.createObject("Bus 2");
    // Set so that the copy can be checked for carrying over the template's field values.
    bus.addComponent<vehicle::CarController>().canControl = false;
    e.createObject("body", &bus).setTag("carbody");
    // The template has to be inactive, or lookups by name and tag could return it instead of the
    // copy.
    bus.setActive(false);
    Object& point = e.createObject("spawnPoint");
    point.transform().setPosition({10, 1, -5});
    point.transform().setEulerAngles({0, 90, 0});
    auto& camera = e.createObject("camera").addComponent<vehicle::VehicleCamera>();
    auto& spawner = e.createObject("spawner").addComponent<vehicle::VehicleSpawner>();
    spawner.vehicleTemplate = &bus;
    spawner.spawnPoint = &point;
    frames(1);

    Object* first = spawner.spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &bus);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FALSE(bus.activeSelf());
    EXPECT_EQ(first->name(), "Bus 2");
    EXPECT_EQ(e.find("Bus 2"), first);
    // The copied body must hang on the copied bus, not on the template's.
    EXPECT_EQ(e.findWithTag("carbody")->transform().parent(), &first->transform());
    EXPECT_FALSE(first->getComponent<vehicle::CarController>()->canControl);
    EXPECT_NEAR(glm::distance(first->transform().position(), engine::Vec3(10, 1, -5)), 0, 1e-5);
    EXPECT_EQ(camera.target.get(), first);

    // A respawn replaces the vehicle: the old one is out of every lookup at once.
    Object* second = spawner.spawn();
    // No frame has run since the respawn, so spawn() itself has to take the old vehicle out of the
    // lookups. The count below waits for a frame.
    EXPECT_EQ(e.find("Bus 2"), second);
    EXPECT_EQ(camera.target.get(), second);
    frames(1);
    EXPECT_EQ(countNamed("Bus 2"), 2); // the template and the current vehicle
    EXPECT_EQ(spawner.spawnedVehicle.get(), second);
}

// Before the first spawn the camera already shows the vehicle: a copy of its looks alone
// stands at the spawn point, found by no name, tag or behaviour of the vehicle's.
TEST_F(Vehicle, UntilTheFirstSpawnALooksOnlyCopyStandsAtTheSpawnPoint) {
    Object& bus = e.createObject("Bus 2");
    // Name, tags and controller are all set on the template so that the checks below can show that
    // none of them leads to the preview.
    bus.setTag("Player");
    bus.addComponent<vehicle::CarController>();
    Object& body = e.createObject("body", &bus);
    body.setTag("carbody");
    body.addComponent<engine::MeshFilter>();
    body.addComponent<engine::MeshRenderer>();
    bus.setActive(false);
    Object& point = e.createObject("spawnPoint");
    point.transform().setPosition({10, 1, -5});
    auto& camera = e.createObject("camera").addComponent<vehicle::VehicleCamera>();
    auto& spawner = e.createObject("spawner").addComponent<vehicle::VehicleSpawner>();
    spawner.vehicleTemplate = &bus;
    spawner.spawnPoint = &point;
    frames(1);

    Object* look = spawner.preview();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->activeInHierarchy());
    EXPECT_EQ(camera.target.get(), look);
    EXPECT_NEAR(glm::distance(look->transform().position(), engine::Vec3(10, 1, -5)), 0, 1e-5);
    // The template is inactive and the preview has a name of its own, "Bus 2 (preview)", so
    // nothing answers to the plain name yet.
    EXPECT_EQ(e.find("Bus 2"), nullptr);
    EXPECT_EQ(e.findWithTag("Player"), nullptr);
    EXPECT_EQ(e.findWithTag("carbody"), nullptr);
    EXPECT_EQ(engine::findObjectOfType<vehicle::CarController>(), nullptr);
    EXPECT_EQ(look->getComponentsInChildren<engine::MeshRenderer>().size(), 1u);

    Object* bus2 = spawner.spawn();
    // Checked before the next frame: spawn() drops the preview and moves the camera to the real
    // vehicle in the same call.
    EXPECT_EQ(spawner.preview(), nullptr);
    EXPECT_EQ(camera.target.get(), bus2);
    frames(1);
    EXPECT_EQ(countNamed("Bus 2 (preview)"), 0);
    EXPECT_EQ(countNamed("Bus 2"), 2); // the template and the vehicle
}

TEST_F(Vehicle, WithoutATemplateTheSpawnerSpawnsNothing) {
    auto& spawner = e.createObject("spawner").addComponent<vehicle::VehicleSpawner>();
    EXPECT_EQ(spawner.spawn(), nullptr);
    EXPECT_TRUE(e.log().contains("no vehicle template"));
}

TEST_F(Vehicle, TheCameraFollowsItsTargetInEitherView) {
    Object& car = e.createObject("car");
    car.transform().setPosition({0, 0, 100});
    auto& camera = e.createObject("camera").addComponent<vehicle::VehicleCamera>();
    camera.target = &car;
    frames(1);
    // An unturned car faces +z, so behind it means a z below 100.
    EXPECT_LT(camera.transform().position().z, 100); // behind it
    EXPECT_GT(camera.transform().position().y, 0);

    // The new view shows at the next frame. The offset is in the car's own space, hence
    // transformPoint.
    camera.viewIndex = vehicle::VehicleCamera::kFirstPersonView;
    frames(1);
    EXPECT_NEAR(glm::distance(camera.transform().position(),
                              car.transform().transformPoint(camera.firstPersonOffset)),
                0, 1e-4);
}

// The chase view trails the vehicle: a sudden move or turn is followed over a moment, not in
// one frame, and the view ends up behind and above it, looking at it, whichever way it heads.
// The first-person view stays in the driver's seat however the vehicle moves.
TEST_F(Vehicle, TheChaseViewTrailsBehindTheVehicleAndTheDriversSeatIsFixed) {
    Object& car = e.createObject("car");
    auto& camera = e.createObject("camera").addComponent<vehicle::VehicleCamera>();
    camera.target = &car;
    frames(1);

    car.transform().setPositionAndRotation({50, 0, 50}, engine::math::euler(0, 90, 0));
    frames(1);
    // A yaw of 90 degrees turns the car's forward from +z to +x, so 12 behind and 4.5 up is (38,
    // 4.5, 50).
    const engine::Vec3 behind = engine::Vec3(50, 0, 50) + engine::Vec3(-12, 4.5f, 0);
    EXPECT_GT(glm::distance(camera.transform().position(), behind), 10) << "no jump";
    // Three seconds at 64 steps each, for the trailing view to settle.
    frames(3 * 64);
    EXPECT_NEAR(glm::distance(camera.transform().position(), behind), 0, 0.05f);
    // The camera aims 1.5 above the car's origin. Both vectors have unit length, so a dot product
    // within 0.001 of 1 means they are less than 3 degrees apart.
    const engine::Vec3 toCar = glm::normalize(
        car.transform().position() + engine::Vec3(0, 1.5f, 0) - camera.transform().position());
    EXPECT_NEAR(glm::dot(camera.transform().forward(), toCar), 1, 1e-3);

    camera.viewIndex = vehicle::VehicleCamera::kFirstPersonView;
    for (float yaw : {90.0f, 135.0f, 200.0f}) {
        car.transform().setRotation(engine::math::euler(0, yaw, 0));
        // One frame per turn is enough here: unlike the chase view, the seat follows without lag
        // in both place and direction.
        frames(1);
        EXPECT_NEAR(glm::distance(camera.transform().position(),
                                  car.transform().transformPoint(camera.firstPersonOffset)),
                    0, 1e-4);
        EXPECT_NEAR(glm::dot(camera.transform().forward(), car.transform().forward()), 1, 1e-4);
    }
}

// An empty `stored` means the key is absent, which is not the same as a stored 0. In `view`, 1 is
// first person and 0 the chase view.
struct StartViewCase {
    std::optional<int> stored;
    int configured;
    int view;
};

void PrintTo(const StartViewCase& c, std::ostream* os) {
    *os << "stored " << (c.stored ? std::to_string(*c.stored) : "none") << ", configured view "
        << c.configured;
}

class CameraStartView : public Vehicle, public ::testing::WithParamInterface<StartViewCase> {};

TEST_P(CameraStartView, TheSteeringWheelLayoutStartsInFirstPerson) {
    if (GetParam().stored) Prefs::setInt(kLayoutKey, *GetParam().stored);
    Object& o = e.createObject("camera");
    o.setActive(false); // configured before it is created, as a scene does
    auto& camera = o.addComponent<vehicle::VehicleCamera>();
    camera.viewModeKey = kLayoutKey;
    camera.viewIndex = GetParam().configured;
    // No frame is stepped after this, so the start view must be chosen on activation, once the key
    // and the configured view are set.
    o.setActive(true);
    EXPECT_EQ(camera.viewIndex, GetParam().view);
}

// No stored layout counts as 2, the steering wheel, and gives view 1. Layouts 1 and 3 keep the
// configured view: 0 stays 0, and the last case shows that 1 is not reset.
INSTANTIATE_TEST_SUITE_P(Layouts, CameraStartView,
                         ::testing::Values(StartViewCase{std::nullopt, 0, 1},
                                           StartViewCase{2, 0, 1}, StartViewCase{1, 0, 0},
                                           StartViewCase{3, 0, 0}, StartViewCase{1, 1, 1}));

struct LayoutCase {
    std::optional<int> stored;
    bool dashboard; // shown after, from shown before
    bool wheel, buttons, tilt;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "stored " << (c.stored ? std::to_string(*c.stored) : "none");
}

class ControlLayouts : public Vehicle, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The key and the parts are set before any frame runs, because the controls apply the stored
    // layout when they start.
    vehicle::MobileControls& build() {
        Object& o = e.createObject("controls");
        auto& c = o.addComponent<vehicle::MobileControls>();
        c.viewModeKey = kLayoutKey;
        c.dashboard = &e.createObject("dashboard", &o);
        c.steeringWheel = &e.createObject("steeringWheel", &o);
        c.leftButton = &e.createObject("leftButton", &o);
        c.rightButton = &e.createObject("rightButton", &o);
        return c;
    }
    // Wheel and buttons are each checked as a flag and as shown objects, which must agree; tilt
    // has only its flag.
    void expectLayout(const vehicle::MobileControls& c, const LayoutCase& want) {
        EXPECT_EQ(c.dashboard->activeSelf(), want.dashboard);
        EXPECT_EQ(c.useSteeringWheel, want.wheel);
        EXPECT_EQ(c.steeringWheel->activeSelf(), want.wheel);
        EXPECT_EQ(c.useButtons, want.buttons);
        EXPECT_EQ(c.leftButton->activeSelf(), want.buttons);
        EXPECT_EQ(c.rightButton->activeSelf(), want.buttons);
        EXPECT_EQ(c.useTilt, want.tilt);
    }
};

TEST_P(ControlLayouts, FollowTheStoredLayoutWhenTheyStart) {
    if (GetParam().stored) Prefs::setInt(kLayoutKey, *GetParam().stored);
    auto& c = build();
    frames(1);
    expectLayout(c, GetParam());
}

TEST_P(ControlLayouts, FollowTheStoredLayoutWhenAsked) {
    // Layout 1 hides the dashboard at the start, so it is shown again by hand below. Layout 3 must
    // then leave it shown, while layout 1 must hide it once more.
    Prefs::setInt(kLayoutKey, 1);
    auto& c = build();
    frames(1);
    c.dashboard->setActive(true); // the layouts that leave it alone keep it so
    if (GetParam().stored)
        Prefs::setInt(kLayoutKey, *GetParam().stored);
    else
        e.prefs().deleteKey(kLayoutKey);
    c.applyStoredLayout();
    expectLayout(c, GetParam());
}

// The dashboard starts shown; the tilt layout leaves it so.
INSTANTIATE_TEST_SUITE_P(Layouts, ControlLayouts,
                         ::testing::Values(LayoutCase{std::nullopt, true, true, false, false},
                                           LayoutCase{1, false, false, true, false},
                                           LayoutCase{2, true, true, false, false},
                                           LayoutCase{3, true, false, false, true}));

// A plain TEST_F on a parameterised fixture: it has no parameter, so GetParam() must not be called
// here.
TEST_F(ControlLayouts, AnyOtherStoredValueChangesNothing) {
    Prefs::setInt(kLayoutKey, 1);
    auto& c = build();
    frames(1);
    // 0 and 4 lie just outside the known 1 to 3. After each, layout 1 must still stand: dashboard
    // and wheel hidden, buttons shown. A stored 0 thus differs from a missing key, which gives the
    // wheel.
    for (int other : {0, 4, 7, -2}) {
        Prefs::setInt(kLayoutKey, other);
        c.applyStoredLayout();
        expectLayout(c, {other, false, false, true, false});
    }
}

} // namespace

} // namespace vehicle_test
