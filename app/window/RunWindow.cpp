/*
 * Runs the game in a window from start to exit and returns the process's exit code. Setup goes
 * from SDL through the window, renderer and sound to the session and its systems, all held as
 * locals so that any early return unwinds them. Control then goes to a script, a fixed number of
 * frames or the interactive loop; a script may be followed by fixed frames.
 */
#include <app/GameSession.h>
#include <app/headless/ScriptFile.h>
#include <app/headless/ScriptRunner.h>
#include <app/window/AdPainter.h>
#include <app/window/FrameLoop.h>
#include <app/window/GLRenderer.h>
#include <app/window/ImmediateGUIPainter.h>
#include <app/window/QuietSoundDrivers.h>
#include <app/window/RetainedUIPainter.h>
#include <app/window/RunWindow.h>
#include <app/window/SdlAudioOutput.h>
#include <app/window/Window.h>
#include <app/window/WindowSystem.h>
#include <engine/audio/AudioOutputSystem.h>
#include <engine/render/RenderSystem.h>
#include <packages/adsdk/Network.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace app {

using namespace app::window;

namespace {

// A variable that exists but is empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL for as long as the window runs.
struct SdlVideo {
    // The destructor calls SDL_Quit even after a failed start, which SDL allows.
    bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlVideo() { SDL_Quit(); }
};

std::unique_ptr<SdlAudioOutput> openAudio(std::string& error) {
    quietSoundDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return SdlAudioOutput::open(error);
}

// Steps the engine by the fixed options.dt and returns 1 if a wanted screenshot was not captured.
int runFrames(const Options& options, engine::Engine& engine, WindowSystem& window) {
    // A screenshot needs at least one frame, so a count of -1 or 0 becomes 1; without one, a count
    // of 0 steps nothing.
    const int frames = options.screenshot.empty() ? options.frames : std::max(options.frames, 1);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        // The capture is requested before the last step, so that this step's picture is the one
        // taken. If a quit ends the loop earlier, the request is never made and the message below
        // says that the window closed first.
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
    // The script is read before SDL starts, so a bad path ends the run without opening a window.
    if (std::string error;
        !options.script.empty() && !readScriptFile(options.script, script, error)) {
        std::cerr << "busline: --script " << options.script << ": " << error << "\n";
        return 2;
    }
    // Declared before the window, renderer and sound, so it is destroyed after them and SDL
    // outlives what was opened through it.
    SdlVideo sdl;
    if (!sdl.ok) {
        std::cerr << "busline: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    const bool interactive = options.script.empty() && options.frames < 0;
    std::string error, warning;
    auto win =
        Window::open({"Busline", options.screenWidth, options.screenHeight, interactive}, error);
    if (!win) {
        std::cerr << "busline: cannot open a window: " << error << "\n";
        return 1;
    }
    auto renderer = GLRenderer::create(win->shaderHeader(), error, warning);
    if (!renderer) {
        std::cerr << "busline: the renderer does not start: " << error << "\n";
        return 1;
    }
    renderer->setSmoothEdges(win->samples() == 0);

    // The sound card is optional: without one the game plays silently.
    std::string audioError;
    auto audio = openAudio(audioError);

    // Locals are destroyed in reverse order: the session, whose systems refer to the renderer,
    // window and sound, must stay declared below them.
    GameSession session(options);
    auto& engine = session.engine();
    if (!warning.empty()) engine.log().error("render: " + warning);
    if (!audio)
        engine.log().error("audio: sound is off, no sound device opens (" + audioError + ")");
    if (!session.start(error)) {
        std::cerr << "busline: --scene " << options.scene << ": " << error << "\n";
        return 2;
    }

    auto& render = engine.addSystem(std::make_unique<engine::RenderSystem>(*renderer));
    render.addPainter(paintRetainedUI);
    render.addPainter(paintImmediateGUI);
    render.addPainter(paintAds);
    auto& window = engine.addSystem(std::make_unique<WindowSystem>(*win, engine));
    window.events().setCover({[] { return adsdk::network().interstitialShowing(); },
                              [] { adsdk::network().closeInterstitial(); }});
    if (audio) engine.addSystem(std::make_unique<engine::AudioOutputSystem>(*audio));
    window.pumpEvents();

    if (!options.script.empty()) {
        ScriptRunner runner(session, options.script, std::cerr);
        // A failing script ends the run with its own code, and no further frames or screenshot
        // follow.
        if (int code = runner.run(script); code != 0) return code;
    }
    if (options.frames >= 0 || !options.screenshot.empty())
        return runFrames(options, engine, window);
    // Reached with no frame count and no screenshot: a finished script simply exits, and without a
    // script the player takes over.
    if (options.script.empty()) FrameLoop(engine, window, audio.get()).run();
    return 0;
}

} // namespace app
