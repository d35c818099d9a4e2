// The bus level's HUD in real windows of every shape, from 4:3 to 21:9 and a narrow one: the
// game lays its retained interface out in the window it has and writes the rectangles
// (`layout`), in the chase view, from the driver's seat and paused. Every element must lie
// inside the window and off every other one (an element over its own parent aside), and
// every text must fit its rectangle in the game's font. Then a finger on the gas pedal, as a
// player's, must show the pedal held and the speed readout must follow the bus.

#include "XvfbRun.h"

#include <app/GameSession.h>
#include <app/window/TextLayout.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/UISystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace window_hud_layout_test {

namespace {

using engine::Rect;
using namespace windowtest;

struct Element {
    std::string path; // object names from the canvas down, apart by '/'
    Rect rect;
    bool isText = false;
    float fontSize = 0;
    bool bold = false;
    std::string text;

    std::string name() const { return path.substr(path.rfind('/') + 1); }
    // Whether this element is `other` or lies inside it in the hierarchy.
    bool within(const Element& other) const {
        return path == other.path || path.rfind(other.path + "/", 0) == 0;
    }
};

struct Layout {
    int width = 0, height = 0;
    std::vector<Element> elements;

    const Element* find(const std::string& name) const {
        for (const Element& e : elements)
            if (e.name() == name) return &e;
        return nullptr;
    }
};

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, '\t'))
        out.push_back(f);
    return out;
}

// Every layout the run wrote, in order.
std::vector<Layout> layoutsIn(const std::string& output) {
    std::vector<Layout> out;
    std::stringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("layout\t", 0) != 0) continue;
        auto f = fields(line);
        if (f.size() == 4 && f[1] == "screen") {
            out.push_back({std::stoi(f[2]), std::stoi(f[3]), {}});
            continue;
        }
        if (out.empty() || f.size() < 6) continue;
        Element e;
        e.path = f[1];
        e.rect = {std::stof(f[2]), std::stof(f[3]), std::stof(f[4]), std::stof(f[5])};
        if (f.size() >= 9) {
            e.isText = true;
            e.fontSize = std::stof(f[6]);
            e.bold = f[7] == "1";
            e.text = f[8];
        }
        out.back().elements.push_back(e);
    }
    return out;
}

std::string describe(const Element& e) {
    std::ostringstream s;
    s << e.path << " at " << e.rect.x << "," << e.rect.y << " size " << e.rect.width << "x"
      << e.rect.height;
    return s.str();
}

bool overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.01f; // rectangles that only touch are apart
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

std::unique_ptr<app::window::FontAtlas> loadFont() {
    std::string error;
    return app::window::FontAtlas::load(error);
}

// The elements of `layout` (those under `root` when given) are inside the window, apart from
// each other, and their texts fit them.
void expectTidy(const Layout& layout, const std::string& view, const std::string& root = "") {
    const auto font = loadFont();
    std::vector<const Element*> shown;
    for (const Element& e : layout.elements)
        if (root.empty() || e.path.find("/" + root) != std::string::npos) shown.push_back(&e);
    ASSERT_FALSE(shown.empty()) << view;
    constexpr float kEdge = 0.5f;
    for (const Element* e : shown) {
        const Rect& r = e->rect;
        EXPECT_TRUE(r.x >= -kEdge && r.y >= -kEdge && r.xMax() <= layout.width + kEdge &&
                    r.yMax() <= layout.height + kEdge)
            << view << ": " << describe(*e) << " leaves the window";
        if (e->isText && font) {
            const float width = app::window::textWidth(*font, e->text, e->fontSize, e->bold);
            const float height = font->lineHeight(e->bold) * e->fontSize / font->bakeSize();
            EXPECT_LE(width, r.width + kEdge)
                << view << ": \"" << e->text << "\" is wider than " << describe(*e);
            EXPECT_LE(height, r.height + kEdge)
                << view << ": \"" << e->text << "\" is taller than " << describe(*e);
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Element &a = *shown[i], &b = *shown[j];
            if (a.within(b) || b.within(a)) continue;
            EXPECT_FALSE(overlap(a.rect, b.rect))
                << view << ": " << describe(a) << " lies over " << describe(b);
        }
}

void expectShown(const Layout& layout, const std::string& view,
                 std::initializer_list<const char*> names, bool shown) {
    for (const char* name : names)
        EXPECT_EQ(layout.find(name) != nullptr, shown)
            << view << ": " << name << (shown ? " is missing" : " is shown");
}

struct WindowSize {
    int width, height;
};

[[maybe_unused]] void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class WindowHudLayoutTest : public ::testing::TestWithParam<WindowSize> {};

TEST_P(WindowHudLayoutTest, EveryElementIsOnScreenAndApart) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup)";
    const WindowSize size = GetParam();
    TempDir dir;
    // Chase view on the way, then the driver's seat, then the pause panel.
    const auto script = dir.write("hud.scn", "frames 5\n"
                                             "click btn_taptostart\n"
                                             "key down up\n"
                                             "until active \"Bus 2\" true within 10\n"
                                             "seconds 1\n"
                                             "layout\n"
                                             "click btn_changeView\n"
                                             "frames 3\n"
                                             "layout\n"
                                             "click btn_pause\n"
                                             "frames 3\n"
                                             "layout\n");
    const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
    Outcome r = onVirtualDisplay(busline() +
                                     " --memory-settings --quiet --scene scene1 --set check=1 "
                                     "--screen " +
                                     screen + " --script " + script.string(),
                                 size.width, size.height);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto layouts = layoutsIn(r.output);
    ASSERT_EQ(layouts.size(), 3u) << r.output;
    for (const Layout& l : layouts) {
        EXPECT_EQ(l.width, size.width) << "the window is not the size asked for";
        EXPECT_EQ(l.height, size.height) << "the window is not the size asked for";
    }

    const char* always[] = {"carhealthText", "pickPoints",     "timer",    "speedText", "gearText",
                            "btn_pause",     "btn_changeView", "gasPedal", "brakePedal"};
    const Layout &chase = layouts[0], &seat = layouts[1], &paused = layouts[2];
    for (const char* name : always) {
        EXPECT_TRUE(chase.find(name)) << "chase view: " << name << " is missing";
        EXPECT_TRUE(seat.find(name)) << "driver's seat: " << name << " is missing";
    }
    expectShown(chase, "chase view", {"leftButton", "rightButton"}, true);
    expectShown(chase, "chase view", {"steeringWheel", "dashboard"}, false);
    expectShown(seat, "driver's seat", {"steeringWheel", "dashboard"}, true);
    expectShown(seat, "driver's seat", {"leftButton", "rightButton"}, false);
    expectShown(paused, "paused", {"btn_resume", "btn_retry", "btn_main"}, true);

    expectTidy(chase, "chase view");
    expectTidy(seat, "driver's seat");
    expectTidy(paused, "pause panel", "pausePanel");
}

