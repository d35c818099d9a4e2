// Objects and components coming and going: a component joining its type's list, waking,
// enabling and disabling with its object, the per-frame lists, removal, and moving a tree of
// objects to another scene.

#include <engine/core/Engine.h>
#include <engine/core/detail/EngineShared.h>

#include <algorithm>

namespace engine {

using detail::eraseValue;

// --- Objects --------------------------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
    // Without a parent the object goes to the active scene, which must exist.
    Scene& s = parent ? parent->scene() : *m_active;
    return s.createObject(std::move(name), parent);
}
// Files the component under its class, then wakes it at once if its object is active. While a
// scene is being built the waking is left to buildScene.
void Engine::componentAttached(Component& c) {
    ++m_lookupsVersion;
    size_t bucketIndex = 0;
    while (bucketIndex < m_types.size() && m_types[bucketIndex].info != c.m_class)
        ++bucketIndex;
    // Buckets are appended and compactLists keeps even empty ones, so the index stored in
    // m_typeBucket stays valid.
    if (bucketIndex == m_types.size()) m_types.push_back(TypeBucket{c.m_class, {}, 0, {}});
    TypeBucket& bucket = m_types[bucketIndex];
    c.m_typeBucket = static_cast<std::int32_t>(bucketIndex);
    // Keep creation order of the objects. Nearly always an append, which must not walk back
    // over the holes that removed components left.
    auto& v = bucket.components;
    const std::uint64_t id = c.gameObject().id();
    size_t at = v.size();
    // Only a component on an older object needs the walk. With objects 4 and 9 in the bucket, one
    // on object 6 gets slot 1 and the one on 9 moves to slot 2.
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
        // awake() may have removed or disabled the component, or toggled its object so that
        // onEnable has already been called.
        if (slot->target && c.isEnabled() && c.gameObject().activeInHierarchy() &&
            !c.m_enabledCalled) {
            c.m_enabledCalled = true;
            c.onEnable();
        }
        if (slot->target) updateMembership(c);
    }
}

// Wakes the components in order, calling onEnable right after each awake. The size is read anew
// each time because awake() may add components; those wake in componentAttached and are passed
// over here by m_awoken.
void Engine::awakeObject(Object& o) {
    // Set first, so that an activation change from within awake() doesn't enter this method again.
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
        // If an awake() deactivated the object, the later components are still awoken but not
        // enabled.
        if (!slot->target || !o.activeInHierarchy()) continue;
        if (c->isEnabled() && !c->m_enabledCalled) {
            c->m_enabledCalled = true;
            c->onEnable();
            if (!objSlot->target) return;
        }
        if (slot->target) updateMembership(*c);
    }
}

// Brings the components in line with the object's new state. The first activation goes through
// awakeObject.
void Engine::activationChanged(Object& o, bool nowActive) {
    ++m_lookupsVersion;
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

// Can be called at any time after a state change: the slot numbers show what the component is
// already in, so nothing is added twice.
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
        // Bit l of hooks stands for list l: hooks of binary 0110 puts the component in lists 1 and
        // 2. A slot of 0 or more means it is already there.
        if (!(hooks & (1u << l)) || c.m_listSlot[l] >= 0) continue;
        c.m_listSlot[l] = static_cast<std::int32_t>(m_lists[l].size());
        m_lists[l].push_back(&c);
    }
}

// Entries are set to null, not erased, as a pass may be running over the list and erasing would
// make the other stored slots wrong.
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

// Only queues the object. It stays active and keeps getting its callbacks until endOfFrame removes
// it.
void Engine::destroy(Object& obj) {
    if (obj.m_markedForDestroy) return;
    obj.m_markedForDestroy = true;
    m_destroyObjects.push_back(&obj);
}

void Engine::destroy(Component& c) {
    if (c.m_destroyed) return;
    m_destroyComponents.push_back(&c);
}

// Removes the object before returning, so the caller must not use obj afterwards.
void Engine::destroyImmediate(Object& obj) {
    removeObjectNow(obj);
}

void Engine::destroyImmediate(Component& c) {
    removeComponentNow(c);
}

