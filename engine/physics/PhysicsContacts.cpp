// Contacts gathered in each substep, and the trigger and collision reports made of them and
// delivered to the components on both sides.

#include <engine/physics/PhysicsWorld.h>

#include <algorithm>
#include <utility>

namespace engine {

using namespace detail;

namespace {

// Contacts closer than this count as touching for the collision reports; triggers need a real
// overlap.
constexpr btScalar kContactSlop = 0.005f;
// A pair in contact stays in contact (for the reports) while this close, so a resting body
// that rocks within Bullet's contact margin does not collide anew.
constexpr btScalar kContactKeep = 0.02f;

} // namespace

// --- Contacts and reports -------------------------------------------------------------------

const BodyProxy* PhysicsWorld::ownerOf(const btCollisionObject* o) {
    // A body's object leads to that body, and a collider's own object to the body it follows, or
    // null when it has none. Objects with neither tag give null.
    if (!o) return nullptr;
    if (o->getUserIndex() == kBodyTag) return static_cast<const BodyProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderTag)
        return static_cast<const ColliderProxy*>(o->getUserPointer())->body;
    return nullptr;
}

namespace {
ColliderProxy* proxyOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kBodyTag) {
        auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        if (b->children.empty()) return nullptr;
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->children.size())
            return b->children[static_cast<size_t>(childIndex)];
        return b->children.front();
    }
    return nullptr;
}

// Where a pair of this key is or would go in a list of pairs in key order.
template <class Pairs, class Key>
auto pairPlace(Pairs& pairs, const Key& key) {
    return std::lower_bound(pairs.begin(), pairs.end(), key,
                            [](const auto& pair, const Key& k) { return pair.key < k; });
}

template <class Pairs, class Key>
bool holdsPair(const Pairs& pairs, const Key& key) {
    const auto it = pairPlace(pairs, key);
    return it != pairs.end() && it->key == key;
}

} // namespace

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
    ColliderProxy* p = proxyOf(o, childIndex);
    return p ? p->collider : nullptr;
}

void PhysicsWorld::gatherContacts(int substep) {
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) &
                              btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const btScalar distance = pt.getDistance();
            if (distance > kContactKeep) continue;
            ColliderProxy* p0 = proxyOf(o0, pt.m_index0);
            ColliderProxy* p1 = proxyOf(o1, pt.m_index1);
            if (!p0 || !p1 || p0 == p1) continue;
            const bool firstIs0 = p0->serial < p1->serial;
            ColliderProxy* a = firstIs0 ? p0 : p1;
            ColliderProxy* b = firstIs0 ? p1 : p0;
            const Key key{a->serial, b->serial};
            // Triggers need a real overlap to enter, touching to collide; either pair stays
            // while within the keep distance.
            const btScalar enter = trigger ? 0 : kContactSlop;
            if (distance >= enter && !holdsPair(trigger ? m_triggerPairs : m_collisionPairs, key))
                continue;
            auto& pairs = trigger ? m_stepTriggerPairs : m_stepCollisionPairs;
            auto it = pairPlace(pairs, key);
            if (it == pairs.end() || it->key != key) {
                it = pairs.insert(it, Pair{});
                Pair& fresh = *it;
                fresh.key = key;
                fresh.a = a;
                fresh.b = b;
                fresh.firstSubstep = substep;
                if (!trigger) {
                    auto velocityOf = [](ColliderProxy* c) {
                        return c->body && !c->body->kinematic ? c->body->prevVelocity
                                                              : btVector3(0, 0, 0);
                    };
                    fresh.relativeVelocity = toVec(velocityOf(a) - velocityOf(b));
                }
            }
            Pair& pair = *it;
            if (trigger || pair.firstSubstep != substep || pair.contacts.size() >= 4) continue;
            ContactPoint c;
            c.point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0; turn it towards a.
            c.normal = toVec(firstIs0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
            c.separation = pt.getDistance();
            c.thisCollider = a->collider;
            c.otherCollider = b->collider;
            pair.contacts.push_back(c);
        }
        // A trigger's manifold keeps points from where a body entered, however far it has gone
        // through since; each substep judges the overlap afresh.
        if (trigger) m->clearManifold();
    }
}

void PhysicsWorld::dropPairs(const ColliderProxy* p) {
    for (auto* pairs :
         {&m_triggerPairs, &m_collisionPairs, &m_stepTriggerPairs, &m_stepCollisionPairs})
        std::erase_if(*pairs, [p](const Pair& pair) { return pair.a == p || pair.b == p; });
}

