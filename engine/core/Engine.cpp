#include <engine/core/Engine.h>
#include <engine/core/Field.h>

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 100;
constexpr double kTimeEpsilon = 1e-6;
// An asynchronous load reports progress in these steps, one per frame.
constexpr float kAsyncProgressStep = 0.25f;

template <class V, class T>
void eraseValue(V& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

template <class V>
void insertByObjectId(V& v, Object* o) {
    auto it = std::upper_bound(v.begin(), v.end(), o,
                               [](Object* a, Object* b) { return a->id() < b->id(); });
    v.insert(it, o);
}
} // namespace

namespace detail {
void installStandardSystems(Engine& e);
}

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

// --- Frame loop -----------------------------------------------------------------------------

void Engine::run(double seconds, double dt) {
    double done = 0;
    while (done + kTimeEpsilon < seconds && !m_quitRequested) {
        step(dt);
        done += dt;
    }
}

void Engine::step(double dt) {
    Engine* outer = g_current;
    g_current = this;
    const bool profiling = m_profile.on();
    FrameProfile::Clock::time_point frameStart;
    if (profiling) frameStart = FrameProfile::Clock::now();

    auto& t = m_time;
    ++t.frameCount;
    t.frameTimeScale = t.timeScale;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.deltaTime = static_cast<float>(dt * t.frameTimeScale);
    t.unscaledTime += dt;
    t.time += dt * t.frameTimeScale;

    timedPhase(FrameProfile::Starts, [&] { runStarts(); });
    runFixedSteps();

    m_input.latch();
    eachSystem(FrameProfile::InputLatched, [](System& s) { s.inputLatched(); });

    callList(1, &Component::update);
    timedPhase(FrameProfile::Routines, [&] { resumeRoutines(); });
    callList(2, &Component::lateUpdate);
    eachSystem(FrameProfile::LateFrame, [](System& s) { s.lateFrame(); });

    eachSystem(FrameProfile::Render, [](System& s) { s.render(); });
    callList(3, &Component::onGUI);
    eachSystem(FrameProfile::AfterGUI, [](System& s) { s.afterGUI(); });

    timedPhase(FrameProfile::Removals, [&] { endOfFrame(); });
    eachSystem(FrameProfile::EndOfFrame, [](System& s) { s.endOfFrame(); });
    if (profiling) m_profile.addFrame(FrameProfile::since(frameStart));
    g_current = outer;
}

template <class F>
void Engine::eachSystem(int hook, F&& call) {
    if (!m_profile.on()) {
        for (auto& s : m_systems)
            call(*s);
        return;
    }
    for (auto& s : m_systems) {
        const auto started = FrameProfile::Clock::now();
        call(*s);
        m_profile.addSystem(*s, hook, FrameProfile::since(started));
    }
}

template <class F>
void Engine::timedPhase(int phase, F&& run) {
    if (!m_profile.on()) {
        run();
        return;
    }
    const auto started = FrameProfile::Clock::now();
    run();
    m_profile.addPhase(phase, FrameProfile::since(started));
}

void Engine::runStarts() {
    // Starts may create objects whose starts also belong before this frame's updates.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        if (!c) continue;
        c->m_startSlot = -1;
        m_startQueue[i] = nullptr;
        if (c->m_destroyed || c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        auto slot = c->lifeSlot();
        c->start();
        if (slot->target) updateMembership(*c);
    }
    m_startQueue.clear();
}