// Removes in a fixed order: callbacks, children, lookups, and the owning pointer last. Handlers
// can remove this same object in a nested call, so objSlot is checked after each of them.
// parentGoing tells that the parent has already emptied its child list.
void Engine::removeObjectNow(Object& o, bool parentGoing) {
    auto objSlot = o.lifeSlot();
    if (!objSlot->target) return;
    // Callbacks first, while the object is still whole.
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component* c = o.m_components[i].get();
        if (c->m_destroyed) continue;
        // Set before the handlers, so a nested removal passes over this component instead of
        // calling them again.
        c->m_destroyed = true;
        removeFromLists(*c);
        stopRoutines(*c);
        if (c->m_enabledCalled) {
            c->m_enabledCalled = false;
            c->onDisable();
        }
        // A component that was never awoken gets no onDestroy.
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
            // This object is already gone, so the child must not follow its parent pointer to it.
            if (!objSlot->target) child->transform().m_parent = nullptr; // went before it
            removeObjectNow(*child, true);
        }
        if (!objSlot->target) return;
    }

    for (auto& c : o.m_components) {
        stopRoutines(*c);
        eraseValue(m_destroyComponents, c.get());
        // Tells holders of the life slot that the component is gone before its memory is freed.
        c->m_slot->target = nullptr;
        leaveTypeBucket(*c);
    }
    eraseValue(m_destroyObjects, &o);
    o.m_removed = true;
    ++m_lookupsVersion;
    if (o.m_scene->m_unloading)
        m_removedInLookups = true; // swept when the scene is gone
    else
        unregistered(o);
    if (Transform* p = o.transform().parent(); p && !parentGoing)
        eraseValue(p->m_children, &o.transform());
    o.m_slot->target = nullptr;
    // An unloading scene keeps its objects in a list of its own until they are all removed.
    auto& objs = o.m_scene->m_objects;
    // For an object unloadScene has taken out of the list, nothing is found here and it is freed
    // later. Otherwise the erase frees o, so it has to come last.
    auto it = std::find_if(objs.begin(), objs.end(), [&](auto& p) { return p.get() == &o; });
    if (it != objs.end()) objs.erase(it);
}
// Leaves a hole for compactLists to close, so the other components' slots stay right. The slot of
// -1 makes a second call do nothing.
void Engine::leaveTypeBucket(Component& c) {
    if (c.m_typeSlot < 0) return;
    ++m_lookupsVersion;
    leaveRegistries(c);
    m_types[static_cast<size_t>(c.m_typeBucket)].components[static_cast<size_t>(c.m_typeSlot)] =
        nullptr;
    c.m_typeSlot = -1;
    m_listsDirty = true;
}

void Engine::removeComponentNow(Component& c) {
    auto slot = c.lifeSlot();
    if (!slot->target) return;
    // Taken before the handlers run, as c can't be asked for it once it has been freed.
    Object& o = c.gameObject();
    // If c is already marked, its handlers have been called or are running, so only the rest of
    // the removal is done.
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
    // Frees c; nothing may touch it after this.
    if (it != v.end()) v.erase(it);
}

// Moves the whole tree from its root, so parent and children stay in one scene. Loads unload only
// the active scene, so the persistent one is left alone.
void Engine::dontDestroyOnLoad(Object& obj) {
    moveTree(obj.transform().root().gameObject(), *m_persistent);
}

void Engine::moveTree(Object& top, Scene& to) {
    // An object of a scene that is being unloaded goes with it.
    if (top.m_scene == &to || top.m_scene->m_unloading) return;
    ++m_treeMoves;
    // The tree is gathered before anything moves. The order of the walk doesn't matter, as each
    // object is inserted by id below.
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
        // Only the ownership moves: the object keeps its address, so pointers to it in the lookups
        // and lists stay valid.
        std::unique_ptr<Object> owned = std::move(*it);
        from.erase(it);
        o->m_scene = &to;
        // Keeps the target scene sorted by id: an object 5 moved into [2, 8] lands between them.
        auto pos = std::upper_bound(to.m_objects.begin(), to.m_objects.end(), o->id(),
                                    [](std::uint64_t id, auto& p) { return id < p->id(); });
        to.m_objects.insert(pos, std::move(owned));
    }
}

} // namespace engine
