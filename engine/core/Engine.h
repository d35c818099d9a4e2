#pragma once
// The running engine: scenes, objects, time, timed routines, the log, the settings store,
// input and the systems that join the frame loop. One engine is current at a time; the game's
// static calls (Time, Prefs, Input, SceneManager, the World functions) go to it.
//
// One frame (step()):
//   1. start() for every enabled component on an active object that has not started yet;
//   2. fixed steps: for every whole fixedDeltaTime of accumulated game time, fixedUpdate() on
//      all, then the systems' fixed step (physics and its reports);
//   3. input is latched; the systems dispatch retained-interface clicks;
//   4. update() on all; timed routines whose wait is over resume; lateUpdate() on all;
//   5. rendering, then the immediate-mode GUI passes (onGUI());
//   6. end of frame: objects removed with destroy() go away; a requested scene load happens
//      (the last request of the frame wins); the settings store flushes this frame's writes.

#include <engine/core/FrameProfile.h>
#include <engine/core/Log.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/core/Scene.h>
#include <engine/core/System.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/prefs/SettingsStore.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

// The components of one type that a registry holds, walked by index so that members joining or
// leaving while a system walks it cannot leave it pointing at freed storage.
template <class T>
class ActiveView {
public:
    explicit ActiveView(const std::vector<Component*>& members) : m_members(&members) {}
    size_t size() const { return m_members->size(); }
    bool empty() const { return m_members->empty(); }
    T* operator[](size_t i) const { return static_cast<T*>((*m_members)[i]); }

    struct iterator {
        const std::vector<Component*>* members;
        size_t i;
        T* operator*() const { return static_cast<T*>((*members)[i]); }
        iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const iterator&) const { return i < members->size(); }
    };
    iterator begin() const { return {m_members, 0}; }
    iterator end() const { return {m_members, m_members->size()}; }

private:
    const std::vector<Component*>* m_members;
};

class Engine {
public:
    struct Config {
        float fixedDeltaTime = 0.02f;
        // Install physics, the retained interface and audio (off for bare core tests).
        bool standardSystems = true;
    };

    Engine();
    explicit Engine(Config config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& current();
    static Engine* currentOrNull();

    // Runs one frame of `unscaledDeltaTime` seconds.
    void step(double unscaledDeltaTime);
    // Runs frames of `dt` until `seconds` of unscaled time have passed.
    void run(double seconds, double dt = 1.0 / 60.0);

    // --- Subsystems -------------------------------------------------------------------------
    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }
    Log& log() { return m_log; }
    // Where the frame time went; off (and free) until switched on.
    FrameProfile& profile() { return m_profile; }
    const Log& log() const { return m_log; }
    InputState& input() { return m_input; }
    const InputState& input() const { return m_input; }
    SettingsStore& prefs() { return *m_prefs; }
    void setPrefs(std::unique_ptr<SettingsStore> store);