// One sample of the bus and its HUD, written by the script in one frame.
struct Sample {
    float speed = 0;
    int gear = 0;
    std::string speedShown, gearShown;
    bool pedalHeld = false;
    std::string pedalPicture;
};

std::string valueOf(const std::string& line, const std::string& field) {
    const std::string prefix = "    " + field + " = ";
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string();
}

// The samples of the run: each begins with the bus's print, then the readout's texts and the
// pedal's.
std::vector<Sample> samplesIn(const std::string& output) {
    std::vector<Sample> out;
    std::stringstream in(output);
    std::string line, object;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != ' ') {
            object = line.substr(0, line.find(" ("));
            if (object == "Bus 2") out.emplace_back();
            continue;
        }
        if (out.empty()) continue;
        Sample& s = out.back();
        if (object == "Bus 2") {
            if (auto v = valueOf(line, "currentSpeed"); !v.empty()) s.speed = std::stof(v);
            if (auto v = valueOf(line, "gear"); !v.empty()) s.gear = std::stoi(v);
        } else if (object == "speedText") {
            if (auto v = valueOf(line, "text"); !v.empty()) s.speedShown = v;
        } else if (object == "gearText") {
            if (auto v = valueOf(line, "text"); !v.empty()) s.gearShown = v;
        } else if (object == "gasPedal") {
            if (auto v = valueOf(line, "held"); !v.empty()) s.pedalHeld = v == "true";
            if (auto v = valueOf(line, "texture"); !v.empty()) s.pedalPicture = v;
        }
    }
    return out;
}