void Engine::runFixedSteps() {
    auto& t = m_time;
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    while (t.fixedAccumulator + kTimeEpsilon >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        if (++steps > kMaxFixedStepsPerFrame) {
            t.fixedAccumulator = 0;
            break;
        }
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        callList(0, &Component::fixedUpdate);
        eachSystem(FrameProfile::FixedStep, [&](System& s) { s.fixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void Engine::callList(int list, void (Component::*fn)()) {
    auto& v = m_lists[list];
    // Components added during the pass wait for the next frame. Removed ones leave a hole, and
    // the lists are not compacted while a pass runs.
    ++m_passes;
    const size_t n = v.size();
    if (!m_profile.on()) {
        for (size_t i = 0; i < n; ++i)
            if (Component* c = v[i]) (c->*fn)();
    } else {
        for (size_t i = 0; i < n; ++i)
            if (Component* c = v[i]) {
                const ClassInfo& info = *c->m_class; // the call may remove it
                const auto started = FrameProfile::Clock::now();
                (c->*fn)();
                m_profile.addComponent(info, list, FrameProfile::since(started));
            }
    }
    --m_passes;
}

void Engine::endOfFrame() {
    // Removals may remove more (onDestroy handlers); go until none is left.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        std::vector<std::shared_ptr<LifeSlot>> comps, objs;
        for (Component* c : m_destroyComponents)
            comps.push_back(c->lifeSlot());
        for (Object* o : m_destroyObjects)
            objs.push_back(o->lifeSlot());
        m_destroyComponents.clear();
        m_destroyObjects.clear();
        for (auto& s : comps)
            if (s->target) removeComponentNow(*static_cast<Component*>(s->target));
        for (auto& s : objs)
            if (s->target) removeObjectNow(*static_cast<Object*>(s->target));
    }

    if (m_requestedLoad >= 0) {
        int index = m_requestedLoad;
        m_requestedLoad = -1;
        performLoad(index);
    } else if (m_asyncLoad) {
        auto op = m_asyncLoad;
        if (op->m_progress >= 1.0f) {
            m_asyncLoad.reset();
            performLoad(op->m_buildIndex);
            op->m_done = true;
        } else {
            op->m_progress = std::min(1.0f, op->m_progress + kAsyncProgressStep);
        }
    }

    if (m_listsDirty) compactLists();
    if (m_prefs) m_prefs->flush();
}

void Engine::compactLists() {
    for (int l = 0; l < Hook::kListCount; ++l) {
        auto& v = m_lists[l];
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[r]->m_listSlot[l] = static_cast<std::int32_t>(w);
            v[w++] = v[r];
        }
        v.resize(w);
    }
    for (auto& b : m_types) {
        auto& v = b.components;
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[r]->m_typeSlot = static_cast<std::int32_t>(w);
            v[w++] = v[r];
        }
        v.resize(w);
    }
    m_listsDirty = false;
}

// --- Routines -------------------------------------------------------------------------------

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& t = Engine::current().time();
    h.promise().wakeTime = t.time + seconds;
    h.promise().waitFrame = t.frameCount;
}

namespace {
// A routine is marked while it runs, and so is every routine that started it and waits for it to
// return. One whose owner is removed on the way is only marked dead: it is finished off after it
// suspends, never while it runs.
void resumeMarked(Routine::Handle h) {
    h.promise().running = true;
    h.resume();
    h.promise().running = false;
}

void stopEntry(Routine::Handle& h) {
    if (h && !h.promise().running) {
        h.destroy();
        h = {};
    }
}
} // namespace

std::uint64_t Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h || owner.m_destroyed) {
        if (h) h.destroy();
        return 0;
    }
    const std::uint64_t id = ++m_lastRoutineId;
    m_routines.push_back({id, &owner, h});
    resumeMarked(h);
    auto it = std::find_if(m_routines.begin(), m_routines.end(),
                           [id](const RoutineEntry& e) { return e.id == id; });
    if (it != m_routines.end() && (it->dead || h.done())) {
        if (it->handle) it->handle.destroy();
        m_routines.erase(it);
        return 0;
    }
    return id;
}

void Engine::stopRoutine(Component& owner, std::uint64_t id) {
    for (auto& e : m_routines)
        if (e.id == id && e.owner == &owner && !e.dead) {
            e.dead = true;
            stopEntry(e.handle);
        }
}

void Engine::stopRoutines(Component& owner) {
    for (auto& e : m_routines)
        if (e.owner == &owner && !e.dead) {
            e.dead = true;
            stopEntry(e.handle);
        }
}

int Engine::runningRoutines() const {
    int n = 0;
    for (auto& e : m_routines)
        n += e.dead ? 0 : 1;
    return n;
}

