#include <app/headless/ScriptFile.h>
#include <app/headless/ScriptRunner.h>
#include <app/window/FrameLoop.h>
#include <app/window/PlayWindow.h>
#include <app/window/RunWindow.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace app {

using namespace app::window;

namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

int runFrames(const Options& options, engine::Engine& engine, WindowSystem& window) {
    const int frames = options.screenshot.empty() ? options.frames : std::max(options.frames, 1);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        if (i == frames - 1 && !options.screenshot.empty())
            window.captureNextFrame(options.screenshot);
        engine.step(options.dt);
    }
    if (options.screenshot.empty()) return 0;
    if (!window.captured()) {
        std::cerr << "busline: --screenshot " << options.screenshot << ": "
                  << (window.captureError().empty() ? "the window closed first"
                                                    : window.captureError())
                  << "\n";
        return 1;
    }
    return 0;
}

} // namespace

bool displayAvailable() {
    return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("SDL_VIDEODRIVER");
}

int runWindow(const Options& options) {
    std::string script;
    if (std::string error;
        !options.script.empty() && !readScriptFile(options.script, script, error)) {
        std::cerr << "busline: --script " << options.script << ": " << error << "\n";
        return 2;
    }
    std::string error;
    int code = 0;
    auto play = PlayWindow::open(options, error, code);
    if (!play) {
        std::cerr << "busline: " << error << "\n";
        return code;
    }
    auto& engine = play->engine();
    if (!options.script.empty()) {
        ScriptRunner runner(play->session(), options.script, std::cerr);
        if (int failed = runner.run(script); failed != 0) return failed;
    }
    if (options.frames >= 0 || !options.screenshot.empty())
        return runFrames(options, engine, play->windowSystem());
    if (options.script.empty()) FrameLoop(engine, play->windowSystem(), play->audio()).run();
    return 0;
}

} // namespace app
