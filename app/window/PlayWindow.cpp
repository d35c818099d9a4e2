/*
 * Builds a playable window from the options in dependency order: SDL, window, renderer, optional
 * sound, session, then the systems the engine runs. Each stage refuses with a message if it fails,
 * except sound, whose failure is logged. The systems hold references to the window, renderer and
 * audio output, so the destructor releases things in the reverse order.
 */
#include <app/window/AdPainter.h>
#include <app/window/ImmediateGUIPainter.h>
#include <app/window/PlayWindow.h>
#include <app/window/QuietSoundDrivers.h>
#include <app/window/RetainedUIPainter.h>
#include <engine/audio/AudioOutputSystem.h>
#include <engine/render/RenderSystem.h>
#include <packages/adsdk/Network.h>

#include <SDL.h>

namespace app::window {

namespace {

std::unique_ptr<SdlAudioOutput> openAudio(std::string& error) {
    quietSoundDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return SdlAudioOutput::open(error);
}

} // namespace

std::unique_ptr<PlayWindow> PlayWindow::open(const Options& options, std::string& error,
                                             int& exitCode) {
    // Failure is assumed from here on, so the early returns need not set it; a scene that does not
    // start changes it to 2.
    exitCode = 1;
    std::unique_ptr<PlayWindow> p(new PlayWindow());
    p->m_sdl = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!p->m_sdl) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // A script or a frame count of 0 or more makes the run non-interactive.
    const bool interactive = options.script.empty() && options.frames < 0;
    std::string warning;
    p->m_window =
        Window::open({"Busline", options.screenWidth, options.screenHeight, interactive}, error);
    if (!p->m_window) {
        error = "cannot open a window: " + error;
        return nullptr;
    }
    p->m_renderer = GLRenderer::create(p->m_window->shaderHeader(), error, warning);
    if (!p->m_renderer) {
        error = "the renderer does not start: " + error;
        return nullptr;
    }
    p->m_renderer->setSmoothEdges(p->m_window->samples() == 0);

    // The sound card is optional: without one the game plays silently.
    std::string audioError;
    p->m_audio = openAudio(audioError);

    p->m_session = std::make_unique<GameSession>(options);
    auto& engine = p->engine();
    // The renderer's warning waits in a string until now because the log belongs to the engine,
    // which the session brings with it.
    if (!warning.empty()) engine.log().error("render: " + warning);
    if (!p->m_audio)
        engine.log().error("audio: sound is off, no sound device opens (" + audioError + ")");
    if (!p->m_session->start(error)) {
        error = "--scene " + options.scene + ": " + error;
        exitCode = 2;
        return nullptr;
    }

    auto& render = engine.addSystem(std::make_unique<engine::RenderSystem>(*p->m_renderer));
    render.addPainter(paintRetainedUI);
    render.addPainter(paintImmediateGUI);
    // Painters are added from the bottom layer up: the retained interface, the immediate one, then
    // ads.
    render.addPainter(paintAds);
    auto& window = engine.addSystem(std::make_unique<WindowSystem>(*p->m_window, engine));
    // The cover is a pair of callbacks: one asks whether an interstitial is showing, the other
    // closes it.
    window.events().setCover({[] { return adsdk::network().interstitialShowing(); },
                              [] { adsdk::network().closeInterstitial(); }});
    p->m_windowSystem = &window;
    if (p->m_audio) engine.addSystem(std::make_unique<engine::AudioOutputSystem>(*p->m_audio));
    window.pumpEvents();
    exitCode = 0;
    return p;
}

PlayWindow::~PlayWindow() {
    // The session's systems refer to the renderer, the window and the sound: it goes first.
    m_session.reset();
    m_audio.reset();
    m_renderer.reset();
    m_window.reset();
    if (m_sdl) SDL_Quit();
}

} // namespace app::window