void Engine::resumeRoutines() {
    const long long frame = m_time.frameCount;
    const double now = m_time.time;
    // Entries are appended while routines run; index access keeps them valid.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (m_routines[i].dead) continue;
        Routine::Handle h = m_routines[i].handle;
        auto& p = h.promise();
        if (p.waitFrame >= frame || now + kTimeEpsilon < p.wakeTime) continue;
        const std::uint64_t id = m_routines[i].id;
        resumeMarked(h);
        // The vector may have grown: find the entry again.
        if (i >= m_routines.size() || m_routines[i].id != id) {
            for (i = 0; i < m_routines.size() && m_routines[i].id != id; ++i) {}
        }
        if (h.done() || m_routines[i].dead) {
            h.destroy();
            m_routines[i].handle = {};
            m_routines[i].dead = true;
        }
    }
    std::erase_if(m_routines, [](const RoutineEntry& e) { return e.dead; });
}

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

// --- Objects --------------------------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
    Scene& s = parent ? parent->scene() : *m_active;
    return s.createObject(std::move(name), parent);
}

void Engine::registered(Object& o) {
    m_byName[o.m_name].push_back(&o);
    m_byTag[o.m_tag].push_back(&o);
}

void Engine::unregistered(Object& o) {
    if (auto it = m_byName.find(o.m_name); it != m_byName.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) m_byName.erase(it);
    }
    if (auto it = m_byTag.find(o.m_tag); it != m_byTag.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) m_byTag.erase(it);
    }
}

void Engine::renamed(Object& o, const std::string& before) {
    if (auto it = m_byName.find(before); it != m_byName.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) m_byName.erase(it);
    }
    insertByObjectId(m_byName[o.m_name], &o);
}

void Engine::retagged(Object& o, const std::string& before) {
    if (auto it = m_byTag.find(before); it != m_byTag.end()) {
        eraseValue(it->second, &o);
        if (it->second.empty()) m_byTag.erase(it);
    }
    insertByObjectId(m_byTag[o.m_tag], &o);
}

void Engine::componentAttached(Component& c) {
    size_t bucketIndex = 0;
    while (bucketIndex < m_types.size() && m_types[bucketIndex].info != c.m_class)
        ++bucketIndex;
    if (bucketIndex == m_types.size()) m_types.push_back(TypeBucket{c.m_class, {}, 0, {}});
    TypeBucket& bucket = m_types[bucketIndex];
    c.m_typeBucket = static_cast<std::int32_t>(bucketIndex);
    // Keep creation order of the objects. Nearly always an append, which must not walk back
    // over the holes that removed components left.
    auto& v = bucket.components;
    const std::uint64_t id = c.gameObject().id();
    size_t at = v.size();
    if (id < bucket.lastId) {
        while (at > 0 && (!v[at - 1] || v[at - 1]->gameObject().id() > id))
            --at;
        for (size_t i = at; i < v.size(); ++i)
            if (v[i]) ++v[i]->m_typeSlot;
    } else {
        bucket.lastId = id;
    }
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), &c);
    c.m_typeSlot = static_cast<std::int32_t>(at);

    Object& o = c.gameObject();
    if (m_building == 0 && o.activeInHierarchy()) {
        o.m_awoken = true;
        auto slot = c.lifeSlot();
        c.m_awoken = true;
        c.awake();
        if (slot->target && c.isEnabled() && c.gameObject().activeInHierarchy() &&
            !c.m_enabledCalled) {
            c.m_enabledCalled = true;
            c.onEnable();
        }
        if (slot->target) updateMembership(c);
    }
}

void Engine::awakeObject(Object& o) {
    o.m_awoken = true;
    auto objSlot = o.lifeSlot();
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component* c = o.m_components[i].get();
        auto slot = c->lifeSlot();
        if (!c->m_awoken) {
            c->m_awoken = true;
            c->awake();
        }
        if (!objSlot->target) return; // removed itself at once
        if (!slot->target || !o.activeInHierarchy()) continue;
        if (c->isEnabled() && !c->m_enabledCalled) {
            c->m_enabledCalled = true;
            c->onEnable();
            if (!objSlot->target) return;
        }
        if (slot->target) updateMembership(*c);
    }
}

