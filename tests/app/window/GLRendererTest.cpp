// The OpenGL back end drawing small scenes, read back pixel by pixel: which faces show, the
// queues, textures the right way up, lighting, cameras in their viewports, the flat layer,
// and uploads made once. Runs on SDL's offscreen driver, so it needs no display.

#include <app/window/GLRenderer.h>
#include <app/window/ImmediateGUIPainter.h>
#include <app/window/Screenshot.h>
#include <app/window/Window.h>
#include <engine/core/Core.h>
#include <engine/gui/GUI.h>
#include <engine/gui/ScreenTexture.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSystem.h>

#include <SDL.h>
#include <gtest/gtest.h>

namespace g_l_renderer_test {

namespace {

using namespace engine;
using app::window::GLRenderer;
using app::window::Window;

constexpr int kWidth = 160, kHeight = 90;

// A square of side 2 at distance 5 in front of a camera at the origin, facing it. Its texture
// coordinates run from (0,0) at the bottom left to (1,1) at the top right.
MeshPtr square(bool facingCamera = true) {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->triangles = facingCamera ? std::vector<std::uint32_t>{0, 3, 2, 0, 2, 1}
                                : std::vector<std::uint32_t>{0, 2, 3, 0, 1, 2};
    return m;
}

struct Rgb {
    int r, g, b;
};

class GLRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        std::string error, warning;
        window = Window::open({"test", kWidth, kHeight, false}, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        renderer = GLRenderer::create(window->shaderHeader(), error, warning);
        ASSERT_TRUE(renderer) << error;
        engine = std::make_unique<Engine>();
        engine->input().setScreenSize(kWidth, kHeight);
        scene = &engine->createScene();
        render = &engine->addSystem(std::make_unique<RenderSystem>(*renderer));
        Object& cam = scene->createObject("camera");
        camera = &cam.addComponent<Camera>();
        camera->backgroundColor = Vec4(0, 0, 0, 1);
    }
    void TearDown() override {
        engine.reset();
        renderer.reset();
        window.reset();
        SDL_Quit();
    }