void PhysicsWorld::queueReports() {
    auto push = [&](Report::Kind kind, const Pair& p) {
        Report r{kind, p.a->collider, p.b->collider, p.a->slot, p.b->slot, {}, {}};
        if (kind == Report::Kind::CollisionEnter) {
            r.contacts = p.contacts;
            r.relativeVelocity = p.relativeVelocity;
        }
        m_reports.push_back(std::move(r));
    };
    for (const Pair& pair : m_stepTriggerPairs)
        if (!holdsPair(m_triggerPairs, pair.key)) push(Report::Kind::TriggerEnter, pair);
    for (const Pair& pair : m_stepTriggerPairs)
        if (holdsPair(m_triggerPairs, pair.key)) push(Report::Kind::TriggerStay, pair);
    for (const Pair& pair : m_triggerPairs)
        if (!holdsPair(m_stepTriggerPairs, pair.key)) push(Report::Kind::TriggerExit, pair);
    for (const Pair& pair : m_stepCollisionPairs)
        if (!holdsPair(m_collisionPairs, pair.key)) push(Report::Kind::CollisionEnter, pair);
    // This step's pairs are the next step's last ones; the lists keep their room.
    std::swap(m_triggerPairs, m_stepTriggerPairs);
    std::swap(m_collisionPairs, m_stepCollisionPairs);
    m_stepTriggerPairs.clear();
    m_stepCollisionPairs.clear();
}

void PhysicsWorld::deliverReports() {
    // The room for the reports being delivered and for the components a side's report goes to
    // is kept from one step to the next, and kept here rather than in the world, which a handler
    // may unload. A delivery begun inside a handler finds the room taken and makes its own.
    thread_local std::vector<Report> spareReports;
    thread_local std::vector<std::shared_ptr<LifeSlot>> spareComps;
    std::vector<Report> reports;
    reports.swap(spareReports);
    // The queue starts the next step empty, in the room the last delivery left.
    reports.swap(m_reports);
    // One list for the components an object's reports go to, rather than one made anew for
    // every side of every report.
    std::vector<std::shared_ptr<LifeSlot>> comps;
    comps.swap(spareComps);
    for (Report& r : reports)
        deliver(r, comps);
    reports.clear();
    spareReports.swap(reports);
    spareComps.swap(comps);
}

void PhysicsWorld::deliver(Report& r, std::vector<std::shared_ptr<LifeSlot>>& comps) {
    // A handler may remove or disable either side; from then on that pair says nothing more.
    auto live = [&] {
        return r.slotA->target && r.slotB->target && r.a->inWorld() && r.b->inWorld();
    };
    auto side = [&](Collider& self, Collider& other, bool selfIsA) {
        // The collider's object, and its body's object when that is another one.
        std::shared_ptr<LifeSlot> receivers[2] = {self.gameObject().lifeSlot(), nullptr};
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
            receivers[1] = rb->gameObject().lifeSlot();
        Collision collision;
        if (r.kind == Report::Kind::CollisionEnter) {
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            collision.gameObject = &other.gameObject();
            collision.transform =
                collision.rigidbody ? &collision.rigidbody->transform() : &other.transform();
            collision.relativeVelocity = selfIsA ? r.relativeVelocity : -r.relativeVelocity;
            collision.contacts = r.contacts;
            if (!selfIsA)
                for (ContactPoint& c : collision.contacts) {
                    c.normal = -c.normal;
                    std::swap(c.thisCollider, c.otherCollider);
                }
        }
        for (auto& os : receivers) {
            if (!os) continue;
            auto* o = static_cast<Object*>(os->target);
            if (!o) continue;
            comps.clear();
            comps.reserve(o->components().size());
            for (auto& c : o->components())
                comps.push_back(c->lifeSlot());
            for (auto& cs : comps) {
                if (!live()) {
                    comps.clear();
                    return false;
                }
                auto* comp = static_cast<Component*>(cs->target);
                if (!comp) continue;
                switch (r.kind) {
                case Report::Kind::TriggerEnter:
                    comp->onTriggerEnter(other);
                    break;
                case Report::Kind::TriggerStay:
                    comp->onTriggerStay(other);
                    break;
                case Report::Kind::TriggerExit:
                    comp->onTriggerExit(other);
                    break;
                case Report::Kind::CollisionEnter:
                    comp->onCollisionEnter(collision);
                    break;
                }
            }
            comps.clear();
        }
        return live();
    };
    if (!live()) return;
    if (side(*r.a, *r.b, true)) side(*r.b, *r.a, false);
}

} // namespace engine