void Engine::activationChanged(Object& o, bool nowActive) {
    if (m_building > 0) return;
    if (nowActive && !o.m_awoken) {
        awakeObject(o);
        return;
    }
    auto objSlot = o.lifeSlot();
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component* c = o.m_components[i].get();
        auto slot = c->lifeSlot();
        if (nowActive) {
            if (!c->m_awoken) {
                c->m_awoken = true;
                c->awake();
            }
            if (slot->target && c->isEnabled() && !c->m_enabledCalled && o.activeInHierarchy()) {
                c->m_enabledCalled = true;
                c->onEnable();
            }
        } else if (c->m_enabledCalled) {
            c->m_enabledCalled = false;
            c->onDisable();
        }
        if (!objSlot->target) return;
        if (slot->target) updateMembership(*c);
    }
}

void Engine::updateMembership(Component& c) {
    updateRegistries(c);
    const bool live = !c.m_destroyed && c.gameObject().activeInHierarchy() && c.isEnabled();
    if (!live) {
        removeFromLists(c); // and out of the start queue
    } else if (c.m_started) {
        addToLists(c);
    } else if (c.m_startSlot < 0 && c.m_awoken) {
        // Not in the per-frame lists before its start.
        c.m_startSlot = static_cast<std::int32_t>(m_startQueue.size());
        m_startQueue.push_back(&c);
    }
}

void Engine::addToLists(Component& c) {
    const std::uint32_t hooks = c.m_class->hooks;
    for (int l = 0; l < Hook::kListCount; ++l) {
        if (!(hooks & (1u << l)) || c.m_listSlot[l] >= 0) continue;
        c.m_listSlot[l] = static_cast<std::int32_t>(m_lists[l].size());
        m_lists[l].push_back(&c);
    }
}

void Engine::removeFromLists(Component& c) {
    for (int l = 0; l < Hook::kListCount; ++l) {
        if (c.m_listSlot[l] < 0) continue;
        m_lists[l][static_cast<size_t>(c.m_listSlot[l])] = nullptr;
        c.m_listSlot[l] = -1;
        m_listsDirty = true;
    }
    if (c.m_startSlot >= 0) {
        m_startQueue[static_cast<size_t>(c.m_startSlot)] = nullptr;
        c.m_startSlot = -1;
    }
}

void Engine::destroy(Object& obj) {
    if (obj.m_markedForDestroy) return;
    obj.m_markedForDestroy = true;
    m_destroyObjects.push_back(&obj);
}

void Engine::destroy(Component& c) {
    if (c.m_destroyed) return;
    m_destroyComponents.push_back(&c);
}

void Engine::destroyImmediate(Object& obj) {
    removeObjectNow(obj);
}

void Engine::destroyImmediate(Component& c) {
    removeComponentNow(c);
}

void Engine::removeObjectNow(Object& o, bool parentGoing) {
    auto objSlot = o.lifeSlot();
    if (!objSlot->target) return;
    // Callbacks first, while the object is still whole.
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component* c = o.m_components[i].get();
        if (c->m_destroyed) continue;
        c->m_destroyed = true;
        removeFromLists(*c);
        stopRoutines(*c);
        if (c->m_enabledCalled) {
            c->m_enabledCalled = false;
            c->onDisable();
        }
        if (c->m_awoken) c->onDestroy();
        if (!objSlot->target) return;
    }
    // Then the children. The list is taken out first, as each child would otherwise erase
    // itself from its front, a pass over the rest for each. Their handlers may remove more,
    // this object included, or add children to it.
    while (!o.transform().m_children.empty()) {
        std::vector<std::shared_ptr<LifeSlot>> children;
        for (Transform* ch : o.transform().m_children)
            children.push_back(ch->gameObject().lifeSlot());
        o.transform().m_children.clear();
        for (auto& s : children) {
            auto* child = static_cast<Object*>(s->target);
            if (!child) continue;
            if (!objSlot->target) child->transform().m_parent = nullptr; // went before it
            removeObjectNow(*child, true);
        }
        if (!objSlot->target) return;
    }

    for (auto& c : o.m_components) {
        stopRoutines(*c);
        eraseValue(m_destroyComponents, c.get());
        c->m_slot->target = nullptr;
        leaveTypeBucket(*c);
    }
    eraseValue(m_destroyObjects, &o);
    o.m_removed = true;
    if (o.m_scene->m_unloading)
        m_removedInLookups = true; // swept when the scene is gone
    else
        unregistered(o);
    if (Transform* p = o.transform().parent(); p && !parentGoing)
        eraseValue(p->m_children, &o.transform());
    o.m_slot->target = nullptr;
    // An unloading scene keeps its objects in a list of its own until they are all removed.
    auto& objs = o.m_scene->m_objects;
    auto it = std::find_if(objs.begin(), objs.end(), [&](auto& p) { return p.get() == &o; });
    if (it != objs.end()) objs.erase(it);
}

