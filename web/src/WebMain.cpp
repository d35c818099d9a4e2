// The browser's front end: the window front end's game, stepped once per animation frame of
// the page with the real frame time (clamped, as on the desktop, and standing still while the
// player is away). A scenario script named by the page runs first, exactly as it runs
// headless; the game then plays on from where the script left it. When the game quits (the
// title's back key), the page says thanks and offers to start again.

#include "WebMain.h"

#include "ScriptOptions.h"

#include <app/Options.h>
#include <app/headless/ScriptFile.h>
#include <app/headless/ScriptRunner.h>
#include <app/window/PlayWindow.h>
#include <engine/core/System.h>

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kLongestFrame = 0.1; // seconds of game a single frame may cover

// Counts the presses each frame latched, for the page's test of "one tap, one press".
class PressCounter final : public engine::System {
public:
    explicit PressCounter(const engine::InputState& input) : m_input(input) {}
    void inputLatched() override {
        for (const auto& t : m_input.touches())
            if (t.phase == engine::TouchPhase::Began) ++presses;
        for (int b = 0; b < 3; ++b)
            if (m_input.mousePressed(b)) ++presses;
    }
    int presses = 0;

private:
    const engine::InputState& m_input;
};

struct Page {
    std::unique_ptr<app::window::PlayWindow> play;
    PressCounter* presses = nullptr;
    double last = 0;        // seconds, when the latest frame began
    double dt = 1.0 / 60.0; // the latest frame's time
    bool away = false;
    bool looping = false; // the page calls frame() on every animation frame
    bool drawn = false;
};
Page page;

void quit() {
    if (page.looping) emscripten_cancel_main_loop();
    page.presses = nullptr;
    page.play.reset(); // the settings are flushed, the sound closed
    EM_ASM({
        if (Module.buslineQuit) Module.buslineQuit();
    });
}

void frame() {
    auto& window = page.play->windowSystem();
    if (window.away()) {
        // The player is elsewhere (another tab, the phone's home screen): as on the desktop,
        // no frames run and the sound pauses, and the game itself is told nothing.
        if (!page.away && page.play->audio()) page.play->audio()->setPaused(true);
        page.away = true;
        window.pumpEvents();
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    if (page.away) {
        // Back: the first frame is as long as the last one before the time away.
        page.away = false;
        if (page.play->audio()) page.play->audio()->setPaused(false);
        page.last = now - page.dt;
    }
    page.dt = std::clamp(now - page.last, 1e-4, kLongestFrame);
    page.last = now;
    auto& engine = page.play->engine();
    engine.step(page.dt);
    if (!page.drawn) {
        page.drawn = true;
        EM_ASM({
            if (Module.buslineFirstFrame) Module.buslineFirstFrame();
        });
    }
    if (engine.quitRequested()) quit();
}

void reportScript(int status) {
    EM_ASM(
        {
            if (Module.buslineScriptEnded) Module.buslineScriptEnded($0);
        },
        status);
}

} // namespace

namespace web {

app::window::PlayWindow* game() {
    return page.play.get();
}

int pressesSeen() {
    return page.presses ? page.presses->presses : 0;
}

} // namespace web

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::string script;
    if (auto at = std::find(args.begin(), args.end(), "--script");
        at != args.end() && at + 1 != args.end()) {
        std::string error;
        if (!app::readScriptFile(*(at + 1), script, error)) {
            std::cerr << "busline: --script " << *(at + 1) << ": " << error << "\n";
            reportScript(2);
            return 2;
        }
        // A script in the page runs on the options it names, on settings of its own: it never
        // touches the player's progress.
        auto extra = web::scriptOptions(script);
        if (std::find(extra.begin(), extra.end(), "--memory-settings") == extra.end())
            extra.insert(extra.begin(), "--memory-settings");
        args.insert(args.begin() + 1, extra.begin(), extra.end());
    }
    std::vector<char*> argp;
    for (auto& a : args)
        argp.push_back(a.data());
    int code = 0;
    auto options = app::parseOptions(static_cast<int>(argp.size()), argp.data(), code);
    if (!options) return code;

    // A tap is one touch, never also a mouse click; the mouse stays the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!options->script.empty()) {
        // A script's taps and touches are written for its screen (1280 by 720 unless it says
        // otherwise): the canvas takes exactly that many pixels while it runs.
        EM_ASM({ Module.buslineScriptScreen($0, $1); }, options->screenWidth,
               options->screenHeight);
    }
    std::string error;
    page.play = app::window::PlayWindow::open(*options, error, code);
    if (!page.play) {
        std::cerr << "busline: " << error << "\n";
        return code;
    }
    auto& engine = page.play->engine();
    page.presses = &engine.addSystem(std::make_unique<PressCounter>(engine.input()));

    if (!options->script.empty()) {
        int status = 0;
        {
            app::ScriptRunner runner(page.play->session(), options->script, std::cerr);
            status = runner.run(script);
        }
        std::cerr << "busline: " << options->script << ": exit status " << status << "\n";
        reportScript(status);
        if (engine.quitRequested()) {
            quit();
            return status;
        }
    }
    page.last = emscripten_get_now() / 1000.0;
    page.looping = true;
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
