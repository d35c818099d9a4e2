// Scenes: the build list, load requests, and building and unloading a scene.

#include <engine/core/Engine.h>
#include <engine/core/detail/EngineShared.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

using detail::g_current;

// --- Scenes ---------------------------------------------------------------------------------

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0) throw std::invalid_argument("build index must be 0 or more");
    if (static_cast<size_t>(buildIndex) >= m_buildList.size())
        m_buildList.resize(static_cast<size_t>(buildIndex) + 1);
    m_buildList[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(builder)};
}

int Engine::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i].builder && m_buildList[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Engine::sceneNameOf(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= m_buildList.size()) return none;
    return m_buildList[static_cast<size_t>(buildIndex)].name;
}

const SceneBuilder* Engine::sceneBuilderOf(int buildIndex) const {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= m_buildList.size()) return nullptr;
    const SceneBuilder& b = m_buildList[static_cast<size_t>(buildIndex)].builder;
    return b ? &b : nullptr;
}

static bool validIndex(const auto& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)].builder;
}

bool Engine::loadSceneNow(int buildIndex) {
    if (!validIndex(m_buildList, buildIndex)) return false;
    Engine* outer = g_current;
    g_current = this;
    m_requestedLoad = -1;
    m_asyncLoad.reset();
    performLoad(buildIndex);
    g_current = outer;
    return true;
}

void Engine::requestLoad(int buildIndex) {
    if (!validIndex(m_buildList, buildIndex)) {
        m_log.error(fmt::format("Scene with build index {} is not in the build list", buildIndex));
        return;
    }
    if (m_asyncLoad) m_asyncLoad->m_cancelled = true;
    m_asyncLoad.reset();
    m_requestedLoad = buildIndex;
}

void Engine::requestLoad(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        m_log.error(fmt::format("Scene '{}' is not in the build list", name));
        return;
    }
    requestLoad(i);
}

std::shared_ptr<AsyncOperation> Engine::requestLoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_buildIndex = buildIndex;
    if (!validIndex(m_buildList, buildIndex)) {
        m_log.error(fmt::format("Scene with build index {} is not in the build list", buildIndex));
        op->m_cancelled = true;
        return op;
    }
    if (m_asyncLoad) m_asyncLoad->m_cancelled = true;
    m_requestedLoad = -1;
    m_asyncLoad = op;
    return op;
}

Scene& Engine::activeScene() {
    return *m_active;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    if (m_persistent) out.push_back(m_persistent.get());
    if (m_active) out.push_back(m_active.get());
    return out;
}

Scene& Engine::createScene(std::string name, int buildIndex) {
    Engine* outer = g_current;
    g_current = this;
    for (auto& s : m_systems)
        s->sceneUnloading(*m_active);
    unloadScene(m_active);
    m_active.reset(new Scene(*this, buildIndex, std::move(name), false));
    for (auto& s : m_systems)
        s->sceneCreated(*m_active);
    m_time.levelLoadTime = m_time.time;
    g_current = outer;
    return *m_active;
}

void Engine::performLoad(int buildIndex) {
    // Copies: the build list may change while the old scene goes or the new one is built.
    const Build b = m_buildList[static_cast<size_t>(buildIndex)];
    for (auto& s : m_systems)
        s->sceneUnloading(*m_active);
    unloadScene(m_active);
    m_active.reset(new Scene(*this, buildIndex, b.name, false));
    for (auto& s : m_systems)
        s->sceneCreated(*m_active);
    m_time.levelLoadTime = m_time.time;
    buildScene(*m_active, b.builder);
}

void Engine::buildScene(Scene& scene, const SceneBuilder& builder) {
    ++m_building;
    builder(scene);
    --m_building;
    // Every object is awoken, in scene order, before any of them starts.
    std::vector<std::shared_ptr<LifeSlot>> slots;
    slots.reserve(scene.m_objects.size());
    for (auto& o : scene.m_objects)
        slots.push_back(o->lifeSlot());
    for (auto& s : slots) {
        auto* o = static_cast<Object*>(s->target);
        if (o && o->activeInHierarchy() && !o->m_awoken) awakeObject(*o);
    }
}

void Engine::unloadScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    // The objects leave the scene's list all at once, and their names and tags are swept out
    // of the lookups once they are all removed: one by one from the front, each would cost a
    // pass over all the others. Roots first, in scene order; each takes its children along.
    // Objects made meanwhile (by onDestroy handlers) go the same way.
    scene->m_unloading = true;
    while (!scene->m_objects.empty()) {
        std::vector<std::unique_ptr<Object>> going = std::move(scene->m_objects);
        scene->m_objects.clear();
        for (auto& owned : going) {
            Object* top = owned.get();
            if (!top->m_slot->target) continue;
            while (Transform* p = top->transform().parent()) {
                if (p->gameObject().m_scene != scene.get()) break;
                top = &p->gameObject();
            }
            removeObjectNow(*top);
        }
        sweepRemovedFromLookups();
    }
    scene.reset();
    // Close the holes the scene left before the next one fills the lists.
    if (m_passes == 0) compactLists();
}

} // namespace engine