    template <class S>
    S& addSystem(std::unique_ptr<S> s) {
        S& ref = *s;
        m_systems.push_back(std::move(s));
        m_systemByType.clear();
        for (auto& sc : loadedScenes())
            ref.sceneCreated(*sc);
        return ref;
    }
    // The first system of type S; looked up once per type, then remembered.
    template <class S>
    S* system() const {
        const auto id = static_cast<size_t>(detail::typeSlot<S>());
        if (id < m_systemByType.size() && m_systemByType[id].known)
            return static_cast<S*>(m_systemByType[id].system);
        S* found = nullptr;
        for (auto& s : m_systems)
            if ((found = dynamic_cast<S*>(s.get()))) break;
        if (m_systemByType.size() <= id) m_systemByType.resize(id + 1);
        m_systemByType[id] = {true, found};
        return found;
    }

    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float v) { m_listenerVolume = v; }

    // --- Scenes -----------------------------------------------------------------------------
    // The build list, filled by the content: index and name of each scene and its builder.
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(m_buildList.size()); }
    int buildIndexOf(std::string_view name) const; // -1 when not in the build list
    const std::string& sceneNameOf(int buildIndex) const;
    // The builder registered under the index; null when there is none.
    const SceneBuilder* sceneBuilderOf(int buildIndex) const;

    // Replaces the running scene at once (start-up and tests). Returns false for an unknown
    // index.
    bool loadSceneNow(int buildIndex);
    // Requests a single-scene load at the end of the frame; the last request of a frame wins.
    // Unknown scenes are logged as errors and ignored.
    void requestLoad(int buildIndex);
    void requestLoad(std::string_view name);
    std::shared_ptr<AsyncOperation> requestLoadAsync(int buildIndex);

    Scene& activeScene();
    Scene& persistentScene() { return *m_persistent; }
    std::vector<Scene*> loadedScenes() const;
    // A scene that no build-list entry made (tests build their fixture scenes in it).
    Scene& createScene(std::string name = "test", int buildIndex = -1);

    void quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // --- Objects ----------------------------------------------------------------------------
    Object& createObject(std::string name, Object* parent = nullptr);
    // A copy of `original` and everything below it, with all components; references between
    // parts of the copy point into the copy. The copy keeps the original's name.
    Object& instantiate(const Object& original, Transform* parent = nullptr);
    Object& instantiate(const Object& original, const Vec3& position, const Quat& rotation);
    void destroy(Object& obj);
    void destroy(Component& c);
    void destroyImmediate(Object& obj);
    void destroyImmediate(Component& c);
    void dontDestroyOnLoad(Object& obj);
    // Raised whenever objects move to another scene, so that what keeps per-scene state about
    // objects (the physics worlds) looks for movers only then.
    std::uint64_t treeMoves() const { return m_treeMoves; }

    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        T* best = nullptr;
        for (auto& b : m_types) {
            if (b.components.empty()) continue;
            if (!isCompatible<T>(b)) continue;
            for (Component* c : b.components)
                if (c && c->gameObject().activeInHierarchy()) {
                    if (!best || c->gameObject().id() < best->gameObject().id())
                        best = static_cast<T*>(c);
                    break;
                }
        }
        return best;
    }
    // Raised whenever an object is created, removed, renamed or retagged or turns active or
    // inactive, and whenever a component is added or removed: until it changes, the lookups
    // (find, findWithTag, findObjectOfType, findObjectsOfType) give the same answers, so a
    // component that keeps what it found knows when to look again.
    std::uint64_t lookupsVersion() const { return m_lookupsVersion; }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto& b : m_types) {
            if (b.components.empty() || !isCompatible<T>(b)) continue;
            for (Component* c : b.components)
                if (c && c->gameObject().activeInHierarchy()) out.push_back(static_cast<T*>(c));
        }
        // Stable: components of one object keep their order on it.
        std::stable_sort(out.begin(), out.end(),
                         [](T* a, T* b) { return a->gameObject().id() < b->gameObject().id(); });
        return out;
    }
    // The components of type T (or derived from it) that are enabled on active objects, in the
    // creation order of their objects (and their order on an object): a registry they join and
    // leave as that changes, for the systems that walk them every frame instead of scanning.
    template <class T>
    ActiveView<T> active() {
        const int id = detail::typeSlot<T>();
        if (static_cast<size_t>(id) >= m_registries.size() || !m_registries[id].matches)
            openRegistry(id,
                         [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        return ActiveView<T>(m_registries[static_cast<size_t>(id)].members);
    }
    // Every object of every loaded scene, in creation order.
    std::vector<Object*> allObjects() const;
    // Every object of that name, active or not, in creation order (the runner's lookups).
    const std::vector<Object*>& objectsNamed(std::string_view name) const;

    // --- Routines (through Component) -------------------------------------------------------
    std::uint64_t startRoutine(Component& owner, Routine routine);
    void stopRoutine(Component& owner, std::uint64_t id);
    void stopRoutines(Component& owner);
    int runningRoutines() const;

private:
    friend class Object;
    friend class Component;
    friend class Behaviour;
    friend class Scene;
    friend struct WaitForSeconds;

    struct TypeBucket {
        const ClassInfo* info;
        std::vector<Component*> components; // creation order of their objects; null = removed
        std::uint64_t lastId = 0;           // highest object id added so far
        // Per registry id: whether the class belongs to it (-1 not yet asked).
        std::vector<signed char> inRegistry;
    };
    struct Registry {
        bool (*matches)(const Component&) = nullptr; // asked once per class, never per frame
        std::vector<Component*> members;
    };
    void openRegistry(int id, bool (*matches)(const Component&));
    bool bucketInRegistry(TypeBucket& bucket, const Component& sample, int id);
    // Joins or leaves the registries of its class as it is now live or not.
    void updateRegistries(Component& c);
    void leaveRegistries(Component& c);
    // Whether the bucket's class is a kind of T: asked of the class once, so the lookups the
    // game makes every frame do not cast every bucket they pass.
    template <class T>
    static bool isCompatible(const TypeBucket& b) {
        if (b.info == &classInfoOf<T>()) return true;
        for (Component* c : b.components)
            if (c) return detail::kindCast<T>(c) != nullptr;
        return false;
    }
    struct RoutineEntry {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool dead = false;
    };
    struct Build {
        std::string name;
        SceneBuilder builder;
    };

    // Object and component bookkeeping.
    std::uint64_t nextId() { return ++m_lastId; }
    void registered(Object& o);
    void unregistered(Object& o);
    void componentAttached(Component& c);
    void awakeObject(Object& o);
    void activationChanged(Object& o, bool nowActive);
    void updateMembership(Component& c);
    void addToLists(Component& c);
    void removeFromLists(Component& c);
    void renamed(Object& o, const std::string& before);
    void retagged(Object& o, const std::string& before);
    // `parentGoing`: the parent is being removed too and no longer lists its children.
    void removeObjectNow(Object& o, bool parentGoing = false);
    void sweepRemovedFromLookups();
    // Hands `top` and everything below it to the scene `to`.
    void moveTree(Object& top, Scene& to);
    void removeComponentNow(Component& c);
    void leaveTypeBucket(Component& c);
    void compactLists();

    // Frame phases.
    void runStarts();
    void runFixedSteps();
    // A system hook on every system, and an engine phase, timed while profiling.
    template <class F>
    void eachSystem(int hook, F&& call);
    template <class F>
    void timedPhase(int phase, F&& run);
    void callList(int list, void (Component::*fn)());
    void resumeRoutines();
    void endOfFrame();
    void performLoad(int buildIndex);
    void unloadScene(std::unique_ptr<Scene>& scene);
    void buildScene(Scene& scene, const SceneBuilder& builder);

    Config m_config;
    TimeState m_time;
    Log m_log;
    FrameProfile m_profile;
    InputState m_input;
    std::unique_ptr<SettingsStore> m_prefs;
    std::vector<std::unique_ptr<System>> m_systems;
    struct KnownSystem {
        bool known = false;
        System* system = nullptr;
    };
    mutable std::vector<KnownSystem> m_systemByType; // by type id, see system()
    float m_listenerVolume = 1;
    bool m_quitRequested = false;
    Engine* m_previous = nullptr;

    std::vector<Build> m_buildList;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::vector<std::unique_ptr<Scene>> m_extraScenes;
    int m_building = 0; // scenes being built defer awake until the builder is done
    int m_requestedLoad = -1;
    std::shared_ptr<AsyncOperation> m_asyncLoad;

    std::uint64_t m_lastId = 0;
    std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>> m_byName;
    std::unordered_map<std::string, std::vector<Object*>, StringHash, std::equal_to<>> m_byTag;
    std::vector<TypeBucket> m_types;
    std::vector<Registry> m_registries; // by registry id
    std::vector<Component*> m_lists[Hook::kListCount];
    bool m_listsDirty = false;
    int m_passes = 0; // call passes running; the lists are compacted only outside them
    bool m_removedInLookups = false; // removed objects wait in m_byName/m_byTag to be swept
    std::vector<Component*> m_startQueue;
    std::vector<Object*> m_destroyObjects;
    std::vector<Component*> m_destroyComponents;

    std::vector<RoutineEntry> m_routines;
    std::uint64_t m_lastRoutineId = 0;
    std::uint64_t m_treeMoves = 0;
    std::uint64_t m_lookupsVersion = 0;
};

} // namespace engine