    Object& shape(MeshPtr mesh, MaterialPtr material, Vec3 at = Vec3(0, 0, 5)) {
        Object& o = scene->createObject("shape");
        o.transform().setPosition(at);
        o.addComponent<MeshFilter>().mesh = std::move(mesh);
        o.addComponent<MeshRenderer>().setMaterial(std::move(material));
        return o;
    }
    // One frame, then the pixel at (x, y) from the top left.
    Rgb pixel(int x, int y) {
        engine->step(1.0 / 60);
        return at(x, y);
    }
    Rgb at(int x, int y) {
        const auto p = app::window::readBackBuffer(kWidth, kHeight);
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {p[i], p[i + 1], p[i + 2]};
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

MaterialPtr unlit(Vec4 colour) {
    return std::make_shared<Material>("Unlit", colour);
}

TEST_F(GLRendererTest, FacesShowFromTheFrontOrFromBothSidesWhenDoubleSided) {
    struct Case {
        const char* what;
        bool facing, doubleSided;
        bool shows;
    } cases[] = {
        {"front", true, false, true},
        {"back, single-sided", false, false, false},
        {"back, double-sided", false, true, true},
    };
    for (const auto& c : cases) {
        auto m = unlit(Vec4(1, 0, 0, 1));
        m->doubleSided = c.doubleSided;
        Object& o = shape(square(c.facing), m);
        const Rgb p = pixel(kWidth / 2, kHeight / 2);
        EXPECT_EQ(p.r > 200, c.shows) << c.what;
        engine->destroyImmediate(o);
    }
}

TEST_F(GLRendererTest, DisabledRenderersAreNotDrawn) {
    Object& o = shape(square(), unlit(Vec4(1, 0, 0, 1)));
    o.getComponent<MeshRenderer>()->setEnabled(false);
    EXPECT_LT(pixel(kWidth / 2, kHeight / 2).r, 10);
}

TEST_F(GLRendererTest, TransparentMaterialsBlendOverWhatIsBehindThem) {
    // Listed first and nearer: still drawn after the opaque square behind it.
    shape(square(), std::make_shared<Material>("UnlitAlpha", Vec4(0, 0, 1, 0.5f)), {0, 0, 4});
    shape(square(), unlit(Vec4(1, 0, 0, 1)), {0, 0, 6});
    const Rgb p = pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 128, 3);
}

// Where the window has no multisampled buffers (always on a software rasteriser, where
// multisampling doubled the level's frame) the renderer's edge pass smooths the stair-steps
// of a slanted edge and leaves flat colour exactly as it was.
TEST_F(GLRendererTest, TheEdgePassSmoothsSlantedEdgesAndLeavesFlatColourAlone) {
    if (window->isSoftware()) {
        EXPECT_EQ(window->samples(), 0);
    }
    if (window->samples() > 0) GTEST_SKIP() << "this window is multisampled";
    Object& o = shape(square(), unlit(Vec4(1)));
    o.transform().setEulerAngles({0, 0, 20});
    engine->step(1.0 / 60);
    const auto hard = app::window::readBackBuffer(kWidth, kHeight);
    renderer->setSmoothEdges(true);
    engine->step(1.0 / 60);
    const auto smooth = app::window::readBackBuffer(kWidth, kHeight);
    auto grey = [](const std::vector<std::uint8_t>& p, size_t i) {
        return p[i] > 40 && p[i] < 215;
    };
    int hardGreys = 0, smoothGreys = 0, flat = 0;
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
            hardGreys += grey(hard, i) ? 1 : 0;
            smoothGreys += grey(smooth, i) ? 1 : 0;
            bool even = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    even = even && hard[i + static_cast<size_t>((dy * kWidth + dx) * 4)] == hard[i];
            if (!even) continue;
            ++flat;
            ASSERT_EQ(smooth[i], hard[i]) << "flat colour changed at " << x << ", " << y;
        }
    EXPECT_GT(flat, kWidth * kHeight / 2);
    // The square's outline is some 150 pixels long; most of its steps are softened.
    EXPECT_GT(smoothGreys, hardGreys + 60) << hardGreys << " soft pixels before";
}

TEST_F(GLRendererTest, TexturesShowTheRightWayUp) {
    // Row 0 is the top of a picture: red and green above, blue and white below.
    auto t = std::make_shared<Texture>(2, 2);
    t->setPixel(0, 0, Vec4(1, 0, 0, 1));
    t->setPixel(1, 0, Vec4(0, 1, 0, 1));
    t->setPixel(0, 1, Vec4(0, 0, 1, 1));
    t->setPixel(1, 1, Vec4(1, 1, 1, 1));
    t->smooth = false;
    auto m = unlit(Vec4(1));
    m->mainTexture = t;
    shape(square(), m);
    engine->step(1.0 / 60);
    const int cx = kWidth / 2, cy = kHeight / 2, d = 8;
    const Rgb tl = at(cx - d, cy - d), tr = at(cx + d, cy - d), bl = at(cx - d, cy + d),
              br = at(cx + d, cy + d);
    EXPECT_TRUE(tl.r > 200 && tl.g < 50 && tl.b < 50);
    EXPECT_TRUE(tr.g > 200 && tr.r < 50);
    EXPECT_TRUE(bl.b > 200 && bl.r < 50);
    EXPECT_TRUE(br.r > 200 && br.g > 200 && br.b > 200);
}

TEST_F(GLRendererTest, LitFacesAreBrightTowardsTheSunAndDimAway) {
    shape(square(), std::make_shared<Material>("Lit", Vec4(1)));
    Object& sun = scene->createObject("sun");
    auto& light = sun.addComponent<Light>();
    light.color = Vec4(1);
    sun.transform().setEulerAngles({0, 0, 0}); // shining along +z: onto the square's front
    const int towards = pixel(kWidth / 2, kHeight / 2).g;
    sun.transform().setEulerAngles({0, 180, 0}); // onto its back
    const int away = pixel(kWidth / 2, kHeight / 2).g;
    EXPECT_GT(towards, 240);
    EXPECT_LT(away, 140);
    EXPECT_GT(away, 60); // the ambient term
}

TEST_F(GLRendererTest, WhatStandsInTheSunShadowsTheGroundButNotItself) {
    // A panel a metre over the ground, seen from above; the sun high, shining towards the
    // camera, so the panel's shadow falls on the ground in front of it.
    camera->transform().setPosition({0, 4, 0});
    camera->transform().setEulerAngles({25, 0, 0});
    auto white = std::make_shared<Material>("Lit", Vec4(1));
    Object& ground = shape(square(), white, {0, -1.5f, 8});
    ground.transform().setEulerAngles({90, 0, 0});
    ground.transform().setLocalScale(Vec3(10));
    Object& panel = shape(square(), white, {0, -0.5f, 8});
    panel.transform().setEulerAngles({90, 0, 0});
    Object& sun = scene->createObject("sun");
    sun.addComponent<Light>().color = Vec4(1);
    sun.transform().setRotation(math::lookRotation(glm::normalize(Vec3(0, -1, -0.5f)), math::kUp));
    engine->step(1.0 / 60);
    auto seen = [&](Vec3 world) {
        const Vec3 p = camera->worldToScreenPoint(world);
        return at(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)).g;
    };
    const int shadow = seen({0, -1.5f, 7});
    const int open = seen({3.5f, -1.5f, 7});
    const int top = seen({0, -0.5f, 8});
    EXPECT_GT(open, 200);
    EXPECT_GT(top, open - 10) << "the panel's top is in its own shadow";
    EXPECT_LT(shadow, open - 60) << "the panel casts no shadow";
}

