#pragma once
// Scene objects: a name, a tag, an active flag, a transform and a list of components.
// Objects belong to a scene, which owns them; create them through a Scene or the World calls.

#include <engine/core/ClassInfo.h>
#include <engine/core/Component.h>
#include <engine/core/Transform.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Engine;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return m_name; }
    void setName(std::string name);
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return *m_scene; }
    // Creation order across the whole run; lookups answer in this order.
    std::uint64_t id() const { return m_id; }
    // Marked by destroy(); it goes away at the end of the frame.
    bool markedForDestroy() const { return m_markedForDestroy; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "components align as the heap");
        // Side by side with the other components of its class (see Component::operator new).
        std::unique_ptr<T> c(new (classInfoOf<T>()) T(std::forward<Args>(args)...));
        T& ref = *c;
        attach(std::move(c), classInfoOf<T>());
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (auto& c : m_components)
            if (auto* t = cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // On this object or below it, depth first; inactive objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* c : m_transform.children())
            if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    // By class name ("GamemangerScript"), for the runner and the inspector.
    Component* getComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Calls the handler of that name on every component that has one; no receiver required.
    // An inactive object receives nothing.
    void sendMessage(std::string_view message);

    const std::shared_ptr<LifeSlot>& lifeSlot() const { return m_slot; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    Object(Scene& scene, std::string name, std::uint64_t id);

    template <class T>
    static T* cast(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return &c->classInfo() == &classInfoOf<T>() ? static_cast<T*>(c) : nullptr;
        } else {
            return detail::kindCast<T>(c);
        }
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto& c : m_components)
            if (auto* t = cast<T>(c.get())) out.push_back(t);
        for (Transform* c : m_transform.children())
            c->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c, const ClassInfo& info);
    void parentChanged();
    void refreshActive();

    Scene* m_scene;
    Engine* m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    std::uint64_t m_id;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_awoken = false;
    bool m_markedForDestroy = false;
    bool m_removed = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    std::shared_ptr<LifeSlot> m_slot;
};

// A reference to an object or component that reads as empty once its target is removed.
class RefBase {
public:
    // Object referred to (for a component, the object carrying it); null when empty.
    Object* object() const;
    bool empty() const { return !m_slot || !m_slot->target; }
    void reset() { m_slot.reset(); }

    // How the runner, the inspector and cloning read and set a reference without its type.
    struct Ops {
        bool isObject;
        // Rebinds to `o` (for a component reference, to its first component of the type);
        // false when `o` has none.
        bool (*assign)(RefBase&, Object* o);
        // Rebinds to the component `c` when it is of the type.
        bool (*assignComponent)(RefBase&, Component* c);
        Component* (*component)(const RefBase&);
    };
    virtual const Ops& ops() const = 0;

protected:
    RefBase() = default;
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;
    ~RefBase() = default;
    std::shared_ptr<LifeSlot> m_slot;
};

template <class T>
class Ref final : public RefBase {
    static constexpr bool kObject = std::is_same_v<T, Object>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { *this = p; }
    Ref(T& p) { *this = &p; }
    Ref& operator=(T* p) {
        m_slot = p ? p->lifeSlot() : nullptr;
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        m_slot.reset();
        return *this;
    }

    T* get() const {
        if (!m_slot || !m_slot->target) return nullptr;
        if constexpr (kObject)
            return static_cast<Object*>(m_slot->target);
        else
            return static_cast<T*>(static_cast<Component*>(m_slot->target));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    const Ops& ops() const override {
        static const Ops o{kObject,
                           [](RefBase& r, Object* obj) -> bool {
                               auto& self = static_cast<Ref&>(r);
                               if constexpr (kObject) {
                                   self = obj;
                                   return true;
                               } else {
                                   T* c = obj ? obj->getComponent<T>() : nullptr;
                                   self = c;
                                   return c != nullptr || obj == nullptr;
                               }
                           },
                           [](RefBase& r, Component* c) -> bool {
                               if constexpr (kObject) {
                                   return false;
                               } else {
                                   T* t = dynamic_cast<T*>(c);
                                   if (!t) return false;
                                   static_cast<Ref&>(r) = t;
                                   return true;
                               }
                           },
                           [](const RefBase& r) -> Component* {
                               if constexpr (kObject)
                                   return nullptr;
                               else
                                   return static_cast<const Ref&>(r).get();
                           }};
        return o;
    }
};

inline Transform& Component::transform() const {
    return m_object->transform();
}

} // namespace engine
