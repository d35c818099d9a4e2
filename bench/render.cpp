// What the window's renderer costs per frame for a level scene at 1280 by 720: the scene's
// cameras, renderers, particles, the HUD's retained interface, the immediate-mode GUI and the
// ads, drawn through OpenGL and waited for (glFinish), without presenting.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench_render
//
// Without a display it falls back to SDL's offscreen driver (EGL). Under the software
// rasteriser the figures are only good for comparing one build with another.
//
//   LevelFrame     a whole engine frame of the running level, rendering included
//   Redraw         the renderer alone, drawing the same collected frame again
//   RedrawScene    the same without the flat layer (3D only)
//   Redraw/shadows:S/msaa:M
//                  the renderer alone with the sun's shadows and the window's antialiasing
//                  each on (1) or off (0); shadows:0/msaa:0 is the plain frame, the
//                  baseline the others are measured against in the same run. A second
//                  window without antialiasing serves the msaa:0 variants.
//
// Run the variants interleaved to compare them on a busy machine:
//
//   build/bench_render --benchmark_filter=Redraw/ --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include <app/GameSession.h>
#include <app/window/AdPainter.h>
#include <app/window/GLRenderer.h>
#include <app/window/ImmediateGUIPainter.h>
#include <app/window/RetainedUIPainter.h>
#include <app/window/Window.h>
#include <engine/render/RenderSystem.h>
#include <engine/ui/Button.h>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

using namespace app::window;

constexpr double kFrame = 1.0 / 60.0;

// One window, renderer and running level for all benchmarks of the run, and a second window
// without antialiasing, with a renderer of its own, for the variants without it.
struct Stage {
    std::unique_ptr<Window> window, plainWindow;
    std::unique_ptr<GLRenderer> renderer, plainRenderer;
    std::unique_ptr<app::GameSession> session;
    engine::RenderSystem* render = nullptr;
    std::string error;

    Stage() {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = Window::open({"Busline bench", 1280, 720, false}, error);
        if (!window) return;
        std::string warning;
        renderer = GLRenderer::create(window->shaderHeader(), error, warning);
        if (!renderer) return;
        Window::Settings plain{"Busline bench, no antialiasing", 1280, 720, false};
        plain.samples = 0;
        plainWindow = Window::open(plain, error);
        if (!plainWindow) return;
        plainRenderer = GLRenderer::create(plainWindow->shaderHeader(), error, warning);
        if (!plainRenderer) return;
        window->makeCurrent();

        app::Options options;
        options.memorySettings = true;
        options.quiet = true;
        options.scene = "scene1";
        session = std::make_unique<app::GameSession>(options);
        if (!session->start(error)) return;
        auto& e = session->engine();
        e.input().setScreenSize(1280, 720);
        render = &e.addSystem(std::make_unique<engine::RenderSystem>(*renderer));
        render->addPainter(paintRetainedUI);
        render->addPainter(paintImmediateGUI);
        render->addPainter(paintAds);
        // Start the level and drive off, so the bus and everything that moves is on screen.
        e.step(kFrame);
        if (engine::Object* start = e.find("btn_taptostart"))
            if (auto* b = start->getComponent<engine::Button>()) b->click();
        e.input().key(engine::Key::Up, true);
        // The first frames compile shaders and upload meshes; they are not what is measured.
        for (int i = 0; i < 60; ++i)
            e.step(kFrame);
        glFinish();
        plainWindow->makeCurrent();
        plainRenderer->draw(render->frame());
        glFinish();
        window->makeCurrent();
    }
    bool ready() const { return render != nullptr; }
};

Stage& stage() {
    static Stage s;
    return s;
}

void report(benchmark::State& state, const Stage& s, const GLRenderer& renderer,
            const Window& window) {
    state.counters["draw_calls"] = renderer.drawCalls();
    state.counters["items"] = static_cast<double>(s.render->frame().items.size());
    state.counters["msaa"] = window.samples();
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void LevelFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready()) {
        state.SkipWithError(("no renderer: " + s.error).c_str());
        return;
    }
    for (auto _ : state) {
        s.session->engine().step(kFrame);
        glFinish();
    }
    report(state, s, *s.renderer, *s.window);
}

void Redraw(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready()) {
        state.SkipWithError(("no renderer: " + s.error).c_str());
        return;
    }
    const engine::RenderFrame frame = s.render->frame();
    for (auto _ : state) {
        s.renderer->draw(frame);
        glFinish();
    }
    report(state, s, *s.renderer, *s.window);
}

void RedrawScene(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready()) {
        state.SkipWithError(("no renderer: " + s.error).c_str());
        return;
    }
    engine::RenderFrame frame = s.render->frame();
    frame.overlay.clear();
    for (auto _ : state) {
        s.renderer->draw(frame);
        glFinish();
    }
    report(state, s, *s.renderer, *s.window);
}

void RedrawWith(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready()) {
        state.SkipWithError(("no renderer: " + s.error).c_str());
        return;
    }
    const bool shadows = state.range(0) != 0, msaa = state.range(1) != 0;
    Window& window = msaa ? *s.window : *s.plainWindow;
    GLRenderer& renderer = msaa ? *s.renderer : *s.plainRenderer;
    window.makeCurrent();
    renderer.setShadows(shadows);
    const engine::RenderFrame frame = s.render->frame();
    for (auto _ : state) {
        renderer.draw(frame);
        glFinish();
    }
    report(state, s, renderer, window);
    renderer.setShadows(true);
    s.window->makeCurrent();
}

BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Redraw)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(RedrawScene)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(RedrawWith)
    ->Name("Redraw")
    ->ArgNames({"shadows", "msaa"})
    ->ArgsProduct({{1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
