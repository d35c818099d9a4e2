// The car stages' scenery pieces: cameras taking turns with their label, the backdrop quad that
// fills a camera's view, and the merger that draws a group of meshes as one.

#include "GameFixture.h"

#include <engine/gui/GuiSystem.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <game/car/Backdrop.h>
#include <game/car/CameraSwitch.h>
#include <game/car/ExampleClass.h>

#include <optional>

namespace gametest::car_scenery_test {
namespace {

using engine::Camera;
using engine::Vec3;

class SceneryTest : public GameTest {
protected:
    SceneryTest() {
        e.input().setScreenSize(1280, 720);
        e.createScene("scenery");
    }
    // The label's text this frame, if one was drawn, after checking where it sits.
    std::optional<std::string> label() {
        auto* gui = e.system<engine::GuiSystem>();
        for (const auto& c : gui->commands()) {
            // Takes the first text area drawn and checks its place, so a test that reads the label
            // also checks its rectangle.
            if (c.kind != engine::GuiCommandKind::TextArea) continue;
            EXPECT_EQ(c.rect.x, 10);
            EXPECT_EQ(c.rect.y, 10);
            EXPECT_EQ(c.rect.width, 100);
            EXPECT_EQ(c.rect.height, 40);
            EXPECT_EQ(c.matrix, engine::Mat4(1)) << "screen pixels, unscaled";
            return std::string(gui->text(c));
        }
        return std::nullopt;
    }
};

class Cameras : public SceneryTest {
protected:
    // The switch gets its list and interval after being added but before the first frame. The
    // fixture keeps the same cameras in the same order, so showing() can number them from 1 as the
    // label does. An interval of 0 stands for the default of five seconds.
    game::CameraSwitch& cycle(int count, float interval = 0) {
        auto& sw = e.createObject("CameraSwitch").addComponent<game::CameraSwitch>();
        for (int i = 0; i < count; ++i) {
            auto& c = e.createObject("Cam" + std::to_string(i + 1)).addComponent<Camera>();
            cams.push_back(&c);
            sw.Cam.push_back(&c);
        }
        sw.TimeSwitch = interval;
        return sw;
    }
    // The cameras rendering now, by number in the list.
    std::vector<int> showing() const {
        std::vector<int> out;
        for (size_t i = 0; i < cams.size(); ++i)
            if (cams[i]->enabled()) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    std::vector<Camera*> cams;
};

TEST_F(Cameras, ThreeCamerasTakeFiveSecondTurnsAndTheLabelFollows) {
    cycle(3);
    for (Camera* c : cams)
        c->setEnabled(true); // as the scene left them
    // Each camera's five seconds are 320 frames, counted from the frame it took over (for the
    // first, the first frame).
    frames(1);
    int elapsed = 1;
    // The list wraps: after camera 3 comes 1 again. At the top of each round the new camera is
    // already showing with its label, in the very frame of the change.
    for (int expected : {1, 2, 3, 1}) {
        EXPECT_EQ(showing(), std::vector<int>{expected});
        EXPECT_EQ(label(), "Camera: " + std::to_string(expected));
        // Camera 1 has used its first frame, so 318 more take it to 319 and the next one, the
        // 320th, changes over. Later cameras start from 0, so they get 319 and then the changing
        // frame.
        frames(5 * kFramesPerSecond - 1 - elapsed);
        EXPECT_EQ(showing(), std::vector<int>{expected}) << "for the whole five seconds";
        frames(1);
        elapsed = 0;
    }
}

TEST_F(Cameras, OneCameraKeepsRenderingAndStaysNumberOne) {
    cycle(1, 0.5f);
    frames(3 * kFramesPerSecond);
    EXPECT_EQ(showing(), std::vector<int>{1});
    EXPECT_EQ(label(), "Camera: 1");
}

TEST_F(Cameras, AnEmptyListTouchesNothingAndDrawsNoLabel) {
    auto& sw = cycle(0);
    // Not in the list, so it must stay on; the ten seconds give the switch two full turns in which
    // to disturb it.
    auto& loose = e.createObject("loose").addComponent<Camera>();
    frames(10 * kFramesPerSecond);
    EXPECT_TRUE(loose.enabled());
    EXPECT_EQ(label(), std::nullopt);
    EXPECT_EQ(sw.TimeSwitch, 5) << "an interval left at 0 is five seconds";
}

TEST_F(Cameras, ANegativeIntervalChangesCameraEveryFrame) {
    cycle(3, -1);
    frames(1);
    // Unlike 0, -1 is not replaced by five seconds. The waiting time is already over in the first
    // frame, so camera 1 is passed before it can be seen.
    EXPECT_EQ(showing(), std::vector<int>{2});
    frames(1);
    EXPECT_EQ(showing(), std::vector<int>{3});
    frames(1);
    EXPECT_EQ(showing(), std::vector<int>{1});
}

TEST_F(Cameras, AFrozenGameKeepsTheCamera) {
    cycle(2);
    frames(1);
    engine::Time::setTimeScale(0);
    frames(10 * kFramesPerSecond);
    EXPECT_EQ(showing(), std::vector<int>{1});
}

class BackdropTest : public SceneryTest {
protected:
    BackdropTest() {
        engine::Object& o = e.createObject("Main Camera");
        o.transform().setPosition({3, 2, -10});
        // Moved and turned away from the origin, so a quad that ignored the camera's place or
        // direction would miss the corners.
        o.transform().setEulerAngles({10, 30, 0});
        cam = &o.addComponent<Camera>();
        backdrop = &o.addComponent<game::Backdrop>();
        backdrop->image = picture("sky");
    }
    static engine::TexturePtr picture(const char* name) {
        auto t = std::make_shared<engine::Texture>();
        t->name = name;
        return t;
    }
    engine::Material& material() {
        return *backdrop->Quad()->getComponent<engine::MeshRenderer>()->material();
    }
    // The quad's corners in the world, against what the camera sees at the distance there.
    void expectFillsTheView(float distance) {
        // Vertices are local to the quad, so each is taken into the world before it is compared.
        // They must come in the order of the corners array. The allowed error grows with the
        // distance: 0.5 at 500, 0.2 at 200.
        const auto& m = *backdrop->QuadMesh();
        ASSERT_EQ(m.vertices.size(), 4u);
        const float w = 1280, h = 720;
        const engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        for (int i = 0; i < 4; ++i) {
            const Vec3 world = backdrop->Quad()->transform().transformPoint(m.vertices[i]);
            const Vec3 seen = cam->screenToWorldPoint({corners[i], distance});
            EXPECT_NEAR(glm::distance(world, seen), 0, 1e-3f * distance) << "corner " << i;
        }
    }
    Camera* cam = nullptr;
    game::Backdrop* backdrop = nullptr;
};

TEST_F(BackdropTest, FillsTheCamerasViewAtItsDistanceWithThePicture) {
    frames(1);
    ASSERT_NE(backdrop->Quad(), nullptr);
    EXPECT_EQ(backdrop->Quad()->name(), "Backdrop");
    EXPECT_EQ(backdrop->Quad()->transform().parent(), &cam->transform());
    expectFillsTheView(500);
    const auto& m = *backdrop->QuadMesh();
    // Each picture corner sits on the screen corner of the same index, and the two triangles share
    // the diagonal from vertex 0 to vertex 3.
    EXPECT_EQ(m.uv, (std::vector<engine::Vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(m.triangles, (std::vector<std::uint32_t>{1, 0, 3, 3, 0, 2}));
    EXPECT_EQ(m.normals.size(), 4u);
    // The camera stands more than 10 units from the origin, far beyond the 0.01 allowed, so a quad
    // placed relative to it would fail. The vertices make up for the shift, since the corners
    // checked above still match.
    EXPECT_NEAR(glm::distance(backdrop->Quad()->transform().position(),
                              cam->transform().forward() * 500.0f),
                0, 1e-2f)
        << "the direction scaled, not added to the camera's place";
    engine::Material& mat = material();
    EXPECT_EQ(mat.shader, "UnlitAlpha");
    EXPECT_EQ(mat.renderQueue, engine::Material::kTransparentQueue);
    EXPECT_TRUE(mat.blend);
    EXPECT_FALSE(mat.depthWrite);
    EXPECT_EQ(mat.getColor("_Color"), engine::Vec4(1));
    EXPECT_EQ(mat.getTexture("_MainTex"), backdrop->image);
}

TEST_F(BackdropTest, OutsideTheClippingRangeItSaysSoEveryFrameAndKeepsItsShape) {
    frames(1);
    const auto good = backdrop->QuadMesh()->vertices;
    backdrop->distance = 2000;
    frames(3);
    EXPECT_EQ(logCount("Backdrop's distance is further than the camera's far clip plane. Extend "
                       "the camera's far clip plane or reduce the billboard's distance."),
              3);
    EXPECT_EQ(backdrop->QuadMesh()->vertices, good);
    backdrop->distance = 0.1f;
    frames(2);
    EXPECT_EQ(logCount("Backdrop's distance is closer than the camera's near clip plane. Extend "
                       "the distance or reduce the camera's near clip plane."),
              2);
    EXPECT_EQ(backdrop->QuadMesh()->vertices, good);
    backdrop->distance = 200;
    frames(1);
    expectFillsTheView(200);
    frames(5);
    // The shorter text is found in both messages, so the 3 far and 2 near lines add up to 5; the
    // six frames back in range add none.
    EXPECT_EQ(logCount("Backdrop's distance"), 5) << "quiet once back in range";
}

TEST_F(BackdropTest, ANewPictureShowsWithoutARebuildAndAMovedCameraRebuilds) {
    frames(2);
    // The version goes up when the mesh is rebuilt. Changing only the picture must reach the
    // material without that, while turning the camera must rebuild, although the quad is the
    // camera's child.
    const auto version = backdrop->QuadMesh()->version;
    backdrop->image = picture("dusk");
    frames(1);
    EXPECT_EQ(material().getTexture("_MainTex")->name, "dusk");
    EXPECT_EQ(backdrop->QuadMesh()->version, version) << "nothing else changed";
    cam->transform().setEulerAngles({0, -40, 0});
    frames(1);
    EXPECT_GT(backdrop->QuadMesh()->version, version);
    expectFillsTheView(500);
}

TEST(BackdropWithoutCamera, RemovesItselfAfterSayingSo) {
    engine::Engine e;
    e.createScene("scenery");
    engine::Object& o = e.createObject("notACamera");
    o.addComponent<game::Backdrop>();
    e.step(1.0 / 64);
    // The second step would log the message again if the component were still there. The object
    // itself stays, and no Backdrop quad is left behind.
    e.step(1.0 / 64);
    EXPECT_EQ(e.log().count("Backdrop must be used on a camera!"), 1);
    EXPECT_EQ(o.getComponent<game::Backdrop>(), nullptr);
    EXPECT_EQ(e.find("Backdrop"), nullptr);
}

class Merger : public SceneryTest {
protected:
    static engine::MeshPtr triangle(float size) {
        auto m = std::make_shared<engine::Mesh>();
        m->vertices = {{0, 0, 0}, {size, 0, 0}, {0, size, 0}};
        m->triangles = {0, 1, 2};
        m->recalculateNormals();
        return m;
    }
    engine::Object& piece(const char* name, engine::Object* parent, Vec3 at, float size) {
        engine::Object& o = e.createObject(name, parent);
        o.transform().setLocalPosition(at);
        o.addComponent<engine::MeshFilter>().mesh = triangle(size);
        return o;
    }
};

TEST_F(Merger, MergesEveryPieceInWorldCoordinatesAndHidesThePieces) {
    engine::Object& group = piece("scenery", nullptr, {10, 0, 0}, 1);
    group.addComponent<engine::MeshRenderer>();
    engine::Object& a = piece("a", &group, {0, 0, 5}, 2);
    engine::Object& holder = e.createObject("holder", &group);
    holder.transform().setLocalPosition({0, 3, 0});
    // b lies two levels down, below an object without a mesh filter, so the search has to go
    // deeper than direct children.
    engine::Object& b = piece("b", &holder, {1, 0, 0}, 3);
    group.addComponent<game::ExampleClass>();
    frames(1);

    const auto& merged = *group.getComponent<engine::MeshFilter>()->mesh;
    ASSERT_EQ(merged.vertices.size(), 9u);
    EXPECT_EQ(merged.triangles, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // World coordinates: the group's own piece at x 10, a at (10, 0, 5), b at (11, 3, 0).
    EXPECT_EQ(merged.vertices[0], Vec3(10, 0, 0));
    // Vertex 4 is a's second: (2, 0, 0) moved by (10, 0, 5). Vertex 8 is b's third: (0, 3, 0)
    // moved by (11, 3, 0). Triangle indices shift by 3 for each piece before, so b's 0, 1, 2
    // become 6, 7, 8.
    EXPECT_EQ(merged.vertices[4], Vec3(12, 0, 5));
    EXPECT_EQ(merged.vertices[8], Vec3(11, 6, 0));
    EXPECT_TRUE(group.activeSelf()) << "active again";
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(holder.activeSelf()) << "no mesh filter: left alone";
}

TEST_F(Merger, WithoutAFilterOfItsOwnThePiecesStayAsTheyAre) {
    engine::Object& group = e.createObject("scenery");
    engine::Object& a = piece("a", &group, {0, 0, 5}, 2);
    // Holding the pointer lets the last check see that the piece keeps the very same mesh. With no
    // filter on the group to receive the result, nothing is merged and nothing hidden.
    const auto mesh = a.getComponent<engine::MeshFilter>()->mesh;
    group.addComponent<game::ExampleClass>();
    frames(1);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(a.getComponent<engine::MeshFilter>()->mesh, mesh);
}

} // namespace
} // namespace gametest::car_scenery_test
