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
//   Redraw/shadows:S/aa:A
//                  the renderer alone with the sun's shadows on (1) or off (0) and edges
//                  antialiased by nothing (0), by the renderer's edge pass (1) or by a
//                  window multisampled 4 times (2, even on a software rasteriser, where the
//                  game's window does without). shadows:0/aa:0 is the plain frame, the
//                  baseline the others are measured against in the same run.
//
// The first three draw as the game's window does (on a software rasteriser: edge pass, no
// multisampling). Run the variants interleaved to compare them on a busy machine:
//
//   build/bench_render --benchmark_filter=Redraw --benchmark_repetitions=5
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

// A window and a renderer of its own for it.
struct Screen {
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;

    bool open(const Window::Settings& settings, std::string& error) {
        window = Window::open(settings, error);
        if (!window) return false;
        std::string warning;
        renderer = GLRenderer::create(window->shaderHeader(), error, warning);
        if (!renderer) return false;
        renderer->setSmoothEdges(window->samples() == 0);
        return true;
    }
};

// The game's window with the running level for all benchmarks of the run, and two more
// windows for the variants: one without multisampling, one with it wherever it runs.
struct Stage {
    Screen game, plain, multisampled;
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
        Window::Settings settings{"Busline bench", 1280, 720, false};
        Window::Settings plainSettings = settings, multisampledSettings = settings;
        plainSettings.samples = 0;
        multisampledSettings.softwareMultisample = true;
        if (!game.open(settings, error) || !plain.open(plainSettings, error) ||
            !multisampled.open(multisampledSettings, error))
            return;
        game.window->makeCurrent();

        app::Options options;
        options.memorySettings = true;
        options.quiet = true;
        options.scene = "scene1";
        session = std::make_unique<app::GameSession>(options);
        if (!session->start(error)) return;
        auto& e = session->engine();
        e.input().setScreenSize(1280, 720);
        render = &e.addSystem(std::make_unique<engine::RenderSystem>(*game.renderer));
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
        for (Screen* other : {&plain, &multisampled}) {
            other->window->makeCurrent();
            other->renderer->draw(render->frame());
            glFinish();
        }
        game.window->makeCurrent();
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

// The stage, or none when it has no renderer (the benchmark is skipped, saying why).
Stage* readyStage(benchmark::State& state) {
    Stage& s = stage();
    if (s.ready()) return &s;
    state.SkipWithError(("no renderer: " + s.error).c_str());
    return nullptr;
}

// Draws `frame` again and again, each draw finished before the next.
void timeDraws(benchmark::State& state, const Stage& s, GLRenderer& renderer, const Window& window,
               const engine::RenderFrame& frame) {
    for (auto _ : state) {
        renderer.draw(frame);
        glFinish();
    }
    report(state, s, renderer, window);
}

void LevelFrame(benchmark::State& state) {
    Stage* ready = readyStage(state);
    if (!ready) return;
    Stage& s = *ready;
    for (auto _ : state) {
        s.session->engine().step(kFrame);
        glFinish();
    }
    report(state, s, *s.game.renderer, *s.game.window);
}

void Redraw(benchmark::State& state) {
    Stage* ready = readyStage(state);
    if (!ready) return;
    Stage& s = *ready;
    timeDraws(state, s, *s.game.renderer, *s.game.window, s.render->frame());
}

void RedrawScene(benchmark::State& state) {
    Stage* ready = readyStage(state);
    if (!ready) return;
    Stage& s = *ready;
    engine::RenderFrame frame = s.render->frame();
    frame.overlay.clear();
    timeDraws(state, s, *s.game.renderer, *s.game.window, frame);
}

void RedrawWith(benchmark::State& state) {
    Stage* ready = readyStage(state);
    if (!ready) return;
    Stage& s = *ready;
    const bool shadows = state.range(0) != 0;
    const int aa = static_cast<int>(state.range(1));
    Screen& screen = aa == 2 ? s.multisampled : s.plain;
    screen.window->makeCurrent();
    screen.renderer->setShadows(shadows);
    screen.renderer->setSmoothEdges(aa == 1);
    timeDraws(state, s, *screen.renderer, *screen.window, s.render->frame());
    screen.renderer->setShadows(true);
    s.game.window->makeCurrent();
}

BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(Redraw)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(RedrawScene)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(RedrawWith)
    ->Name("Redraw")
    ->ArgNames({"shadows", "aa"})
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
