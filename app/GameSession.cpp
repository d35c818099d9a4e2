/*
 * Builds a run in two steps. The constructor makes the engine, connects its log, settings and
 * simulated ads, and registers the build list; start() then loads the first scene, so stored
 * values are in place before it. The destructor prints the profile when one was asked for.
 */
#include <app/GameSession.h>
#include <app/Profile.h>
#include <app/SettingsPlace.h>
#include <content/BuildList.h>
#include <engine/core/Core.h>
#include <packages/adsdk/Network.h>

#include <charconv>
#include <cstdio>
#include <iostream>

namespace app {

GameSession::GameSession(const Options& options)
    : m_options(options), m_engine(std::make_unique<engine::Engine>()) {
    auto& e = *m_engine;
    if (!options.quiet) {
        e.log().setSink([](const engine::LogLine& l) {
            if (l.level == engine::LogLevel::Error)
                std::fprintf(stderr, "%s\n", l.text.c_str());
            else
                std::fprintf(stdout, "%s\n", l.text.c_str());
        });
    }
    if (!options.memorySettings) e.setPrefs(openSettings(options, e.log()));
    // Pairs are applied in command-line order, so a key given twice keeps its last value.
    for (auto& [key, value] : options.sets)
        e.prefs().setInt(key, value);
    e.prefs().flush();
    e.input().setScreenSize(options.screenWidth, options.screenHeight);
    auto& ads = adsdk::network();
    ads.reset();
    ads.setLatency(options.adLatency);
    ads.setFill(options.adFill);
    // Nobody is there to close an interstitial in a headless run.
    ads.setAutoClose(options.headless);
    content::registerBuildList(e);
    if (options.profile) startProfiling(e);
}

GameSession::~GameSession() {
    if (m_options.profile) std::cerr << profileReport(*m_engine);
}

int resolveScene(engine::Engine& engine, const std::string& scene) {
    int index = -1;
    auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    // The whole text must be a number to count as an index: "2b" stops at the b and is looked up
    // as a name instead.
    if (ec == std::errc() && p == scene.data() + scene.size()) {
        return index >= 0 && index < engine.sceneCount() ? index : -1;
    }
    return engine.buildIndexOf(scene);
}

bool GameSession::start(std::string& error) {
    int index = resolveScene(*m_engine, m_options.scene);
    // The index is tested first, so loadSceneNow is not called with -1.
    if (index < 0 || !m_engine->loadSceneNow(index)) {
        error = "no scene " + m_options.scene + " in the build list";
        return false;
    }
    return true;
}

} // namespace app
