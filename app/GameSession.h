#pragma once
// One run of the game: the engine with the game's build list, the settings store and the
// first scene, booted the same way for the window and the headless runner.

#include <app/Options.h>
#include <engine/core/Engine.h>

#include <memory>
#include <string>

namespace app {

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();

    // Loads the first scene; false (with `error` set) when it is not in the build list.
    bool start(std::string& error);

    engine::Engine& engine() { return *m_engine; }
    const Options& options() const { return m_options; }

private:
    Options m_options;
    std::unique_ptr<engine::Engine> m_engine;
};

// A scene by build index ("2") or name ("scene1"); -1 when there is none.
int resolveScene(engine::Engine& engine, const std::string& scene);

} // namespace app
