// Copies of objects (instantiate), with references into the original pointed at the copy.

#include <engine/core/Engine.h>
#include <engine/core/Field.h>
#include <engine/core/detail/EngineShared.h>

#include <algorithm>

namespace engine {

using detail::g_current;

// --- Copies ---------------------------------------------------------------------------------

namespace {

// Points references that lead into the original at the matching part of the copy.
class Remap final : public FieldVisitor {
public:
    // Original to copy, both maps filled while the tree is copied and read only afterwards.
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;

    void visit(std::string_view, FieldRef f) override { apply(f); }

    // Handles one field and calls itself for list elements, so references in nested lists are
    // reached too.
    void apply(const FieldRef& f) {
        if (f.kind == FieldRef::Kind::Ref) {
            auto& r = f.as<RefBase>();
            Object* target = r.object();
            if (!target) return;
            auto o = objects.find(target);
            // A target outside the copied tree is shared: the copy keeps pointing at the same
            // object as the original.
            if (o == objects.end()) return;
            if (r.ops().isObject) {
                r.ops().assign(r, o->second);
            } else if (Component* c = r.ops().component(r)) {
                // A component that could not be cloned has no entry, and the reference to it stays
                // as it was.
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

// Works in three passes: copy the tree, remap references, then wake the copies. Without a parent
// the copy goes to the active scene, whichever scene the original is in.
Object& Engine::instantiate(const Object& original, Transform* parent) {
    Engine* outer = g_current;
    g_current = this;
    Remap remap;
    std::vector<Object*> created;
    Scene& scene = parent ? parent->gameObject().scene() : *m_active;

    // While this count is above zero waking is deferred, so no awake() sees a half-built copy or a
    // reference still leading into the original.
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
            // Taken before the move below empties the owning pointer; the remap needs the address.
            Component* raw = copy.get();
            dst.attach(std::move(copy), *c->m_class);
            remap.components[c.get()] = raw;
        }
        for (Transform* ch : src.transform().children())
            self(self, ch->gameObject(), &dst);
        return dst;
    };
    Object& root = copyTree(copyTree, original, parent ? &parent->gameObject() : nullptr);
    // A copy without a parent loses the original's ancestors, so its world placement is written
    // over the local one. With the original at local x 2 under an unrotated, unscaled parent at x
    // 10, the copy would land at 2; this puts it at 12.
    if (!parent) {
        root.transform().setPosition(original.transform().position());
        root.transform().setRotation(original.transform().rotation());
        root.transform().setLocalScale(original.transform().lossyScale());
    }
    // Needs every copy to exist already, since a field may refer to a part of the tree that was
    // copied later than its owner.
    for (Object* o : created)
        for (auto& c : o->m_components)
            c->reflect(remap);
    --m_building;

    // Waking one object can remove others in the list, so slots are kept instead of pointers: a
    // removed object reads as null and is skipped.
    std::vector<std::shared_ptr<LifeSlot>> slots;
    for (Object* o : created)
        slots.push_back(o->lifeSlot());
    // Inside an outer build nothing wakes here; that is left to whoever brings the count back to
    // zero.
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
    // The raised count makes the inner call skip its own waking: it goes from 1 to 2 and back to
    // 1, never 0.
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
        // Restores creation order, as ids only grow. The stack takes the last child first, so a
        // root 5 with children 6 and 7 is collected as 5, 7, 6 and wakes as 5, 6, 7. Sorting reads
        // every target, so it must come before the first awake.
        std::sort(slots.begin(), slots.end(), [](auto& a, auto& b) {
            return static_cast<Object*>(a->target)->id() < static_cast<Object*>(b->target)->id();
        });
        for (auto& s : slots) {
            auto* x = static_cast<Object*>(s->target);
            // An earlier awake() may have removed, deactivated or already woken this one.
            if (x && x->activeInHierarchy() && !x->m_awoken) awakeObject(*x);
        }
    }
    return o;
}

} // namespace engine
