/*
 * Routes component memory to the pools and routine calls to the current engine, and keeps
 * enabling, disabling and references consistent while components come and go. The life slot ties
 * these together: the destructor clears its target, and references and setEnabled() read that
 * target before they touch the component.
 */
#include <engine/core/Engine.h>
#include <engine/core/Object.h>
#include <engine/core/detail/ComponentPool.h>

namespace engine {

void* Component::operator new(std::size_t size, const ClassInfo& cls) {
    return detail::allocateComponent(cls, size);
}

void* Component::operator new(std::size_t size) {
    return detail::allocateComponent(size);
}

void Component::operator delete(void* p) {
    detail::releaseComponent(p);
}

// The language calls this form when a constructor throws after the matching new, so the place
// still returns to its pool.
void Component::operator delete(void* p, const ClassInfo&) {
    detail::releaseComponent(p);
}

Component::~Component() {
    if (m_slot) m_slot->target = nullptr;
}

std::string_view Component::typeName() const {
    // Both sides views: a std::string on one side would make the answer a dead temporary.
    return m_class ? std::string_view(m_class->name) : std::string_view("Component");
}

bool Component::isActiveAndEnabled() const {
    return m_object && m_object->activeInHierarchy() && isEnabled() && !m_destroyed;
}

std::uint64_t Component::startRoutine(Routine routine) {
    return Engine::current().startRoutine(*this, std::move(routine));
}

bool Component::startRoutine(std::string_view name) {
    auto* fn = m_class ? m_class->findRoutine(name) : nullptr;
    if (!fn) return false;
    // The registered function builds the routine for this component; true means it was found and
    // started, even if it ended at once.
    Engine::current().startRoutine(*this, (*fn)(*this));
    return true;
}

void Component::stopRoutine(std::uint64_t id) {
    Engine::current().stopRoutine(*this, id);
}

void Component::stopAllRoutines() {
    Engine::current().stopRoutines(*this);
}

void Behaviour::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Object* o = m_object;
    // Outside a live, awake, active object only the flag changes and no hook runs.
    if (!o || !m_awoken || !o->activeInHierarchy() || m_destroyed) return;
    // Holding the slot keeps it readable if a hook deletes this component.
    auto slot = lifeSlot();
    if (enabled && !m_enabledCalled) {
        // Set before the hook, so an onEnable() that calls setEnabled(false) gets its onDisable()
        // at once, nested inside.
        m_enabledCalled = true;
        onEnable();
    } else if (!enabled && m_enabledCalled) {
        m_enabledCalled = false;
        onDisable();
    }
    if (slot->target) Engine::current().updateMembership(*this);
}

Object* RefBase::object() const {
    if (!m_slot || !m_slot->target) return nullptr;
    // The target is an untyped pointer, so the cast must match the type that was stored.
    if (ops().isObject) return static_cast<Object*>(m_slot->target);
    return &static_cast<Component*>(m_slot->target)->gameObject();
}

} // namespace engine