void Engine::sweepRemovedFromLookups() {
    if (!m_removedInLookups) return;
    for (auto* registry : {&m_byName, &m_byTag})
        for (auto it = registry->begin(); it != registry->end();) {
            std::erase_if(it->second, [](Object* o) { return o->m_removed; });
            it = it->second.empty() ? registry->erase(it) : std::next(it);
        }
    m_removedInLookups = false;
}

void Engine::leaveTypeBucket(Component& c) {
    if (c.m_typeSlot < 0) return;
    leaveRegistries(c);
    m_types[static_cast<size_t>(c.m_typeBucket)].components[static_cast<size_t>(c.m_typeSlot)] =
        nullptr;
    c.m_typeSlot = -1;
    m_listsDirty = true;
}

void Engine::removeComponentNow(Component& c) {
    auto slot = c.lifeSlot();
    if (!slot->target) return;
    Object& o = c.gameObject();
    if (!c.m_destroyed) {
        c.m_destroyed = true;
        removeFromLists(c);
        stopRoutines(c);
        if (c.m_enabledCalled) {
            c.m_enabledCalled = false;
            c.onDisable();
        }
        if (c.m_awoken) c.onDestroy();
    }
    if (!slot->target) return;
    stopRoutines(c);
    leaveTypeBucket(c);
    eraseValue(m_destroyComponents, &c);
    c.m_slot->target = nullptr;
    auto& v = o.m_components;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; });
    if (it != v.end()) v.erase(it);
}

void Engine::dontDestroyOnLoad(Object& obj) {
    moveTree(obj.transform().root().gameObject(), *m_persistent);
}

void Engine::moveTree(Object& top, Scene& to) {
    // An object of a scene that is being unloaded goes with it.
    if (top.m_scene == &to || top.m_scene->m_unloading) return;
    std::vector<Object*> tree;
    std::vector<Object*> stack{&top};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* c : o->transform().children())
            stack.push_back(&c->gameObject());
    }
    for (Object* o : tree) {
        auto& from = o->m_scene->m_objects;
        auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == o; });
        std::unique_ptr<Object> owned = std::move(*it);
        from.erase(it);
        o->m_scene = &to;
        auto pos = std::upper_bound(to.m_objects.begin(), to.m_objects.end(), o->id(),
                                    [](std::uint64_t id, auto& p) { return id < p->id(); });
        to.m_objects.insert(pos, std::move(owned));
    }
}

Object* Engine::find(std::string_view name) const {
    auto it = m_byName.find(name);
    if (it == m_byName.end()) return nullptr;
    for (Object* o : it->second)
        if (o->activeInHierarchy() && !o->m_removed) return o;
    return nullptr;
}

Object* Engine::findWithTag(std::string_view tag) const {
    auto it = m_byTag.find(tag);
    if (it == m_byTag.end()) return nullptr;
    for (Object* o : it->second)
        if (o->activeInHierarchy() && !o->m_removed) return o;
    return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = m_byTag.find(tag);
    if (it == m_byTag.end()) return out;
    for (Object* o : it->second)
        if (o->activeInHierarchy() && !o->m_removed) out.push_back(o);
    return out;
}

const std::vector<Object*>& Engine::objectsNamed(std::string_view name) const {
    static const std::vector<Object*> none;
    auto it = m_byName.find(name);
    return it == m_byName.end() ? none : it->second;
}

std::vector<Object*> Engine::allObjects() const {
    std::vector<Object*> out;
    for (Scene* s : loadedScenes())
        for (auto& o : s->m_objects)
            out.push_back(o.get());
    std::sort(out.begin(), out.end(), [](Object* a, Object* b) { return a->id() < b->id(); });
    return out;
}

