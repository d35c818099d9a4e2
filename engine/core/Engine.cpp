// The engine's construction, teardown and the current engine. The rest of it lives beside this
// file: EngineFrame.cpp (the frame loop), EngineRoutines.cpp (timed routines), EngineScenes.cpp
// (scenes and loading), EngineObjects.cpp (objects and components coming, waking and going),
// EngineLookups.cpp (finding objects by name and tag) and EngineCopies.cpp (instantiate).

#include <engine/core/Engine.h>
#include <engine/core/detail/EngineShared.h>

#include <stdexcept>

namespace engine {

namespace detail {
CurrentEngine g_current;
TimeState* g_currentTime = nullptr;
CurrentEngine& CurrentEngine::operator=(Engine* engine) {
    m_engine = engine;
    g_currentTime = engine ? &engine->time() : nullptr;
    return *this;
}
void installStandardSystems(Engine& e);
} // namespace detail

using detail::g_current;

// --- Construction ---------------------------------------------------------------------------

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config) : m_config(config) {
    m_previous = g_current;
    g_current = this;
    m_time.fixedDeltaTime = config.fixedDeltaTime;
    m_prefs = SettingsStore::inMemory();
    m_persistent.reset(new Scene(*this, -1, "DontDestroyOnLoad", true));
    m_active.reset(new Scene(*this, -1, "", false));
    if (config.standardSystems) detail::installStandardSystems(*this);
    for (auto& s : m_systems) {
        s->sceneCreated(*m_persistent);
        s->sceneCreated(*m_active);
    }
}

Engine::~Engine() {
    g_current = this;
    if (m_prefs) m_prefs->flush();
    for (auto& s : m_systems)
        s->sceneUnloading(*m_active);
    unloadScene(m_active);
    for (auto& s : m_systems)
        s->sceneUnloading(*m_persistent);
    unloadScene(m_persistent);
    m_systems.clear();
    m_systemByType.clear();
    g_current = m_previous;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::setPrefs(std::unique_ptr<SettingsStore> store) {
    if (m_prefs) m_prefs->flush();
    m_prefs = std::move(store);
}

} // namespace engine
