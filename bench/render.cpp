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

// One window, renderer and running level for all benchmarks of the run.
struct Stage {
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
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
    }
    bool ready() const { return render != nullptr; }
};

Stage& stage() {
    static Stage s;
    return s;
}

void report(benchmark::State& state, const Stage& s) {
    state.counters["draw_calls"] = s.renderer->drawCalls();
    state.counters["items"] = static_cast<double>(s.render->frame().items.size());
    state.counters["msaa"] = s.window->samples();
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
    report(state, s);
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
    report(state, s);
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
    report(state, s);
}

BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Redraw)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(RedrawScene)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
