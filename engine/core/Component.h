#pragma once
// Components: the pieces of logic and data attached to scene objects.
//
// A component overrides the lifecycle hooks it needs. The engine finds out at compile time,
// when the component is added, which per-frame hooks a class overrides, and only those are
// called every frame. `Behaviour` adds the enabled flag: a disabled behaviour gets no start,
// no per-frame calls and no GUI passes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class Object;
class Transform;
class FieldVisitor;
class Routine;
class Collider;
struct Collision;
struct ControllerColliderHit;
struct ClassInfo;

// What a reference to an object or component points at; cleared when its target goes away.
struct LifeSlot {
    void* target = nullptr;
};

class Component {
public:
    Component() = default;
    // Copies carry a component's settings only, never its place in a scene (used by cloning).
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& gameObject() const { return *m_object; }
    Transform& transform() const;
    const ClassInfo& classInfo() const { return *m_class; }
    std::string_view typeName() const;

    // Lifecycle, in the order of the frame loop.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts reported by physics after each physics step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collision&) {}
    virtual void onControllerColliderHit(ControllerColliderHit&) {}
    // A retained-interface button on this object was clicked (for click listeners).
    virtual void onPointerClick() {}

    // Lists the public fields by name for the runner, the inspector and tests.
    virtual void reflect(FieldVisitor&) {}

    // Behaviours answer their enabled flag; plain components are always enabled.
    virtual bool isEnabled() const { return true; }
    bool isActiveAndEnabled() const;
    bool started() const { return m_started; }

    // Timed routines owned by this component: they end when it is removed.
    // Starting runs the routine at once up to its first wait. Returns a routine id (0 if the
    // routine ended without waiting).
    std::uint64_t startRoutine(Routine routine);
    // Starts the routine registered under `name` by this component's class on this component;
    // false (and nothing started) when the class has no routine of that name.
    bool startRoutine(std::string_view name);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();

    const std::shared_ptr<LifeSlot>& lifeSlot() const { return m_slot; }

    // Components live in pools, those of one class side by side (detail/ComponentPool.h):
    // `new (classInfoOf<T>()) T` places one in its class's pool, a plain `new T` in the pool of
    // its size. Deleting one gives its place back, whichever pool it came from.
    static void* operator new(std::size_t size, const ClassInfo& cls);
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* at) { return at; }
    static void operator delete(void* p);
    static void operator delete(void* p, const ClassInfo&);
    static void operator delete(void*, void*) {}

private:
    friend class Object;
    friend class Engine;
    friend class Behaviour;

    Object* m_object = nullptr;
    const ClassInfo* m_class = nullptr;
    std::shared_ptr<LifeSlot> m_slot;
    bool m_awoken = false;
    bool m_enabledCalled = false; // onEnable delivered, onDisable owed
    bool m_started = false;
    bool m_destroyed = false;
    bool m_inRegistries = false; // in the registries of its class (see Engine::active)
    std::int32_t m_listSlot[4] = {-1, -1, -1, -1};   // places in the per-frame call lists
    std::int32_t m_typeBucket = -1, m_typeSlot = -1; // place in the lookups by type
    std::int32_t m_startSlot = -1;                   // place in the start queue
};

class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isEnabled() const override { return m_enabled; }

private:
    bool m_enabled = true;
};

} // namespace engine
