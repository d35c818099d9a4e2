/*
 * Keeps an object's name, tag, active state and components, tells the engine when they change, and
 * lets a scene create and list its objects. Activation changes and message handlers may end in the
 * removal of the object itself, so a copy of its shared LifeSlot is held across them and its
 * target, nulled by ~Object, is checked before going on.
 */
#include <engine/core/Engine.h>
#include <engine/core/Object.h>

namespace engine {

Object::Object(Scene& scene, std::string name, std::uint64_t id)
    : m_scene(&scene), m_engine(&scene.engine()), m_name(std::move(name)), m_id(id),
      m_transform(*this), m_slot(std::make_shared<LifeSlot>(LifeSlot{this})) {}

// The slots are cleared before the members are destroyed, so references already read as empty
// while the components' destructors run.
Object::~Object() {
    m_slot->target = nullptr;
    for (auto& c : m_components)
        c->m_slot->target = nullptr;
}

void Object::setName(std::string name) {
    if (name == m_name) return;
    // The engine is told after the change, so the old name has to be saved to pass along.
    std::string before = std::move(m_name);
    m_name = std::move(name);
    m_engine->renamed(*this, before);
}

void Object::setTag(std::string tag) {
    if (tag == m_tag) return;
    std::string before = std::move(m_tag);
    m_tag = std::move(tag);
    m_engine->retagged(*this, before);
}

void Object::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    refreshActive();
}

void Object::refreshActive() {
    const Transform* p = m_transform.parent();
    const bool now = m_activeSelf && (!p || p->gameObject().m_activeInHierarchy);
    // Children see this flag alone of their parent, so an unchanged result ends the walk.
    // Switching a parent off reaches an active child, but stops at one already off by its own
    // flag.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    auto slot = m_slot;
    m_engine->activationChanged(*this, now);
    // The local copy of the slot outlives the object, where m_slot would be a member of something
    // already gone.
    if (!slot->target) return;
    auto children = m_transform.children();
    for (Transform* c : children)
        c->gameObject().refreshActive();
}

void Object::parentChanged() {
    // An object lives in its parent's scene, so that it stays or goes with the parent when a
    // scene is unloaded.
    if (const Transform* p = m_transform.parent(); p && p->gameObject().m_scene != m_scene)
        m_engine->moveTree(*this, *p->gameObject().m_scene);
    refreshActive();
}

void Object::attach(std::unique_ptr<Component> c, const ClassInfo& info) {
    c->m_object = this;
    c->m_class = &info;
    c->m_slot = std::make_shared<LifeSlot>(LifeSlot{c.get()});
    // Taken before the move, which leaves c null.
    Component& ref = *c;
    m_components.push_back(std::move(c));
    m_engine->componentAttached(ref);
}

Component* Object::getComponent(std::string_view className) const {
    for (auto& c : m_components)
        if (c->classInfo().name == className) return c.get();
    return nullptr;
}

void Object::sendMessage(std::string_view message) {
    if (!m_activeInHierarchy) return;
    auto slot = m_slot;
    // Handlers may add or remove components; walk a snapshot of live ones.
    std::vector<std::shared_ptr<LifeSlot>> comps;
    // Components added by a handler are not in the snapshot and miss this message; removed ones
    // are skipped by their null target.
    for (auto& c : m_components)
        comps.push_back(c->lifeSlot());
    for (auto& s : comps) {
        if (!slot->target) return;
        auto* c = static_cast<Component*>(s->target);
        if (!c) continue;
        if (auto* handler = c->classInfo().findMessage(message)) (*handler)(*c);
    }
}

Scene::Scene(Engine& engine, int buildIndex, std::string name, bool persistent)
    : m_engine(&engine), m_buildIndex(buildIndex), m_name(std::move(name)),
      m_persistent(persistent) {}

Scene::~Scene() = default;

Object& Scene::createObject(std::string name, Object* parent) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Object> o(new Object(*this, std::move(name), m_engine->nextId()));
    Object& ref = *o;
    m_objects.push_back(std::move(o));
    m_engine->registered(ref);
    if (parent) ref.transform().setParent(&parent->transform(), false);
    // Asked after parenting, since the parent's state can change the answer.
    if (m_engine->m_building == 0 && ref.activeInHierarchy()) ref.m_awoken = true;
    return ref;
}

std::vector<Object*> Scene::rootObjects() const {
    std::vector<Object*> out;
    for (auto& o : m_objects)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

} // namespace engine