// --- Copies ---------------------------------------------------------------------------------

namespace {

// Points references that lead into the original at the matching part of the copy.
class Remap final : public FieldVisitor {
public:
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;

    void visit(std::string_view, FieldRef f) override { apply(f); }

    void apply(const FieldRef& f) {
        if (f.kind == FieldRef::Kind::Ref) {
            auto& r = f.as<RefBase>();
            Object* target = r.object();
            if (!target) return;
            auto o = objects.find(target);
            if (o == objects.end()) return;
            if (r.ops().isObject) {
                r.ops().assign(r, o->second);
            } else if (Component* c = r.ops().component(r)) {
                auto m = components.find(c);
                if (m != components.end()) r.ops().assignComponent(r, m->second);
            }
        } else if (f.kind == FieldRef::Kind::List) {
            size_t n = f.list->size(f.ptr);
            for (size_t i = 0; i < n; ++i)
                apply(f.list->at(f.ptr, i));
        }
    }
};

} // namespace

Object& Engine::instantiate(const Object& original, Transform* parent) {
    Engine* outer = g_current;
    g_current = this;
    Remap remap;
    std::vector<Object*> created;
    Scene& scene = parent ? parent->gameObject().scene() : *m_active;

    ++m_building;
    auto copyTree = [&](auto& self, const Object& src, Object* dstParent) -> Object& {
        Object& dst = scene.createObject(src.name(), dstParent);
        created.push_back(&dst);
        remap.objects[&src] = &dst;
        dst.setTag(src.tag());
        dst.m_activeSelf = src.m_activeSelf;
        dst.refreshActive();
        dst.transform().setLocalPosition(src.transform().localPosition());
        dst.transform().setLocalRotation(src.transform().localRotation());
        dst.transform().setLocalScale(src.transform().localScale());
        for (auto& c : src.m_components) {
            if (!c->m_class->clone) {
                m_log.error(fmt::format("{} cannot be copied; the copy of {} goes without it",
                                        c->m_class->name, src.name()));
                continue;
            }
            auto copy = c->m_class->clone(*c);
            Component* raw = copy.get();
            dst.attach(std::move(copy), *c->m_class);
            remap.components[c.get()] = raw;
        }
        for (Transform* ch : src.transform().children())
            self(self, ch->gameObject(), &dst);
        return dst;
    };
    Object& root = copyTree(copyTree, original, parent ? &parent->gameObject() : nullptr);
    if (!parent) {
        root.transform().setPosition(original.transform().position());
        root.transform().setRotation(original.transform().rotation());
        root.transform().setLocalScale(original.transform().lossyScale());
    }
    for (Object* o : created)
        for (auto& c : o->m_components)
            c->reflect(remap);
    --m_building;

    std::vector<std::shared_ptr<LifeSlot>> slots;
    for (Object* o : created)
        slots.push_back(o->lifeSlot());
    if (m_building == 0)
        for (auto& s : slots) {
            auto* o = static_cast<Object*>(s->target);
            if (o && o->activeInHierarchy() && !o->m_awoken) awakeObject(*o);
        }
    g_current = outer;
    return root;
}

Object& Engine::instantiate(const Object& original, const Vec3& position, const Quat& rotation) {
    // Place the copy before its components wake, as they may read where they are.
    ++m_building;
    Object& o = instantiate(original);
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    --m_building;
    if (m_building == 0) {
        std::vector<std::shared_ptr<LifeSlot>> slots;
        std::vector<Object*> stack{&o};
        while (!stack.empty()) {
            Object* x = stack.back();
            stack.pop_back();
            slots.push_back(x->lifeSlot());
            for (Transform* c : x->transform().children())
                stack.push_back(&c->gameObject());
        }
        std::sort(slots.begin(), slots.end(), [](auto& a, auto& b) {
            return static_cast<Object*>(a->target)->id() < static_cast<Object*>(b->target)->id();
        });
        for (auto& s : slots) {
            auto* x = static_cast<Object*>(s->target);
            if (x && x->activeInHierarchy() && !x->m_awoken) awakeObject(*x);
        }
    }
    return o;
}

} // namespace engine