// Phones and browsers have OpenGL ES 3.0 only: the same shaders build there, and the sun's
// shadow map and the edge pass work there too.
TEST(GLRendererES, TheShadersBuildAndShadeOnOpenGLES) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    std::string error, warning;
    Window::Settings settings{"test", kWidth, kHeight, false};
    settings.preferGLES = true;
    auto window = Window::open(settings, error);
    if (!window || !window->isGLES()) {
        window.reset();
        SDL_Quit();
        GTEST_SKIP() << "no OpenGL ES context here";
    }
    auto renderer = GLRenderer::create(window->shaderHeader(), error, warning);
    EXPECT_TRUE(renderer) << error;
    if (renderer) renderer->setSmoothEdges(true);
    {
        Engine engine;
        engine.input().setScreenSize(kWidth, kHeight);
        Scene& scene = engine.createScene();
        if (renderer) engine.addSystem(std::make_unique<RenderSystem>(*renderer));
        scene.createObject("camera").addComponent<Camera>();
        Object& o = scene.createObject("shape");
        o.transform().setPosition({0, 0, 5});
        o.addComponent<MeshFilter>().mesh = square();
        o.addComponent<MeshRenderer>().setMaterial(std::make_shared<Material>("Lit", Vec4(1)));
        scene.createObject("sun").addComponent<Light>().color = Vec4(1);
        engine.step(1.0 / 60);
        if (renderer) {
            const auto p = app::window::readBackBuffer(kWidth, kHeight);
            const size_t i = (static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
            EXPECT_GT(p[i + 1], 240) << "the lit square, facing the sun";
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }
    renderer.reset();
    window.reset();
    SDL_Quit();
}

TEST_F(GLRendererTest, CamerasDrawInTheirViewportsInDepthOrder) {
    camera->backgroundColor = Vec4(0, 0, 1, 1);
    Object& second = scene->createObject("second");
    auto& c = second.addComponent<Camera>();
    c.depth = 1;
    c.viewport = {0.5f, 0, 0.5f, 1};
    c.backgroundColor = Vec4(0, 1, 0, 1);
    engine->step(1.0 / 60);
    EXPECT_GT(at(10, kHeight / 2).b, 200);
    EXPECT_GT(at(kWidth - 10, kHeight / 2).g, 200);
}

TEST_F(GLRendererTest, TheFlatLayerPaintsRoundedBoxesAndText) {
    render->addPainter([](PaintList& p, int, int) {
        p.box({10, 10, 60, 40}, Vec4(1, 0, 0, 1), 15);
        p.text({80, 10, 70, 60}, "W", 48, Vec4(0, 1, 0, 1));
    });
    engine->step(1.0 / 60);
    EXPECT_GT(at(40, 30).r, 240); // inside the box
    EXPECT_LT(at(11, 11).r, 30);  // its rounded corner
    int inked = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 80; x < 150; ++x)
            if (at(x, y).g > 128) ++inked;
    EXPECT_GT(inked, 100);
}

// Draws what the car's controls draw: a picture turned about a pivot, and a label.
struct TurnedPicture : Behaviour {
    TexturePtr picture = std::make_shared<Texture>(4, 4, Vec4(1, 0, 0, 1));
    GUIStylePtr style = [] {
        auto s = std::make_shared<GUIStyle>();
        s->fontSize = 40;
        s->normal.textColor = Vec4(0, 1, 0, 1);
        return s;
    }();
    void onGUI() override {
        GUIUtility::rotateAroundPivot(90, {40, 45});
        GUI::drawTexture({20, 35, 40, 20}, picture);
        GUI::setMatrix(Mat4(1));
        GUI::label({90, 10, 60, 60}, "W", style);
    }
};

TEST_F(GLRendererTest, TheImmediateGUIPaintsTurnedPicturesTextAndScreenTextures) {
    render->addPainter(app::window::paintImmediateGUI);
    scene->createObject("controls").addComponent<TurnedPicture>();
    auto& pedal = scene->createObject("pedal").addComponent<ScreenTexture>();
    pedal.texture = std::make_shared<Texture>(2, 2, Vec4(0, 0, 1, 1));
    pedal.pixelInset = {0, 0, 20, 20}; // the bottom left corner of the screen
    engine->step(1.0 / 60);
    engine->step(1.0 / 60);
    // Turned a quarter round: 20 wide and 40 tall about (40, 45).
    EXPECT_GT(at(40, 28).r, 200);
    EXPECT_LT(at(25, 45).r, 50);
    int inked = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 90; x < 150; ++x)
            if (at(x, y).g > 128) ++inked;
    EXPECT_GT(inked, 50);
    EXPECT_GT(at(5, kHeight - 5).b, 200);
}

TEST_F(GLRendererTest, MeshesAndTexturesUploadOnceAndAgainWhenChanged) {
    auto mesh = square();
    auto tex = std::make_shared<Texture>(4, 4);
    auto m = unlit(Vec4(1));
    m->mainTexture = tex;
    shape(mesh, m);
    shape(mesh, m, {0, 0, 8});
    engine->step(1.0 / 60);
    engine->step(1.0 / 60);
    EXPECT_EQ(renderer->meshes().uploads(), 1u);
    const size_t textures = renderer->textures().uploads();
    mesh->changed();
    tex->changed();
    engine->step(1.0 / 60);
    EXPECT_EQ(renderer->meshes().uploads(), 2u);
    EXPECT_EQ(renderer->textures().uploads(), textures + 1);
}

} // namespace

} // namespace g_l_renderer_test