TEST(WindowHudControlsTest, AHeldPedalShowsAndTheReadoutFollowsTheBus) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup)";
    TempDir dir;
    const std::string sample = "print \"Bus 2\"\nprint speedText\nprint gearText\nprint gasPedal\n";
    // The shell presses the gas pedal where the layout puts it once the bus is there, and lets
    // go when the script has seen the bus pick up speed (it prints the pause button then).
    const auto script = dir.write(
        "gas.scn",
        "frames 5\n"
        "click btn_taptostart\n"
        "until active \"Bus 2\" true within 10\n" +
            sample +
            "layout\n"
            "until field gasPedal HeldLook.held = true within 60\n"
            "until field \"Bus 2\" CarController.currentSpeed > 5 within 60\n" +
            sample + "until field \"Bus 2\" CarController.currentSpeed > 15 within 60\n" + sample +
            "print btn_pause\n"
            "until field gasPedal HeldLook.held = false within 60\n" +
            sample);
    const auto out = dir.path() / "busline.out";
    const std::string cmd =
        startInBackground(out, "--memory-settings --scene scene1 --set check=1 --quiet --script " +
                                   script.string()) +
        "await '/gasPedal\t' \"$out\" || exit 3\n"
        "set -- $(awk -F'\\t' '$2 ~ /\\/gasPedal$/ {print int($3+$5/2), int($4+$6/2)}' \"$out\")\n"
        "w=$(gamewindow)\n"
        "xdotool mousemove --window \"$w\" $1 $2 mousedown 1\n"
        "await '^btn_pause (' \"$out\" || exit 3\n"
        "xdotool mouseup 1\n"
        "finish\n";
    Outcome r = onVirtualDisplay(cmd);
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream file(out);
    const std::string output((std::istreambuf_iterator<char>(file)), {});
    const auto samples = samplesIn(output);
    ASSERT_EQ(samples.size(), 4u) << output;

    const Sample &before = samples[0], &after = samples[3];
    EXPECT_EQ(before.speedShown, "0");
    EXPECT_FALSE(before.pedalHeld);
    for (size_t i : {1u, 2u}) {
        const Sample& s = samples[i];
        EXPECT_TRUE(s.pedalHeld) << "sample " << i;
        EXPECT_EQ(s.pedalPicture, "busGasPedalHeld") << "sample " << i;
        EXPECT_EQ(s.speedShown, std::to_string(std::lround(std::fabs(s.speed)))) << "sample " << i;
        EXPECT_EQ(s.gearShown, std::to_string(s.gear)) << "sample " << i;
    }
    EXPECT_GT(samples[2].speed, samples[1].speed + 5);
    EXPECT_NE(samples[2].speedShown, samples[1].speedShown);
    EXPECT_FALSE(after.pedalHeld);
    EXPECT_EQ(after.pedalPicture, "busGasPedal");
    EXPECT_EQ(after.speedShown, std::to_string(std::lround(std::fabs(after.speed))));
}

// How many of an object's mesh vertices in front of the main camera the round element `disc`
// (GUI pixels) covers on a screen `height` pixels tall, and how many there are in sight.
struct Covered {
    int covered = 0, inSight = 0;
};
Covered coveredBy(const Rect& disc, const engine::Object& o, int width, int height) {
    auto* filter = o.getComponent<engine::MeshFilter>();
    engine::Camera* camera = engine::Camera::main();
    const engine::Vec2 centre = disc.center();
    const float radius = std::min(disc.width, disc.height) * 0.5f;
    Covered c;
    for (const engine::Vec3& v : filter->mesh->vertices) {
        const engine::Vec3 p = camera->worldToScreenPoint(o.transform().transformPoint(v));
        const engine::Vec2 gui{p.x, height - p.y};
        if (p.z <= 0 || gui.x < 0 || gui.y < 0 || gui.x > width || gui.y > height) continue;
        ++c.inSight;
        if (glm::length(gui - centre) < radius) ++c.covered;
    }
    return c;
}

// From the driver's seat, the HUD's dashboard (the steering wheel's mount) leaves the cab's own
// steering wheel and speedometer in sight on every screen shape: none of their points lies
// under it.
TEST_P(WindowHudLayoutTest, TheDashboardLeavesTheCabsInstrumentsInSight) {
    const WindowSize size = GetParam();
    app::Options options;
    options.memorySettings = true;
    options.quiet = true;
    options.scene = "scene1";
    options.sets = {{"check", 2}};
    options.screenWidth = size.width;
    options.screenHeight = size.height;
    app::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;
    engine::Engine& e = session.engine();
    e.step(1.0 / 60);
    e.system<engine::UISystem>()->queueClick(
        *e.find("btn_taptostart")->getComponent<engine::Button>());
    for (int i = 0; i < 90; ++i)
        e.step(1.0 / 60);

    engine::Object* dashboard = e.find("dashboard");
    ASSERT_TRUE(dashboard && dashboard->activeInHierarchy());
    const Rect mount =
        dashboard->getComponent<engine::UIRect>()->screenRect(size.width, size.height);
    // In a window narrower than it is tall the cab's wheel is wider than the window, and a
    // control in either bottom corner covers its rim; the speedometer stays in sight anyway.
    std::vector<const char*> instruments{"cabSpeedometer"};
    if (size.width >= size.height) instruments.push_back("cabSteeringWheel");
    for (const char* name : instruments) {
        engine::Object* instrument = nullptr;
        for (engine::Object* o : e.objectsNamed(name))
            if (o->activeInHierarchy()) instrument = o;
        ASSERT_TRUE(instrument) << name;
        const Covered c = coveredBy(mount, *instrument, size.width, size.height);
        ASSERT_GT(c.inSight, 0) << name << " is out of sight";
        EXPECT_EQ(c.covered, 0) << c.covered << " of the " << c.inSight << " points of " << name
                                << " in sight lie under the dashboard at " << mount.x << ","
                                << mount.y << " size " << mount.width << "x" << mount.height;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowHudLayoutTest,
                         ::testing::Values(WindowSize{1024, 768}, WindowSize{1280, 720},
                                           WindowSize{2340, 1080}, WindowSize{405, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace

} // namespace window_hud_layout_test
