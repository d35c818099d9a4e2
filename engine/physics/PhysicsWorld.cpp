#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/RayCollector.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

using namespace detail;

namespace {

// Substeps per physics step: at 50 Hz a body falling from a few metres would otherwise move
// further per substep than contacts can catch cleanly, and the wheels' suspension and tyres get
// four chances per step to settle.
constexpr int kSubsteps = 4;
// Contacts closer than this count as touching for the collision reports; triggers need a real
// overlap.
constexpr btScalar kContactSlop = 0.005f;
// A body whose shape moves further than this share of its inscribed radius in one substep is
// swept for its time of impact.
constexpr btScalar kCcdMotionShare = 0.05f;
// A pair in contact stays in contact (for the reports) while this close, so a resting body
// that rocks within Bullet's contact margin does not collide anew.
constexpr btScalar kContactKeep = 0.02f;
// Below these speeds (m/s, rad/s) for Bullet's two seconds a body falls asleep.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

// Times the parts of a step into the statistics, and reads no clock when timing is off.
class Laps {
public:
    explicit Laps(bool on) : m_on(on) {
        if (m_on) m_start = Clock::now();
    }
    // Adds the time since the last lap to `into` and starts the next.
    void lap(double& into) {
        if (!m_on) return;
        const Clock::time_point now = Clock::now();
        into += std::chrono::duration<double>(now - m_start).count();
        m_start = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool m_on;
    Clock::time_point m_start;
};

btTransform poseOf(const Transform& t) {
    return btTransform(bt(t.rotation()), bt(t.position()));
}
btTransform offset(const Vec3& v) {
    return btTransform(btQuaternion::getIdentity(), bt(v));
}

// Pairs of groups that may meet, and no pair of parts of one body.
struct GroupFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const BodyProxy* b0 =
            PhysicsWorld::ownerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const BodyProxy* b1 =
            PhysicsWorld::ownerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return !(b0 && b0 == b1);
    }
};

} // namespace

int detail::maskOf(int group) {
    switch (group) {
    case kDynamic:
        return kDynamic | kStatic | kKinematic | kStaticTrigger | kController | kMovingTrigger;
    case kStatic:
        return kDynamic | kMovingTrigger;
    case kKinematic:
        return kDynamic | kStaticTrigger | kMovingTrigger;
    case kStaticTrigger:
        return kDynamic | kKinematic | kController | kMovingTrigger;
    case kController:
        return kDynamic | kStaticTrigger | kMovingTrigger;
    case kMovingTrigger:
        return kDynamic | kStatic | kKinematic | kStaticTrigger | kController | kMovingTrigger;
    }
    return 0;
}

btTransform BodyProxy::objectPose() const {
    return body->getWorldTransform() * offset(-com);
}

// --- World ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSystem& system, Scene& scene)
    : m_system(&system), m_scene(&scene) {
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_filter = std::make_unique<GroupFilter>();
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    // Static things are moved by hand (and their bounds updated then), so only moving bodies
    // need new bounds every substep.
    m_world->setForceUpdateAllAabbs(false);
    // Deep penetrations too are pushed out without gaining speed, so a hard landing does not
    // bounce back up.
    m_world->getSolverInfo().m_splitImpulsePenetrationThreshold = -1e30f;
    setGravity(system.gravity());
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& p : m_colliders) {
        if (p->object) m_world->removeCollisionObject(p->object.get());
        if (p->slot->target) p->collider->m_proxy.p = nullptr;
    }
    for (auto& b : m_bodies) {
        removeBodyFromWorld(*b);
        if (b->slot->target) b->rb->m_proxy = nullptr;
    }
    for (auto& w : m_wheels)
        if (w->slot->target) w->wheel->m_proxy = nullptr;
    m_wheels.clear();
    m_bodies.clear();
    m_colliders.clear();
    m_retiredShapes.clear();
}

void PhysicsWorld::setGravity(const Vec3& g) {
    m_world->setGravity(bt(g));
    m_gravityMagnitude = glm::length(g);
    for (auto& b : m_bodies)
        if (b->inWorld && b->gravity && !b->kinematic) {
            b->body->setGravity(bt(g));
            b->body->activate(true);
        }
}

// --- Joining and leaving --------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    if (c.m_proxy.p) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->collider = &c;
    p->slot = c.lifeSlot();
    p->serial = ++m_serial;
    c.m_proxy.p = p.get();
    m_colliders.push_back(std::move(p));
}

void PhysicsWorld::remove(Collider& c) {
    ColliderProxy* p = c.m_proxy.p;
    if (!p) return;
    c.m_proxy.p = nullptr;
    dropPairs(p);
    for (auto& w : m_wheels)
        if (w->ground == &c) w->ground = nullptr;
    detach(*p, true);
    auto it =
        std::find_if(m_colliders.begin(), m_colliders.end(), [p](auto& q) { return q.get() == p; });
    if (it != m_colliders.end()) m_colliders.erase(it);
}

void PhysicsWorld::add(Rigidbody& rb) {
    if (rb.m_proxy) return;
    auto b = std::make_unique<BodyProxy>();
    b->world = this;
    b->rb = &rb;
    b->slot = rb.lifeSlot();
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-3f), nullptr,
                                                  b->compound.get(), btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(kBodyTag);
    b->body->setWorldTransform(poseOf(rb.transform()));
    b->body->setLinearVelocity(bt(rb.m_velocity));
    b->body->setAngularVelocity(bt(rb.m_angularVelocity));
    rb.m_proxy = b.get();
    m_bodies.push_back(std::move(b));
    m_reresolve = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
    BodyProxy* b = rb.m_proxy;
    if (!b) return;
    rb.m_velocity = toVec(b->body->getLinearVelocity());
    rb.m_angularVelocity = toVec(b->body->getAngularVelocity());
    rb.m_proxy = nullptr;
    removeBodyFromWorld(*b);
    // Its colliders become static, or parts of a body further up, at the next sync.
    for (auto* list : {&b->children, &b->followers})
        for (ColliderProxy* c : *list) {
            dropPairs(c);
            if (c->object) {
                m_world->removeCollisionObject(c->object.get());
                c->object.reset();
            }
            c->body = nullptr;
            c->childIndex = -1;
            c->pending = true;
        }
    for (WheelProxy* w : b->wheels) {
        w->body = nullptr;
        w->pending = true;
    }
    for (auto& w : m_wheels)
        if (w->groundBody == b->body.get()) w->groundBody = nullptr;
    auto it = std::find_if(m_bodies.begin(), m_bodies.end(), [b](auto& q) { return q.get() == b; });
    if (it != m_bodies.end()) m_bodies.erase(it);
    m_reresolve = true;
}

void PhysicsWorld::add(WheelCollider& w) {
    if (w.m_proxy) return;
    auto p = std::make_unique<WheelProxy>();
    p->world = this;
    p->wheel = &w;
    p->slot = w.lifeSlot();
    w.m_proxy = p.get();
    m_wheels.push_back(std::move(p));
}

void PhysicsWorld::remove(WheelCollider& w) {
    WheelProxy* p = w.m_proxy;
    if (!p) return;
    w.m_proxy = nullptr;
    if (p->body) {
        std::erase(p->body->wheels, p);
        std::erase(p->body->wheelComponents, &w);
    }
    auto it = std::find_if(m_wheels.begin(), m_wheels.end(), [p](auto& q) { return q.get() == p; });
    if (it != m_wheels.end()) m_wheels.erase(it);
}

// --- Building -------------------------------------------------------------------------------

BodyProxy* PhysicsWorld::findOwner(Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->m_proxy)
            return rb->m_proxy;
    return nullptr;
}

btTransform PhysicsWorld::colliderPose(const Collider& c) const {
    const Transform& t = c.transform();
    // A controller stays upright whatever its object's rotation.
    if (c.shapeDesc().kind == ShapeDesc::Kind::Controller)
        return btTransform(btQuaternion::getIdentity(), bt(t.position() + c.center));
    return btTransform(bt(t.rotation()), bt(t.transformPoint(c.center)));
}

bool PhysicsWorld::buildShape(ColliderProxy& p) {
    Collider& c = *p.collider;
    p.desc = c.shapeDesc();
    p.scale = c.transform().lossyScale();
    p.center = c.center;
    p.trigger = c.isTrigger;
    const Vec3 s = glm::abs(p.scale);
    p.volume = c.volume(s);
    if (p.shape) m_retiredShapes.push_back(std::move(p.shape));
    const Vec4& a = p.desc.params;
    switch (p.desc.kind) {
    case ShapeDesc::Kind::Box: {
        Vec3 half = glm::max(glm::abs(Vec3(a)) * s * 0.5f, Vec3(1e-3f));
        auto box = std::make_unique<btBoxShape>(bt(half));
        // Bullet keeps the margin inside the box; a thin box needs a thinner one.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        p.shape = std::move(box);
        break;
    }
    case ShapeDesc::Kind::Sphere:
        p.shape = std::make_unique<btSphereShape>(std::max(a.x * std::max({s.x, s.y, s.z}), 1e-3f));
        break;
    case ShapeDesc::Kind::Capsule: {
        const int axis = std::clamp(static_cast<int>(a.z), 0, 2);
        const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float r = std::max(a.x * radial, 1e-3f);
        const float h = std::max(a.y * s[axis] - 2 * r, 0.0f);
        if (axis == 0)
            p.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (axis == 2)
            p.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else
            p.shape = std::make_unique<btCapsuleShape>(r, h);
        break;
    }
    case ShapeDesc::Kind::Controller: {
        const float r = std::max(a.x, 1e-3f);
        p.shape = std::make_unique<btCapsuleShape>(r, std::max(a.y - 2 * r, 0.0f));
        break;
    }
    case ShapeDesc::Kind::Mesh: {
        const Mesh* mesh = p.desc.mesh;
        if (!mesh || mesh->triangles.size() < 3 || mesh->vertices.empty()) return false;
        if (p.meshArray) {
            // The retired shape still points at the old arrays; keep them with it.
            struct Holder final : btEmptyShape {
                std::vector<btVector3> v;
                std::vector<int> i;
                std::unique_ptr<btTriangleIndexVertexArray> a;
            };
            auto h = std::make_unique<Holder>();
            h->v = std::move(p.meshVertices);
            h->i = std::move(p.meshIndices);
            h->a = std::move(p.meshArray);
            m_retiredShapes.push_back(std::move(h));
        }
        p.meshVertices.clear();
        p.meshVertices.reserve(mesh->vertices.size());
        for (const Vec3& v : mesh->vertices)
            p.meshVertices.push_back(bt(v * p.scale));
        const size_t tris = mesh->triangles.size() / 3;
        p.meshIndices.assign(mesh->triangles.begin(),
                             mesh->triangles.begin() + static_cast<std::ptrdiff_t>(tris * 3));
        for (int& i : p.meshIndices)
            if (i < 0 || static_cast<size_t>(i) >= p.meshVertices.size()) i = 0;
        p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(tris), p.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(p.meshVertices.size()), &p.meshVertices[0][0],
            static_cast<int>(sizeof(btVector3)));
        p.shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
        break;
    }
    }
    return true;
}

void PhysicsWorld::attach(ColliderProxy& p) {
    p.pending = false;
    Collider& c = *p.collider;
    const bool controller = c.shapeDesc().kind == ShapeDesc::Kind::Controller;
    BodyProxy* owner = controller ? nullptr : findOwner(c);
    if (!buildShape(p)) return;
    if (owner) {
        const std::uint64_t rel = c.transform().version() - owner->rb->transform().version();
        const btTransform local = poseOf(owner->rb->transform()).inverse() * colliderPose(c);
        if (!p.trigger) {
            if (p.desc.kind == ShapeDesc::Kind::Mesh && !owner->rb->isKinematic) {
                c.gameObject().scene().engine().log().error(
                    fmt::format("MeshCollider on {} is left out of its moving body: a triangle "
                                "mesh can only be static or kinematic",
                                c.gameObject().name()));
                m_retiredShapes.push_back(std::move(p.shape));
                return;
            }
            p.body = owner;
            p.local = local;
            p.seenVersion = rel;
            owner->children.push_back(&p);
            owner->dirty = true;
            return;
        }
        p.body = owner;
        p.local = local;
        p.seenVersion = rel;
        owner->followers.push_back(&p);
    } else {
        p.seenVersion = c.transform().version();
    }

    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(p.shape.get());
    obj->setUserPointer(&p);
    obj->setUserIndex(kColliderTag);
    int flags, group;
    if (controller) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        group = kController;
        obj->setActivationState(DISABLE_DEACTIVATION);
    } else if (p.trigger) {
        flags =
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        group = owner ? kMovingTrigger : kStaticTrigger;
        // Awake for good, so a sleeping body inside still gets its stay reports.
        obj->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags = btCollisionObject::CF_STATIC_OBJECT;
        group = kStatic;
        // Like Bullet's own static bodies: pairs with sleeping bodies are skipped.
        obj->setActivationState(ISLAND_SLEEPING);
    }
    obj->setCollisionFlags(flags);
    obj->setWorldTransform(owner ? poseOf(owner->rb->transform()) * p.local : colliderPose(c));
    m_world->addCollisionObject(obj.get(), group, maskOf(group));
    if (group == kStatic) ++m_staticVersion;
    if (group == kController) m_controllers.push_back(obj.get());
    p.object = std::move(obj);
}

void PhysicsWorld::detach(ColliderProxy& p, bool rebuildNow) {
    if (p.object) {
        if (p.object->getBroadphaseHandle() &&
            p.object->getBroadphaseHandle()->m_collisionFilterGroup == kStatic)
            ++m_staticVersion;
        std::erase(m_controllers, p.object.get());
        m_world->removeCollisionObject(p.object.get());
        p.object.reset();
    }
    BodyProxy* b = p.body;
    p.body = nullptr;
    p.childIndex = -1;
    if (p.shape) m_retiredShapes.push_back(std::move(p.shape));
    if (b) {
        std::erase(b->followers, &p);
        const size_t before = b->children.size();
        std::erase(b->children, &p);
        if (b->children.size() != before) {
            b->dirty = true;
            if (rebuildNow) rebuildBody(*b);
        }
    }
    if (rebuildNow) {
        bool anyDirty = false;
        for (auto& other : m_bodies)
            anyDirty = anyDirty || other->dirty;
        if (!anyDirty) m_retiredShapes.clear();
    }
}

void PhysicsWorld::removeBodyFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    m_world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::rebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const btVector3 oldCom = body.getWorldTransform().getOrigin();
    btVector3 linVel = body.getLinearVelocity();
    const btVector3 angVel = body.getAngularVelocity();
    removeBodyFromWorld(b);

    std::sort(b.children.begin(), b.children.end(),
              [](ColliderProxy* x, ColliderProxy* y) { return x->serial < y->serial; });
    const btTransform objPose = poseOf(rb.transform());
    const btTransform inv = objPose.inverse();
    btVector3 centroid(0, 0, 0);
    float volume = 0;
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderProxy* c = b.children[i];
        c->local = inv * colliderPose(*c->collider);
        c->childIndex = static_cast<int>(i);
        c->seenVersion = c->collider->transform().version() - rb.transform().version();
        centroid += c->local.getOrigin() * c->volume;
        volume += c->volume;
    }
    if (volume > 0) {
        centroid /= volume;
    } else if (!b.children.empty()) {
        centroid.setZero();
        for (ColliderProxy* c : b.children)
            centroid += c->local.getOrigin();
        centroid /= static_cast<btScalar>(b.children.size());
    }
    b.com = rb.m_comSet ? rb.m_com : toVec(centroid);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (ColliderProxy* c : b.children) {
        btTransform t = c->local;
        t.setOrigin(t.getOrigin() - bt(b.com));
        compound->addChildShape(t, c->shape.get());
    }
    // A body of one convex shape centred on its centre of mass uses that shape itself: cheaper,
    // and Bullet's continuous collision (which skips compounds) can then catch it when fast.
    b.direct = false;
    if (b.children.size() == 1 && b.children[0]->shape->isConvex()) {
        const btTransform& t = compound->getChildTransform(0);
        b.direct = t.getOrigin().length2() < 1e-10f &&
                   t.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
    }
    body.setCollisionShape(b.direct ? b.children[0]->shape.get() : compound.get());
    b.compound = std::move(compound);

    b.mass = rb.mass;
    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    const btScalar mass = b.kinematic ? 0 : std::max(rb.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // Each collider's share of the mass goes by its volume; the tensor about the centroid,
        // kept to its diagonal in the body's axes.
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        const size_t n = b.children.size();
        for (ColliderProxy* c : b.children) {
            const btScalar m =
                volume > 0 ? mass * c->volume / volume : mass / static_cast<btScalar>(n);
            btVector3 li;
            c->shape->calculateLocalInertia(m, li);
            const btMatrix3x3& r = c->local.getBasis();
            btMatrix3x3 diag(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
            btMatrix3x3 tensor = r * diag * r.transpose();
            const btVector3 d = c->local.getOrigin() - centroid;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    tensor[i][j] += m * ((i == j ? d.length2() : 0) - d[i] * d[j]);
            for (int i = 0; i < 3; ++i)
                sum[i] += tensor[i];
        }
        if (n == 0)
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        else
            inertia.setValue(sum[0][0], sum[1][1], sum[2][2]);
        const btScalar floor = 1e-4f * mass;
        inertia.setMax(btVector3(floor, floor, floor));
    }
    body.setMassProps(mass, inertia);

    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        linVel.setZero();
    } else {
        body.setCollisionFlags(flags);
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    const btTransform comPose = objPose * offset(b.com);
    body.setWorldTransform(comPose);
    body.setInterpolationWorldTransform(comPose);
    // Bullet turns the inertia into world axes only while integrating; the wheels push the body
    // before that, so it must be right from the start.
    body.updateInertiaTensor();
    if (!b.kinematic) {
        // The same motion seen from the new centre.
        body.setLinearVelocity(linVel + angVel.cross(comPose.getOrigin() - oldCom));
        body.setAngularVelocity(angVel);
    } else {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());
    body.setDamping(0, 0);
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (b.gravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Continuous collision for fast bodies, sized to the smallest half extent, so a quick body
    // is caught at its time of impact instead of deep inside what it hit.
    if (!b.kinematic && b.direct) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const btScalar inscribed = std::max(half[half.minAxis()], btScalar(0.01f));
        body.setCcdMotionThreshold(inscribed * kCcdMotionShare);
        body.setCcdSweptSphereRadius(inscribed);
    } else {
        body.setCcdMotionThreshold(0);
    }
    const int group = b.kinematic ? kKinematic : kDynamic;
    m_world->addRigidBody(&body, group, maskOf(group));
    if (b.gravity && !b.kinematic) body.setGravity(m_world->getGravity());
    b.inWorld = true;
    b.dirty = false;
    b.writtenVersion = rb.transform().version();
    b.kinematicMove = false;
    updateFollowers(b);
}

void PhysicsWorld::updateFollowers(BodyProxy& b) {
    if (b.followers.empty()) return;
    const btTransform pose = b.objectPose();
    for (ColliderProxy* f : b.followers) {
        if (!f->object) continue;
        f->object->setWorldTransform(pose * f->local);
        m_world->updateSingleAabb(f->object.get());
    }
}

// --- Sync -----------------------------------------------------------------------------------

void PhysicsWorld::syncCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    if (p.pending) {
        attach(p);
        return;
    }
    const ShapeDesc desc = c.shapeDesc();
    auto reattach = [&] {
        detach(p, false);
        attach(p);
    };
    if (!(desc == p.desc) || c.isTrigger != p.trigger || c.center != p.center) {
        reattach();
        return;
    }
    if (!p.shape) return; // nothing to build until its settings change
    const std::uint64_t v = c.transform().version();
    if (p.body) {
        const std::uint64_t rel = v - p.body->rb->transform().version();
        if (rel == p.seenVersion && !m_reresolve) return;
        if (findOwner(c) != p.body || c.transform().lossyScale() != p.scale) {
            reattach();
            return;
        }
        p.seenVersion = rel;
        p.local = poseOf(p.body->rb->transform()).inverse() * colliderPose(c);
        if (p.body->direct) {
            p.body->dirty = true;
        } else if (p.childIndex >= 0 && !p.body->dirty) {
            btTransform t = p.local;
            t.setOrigin(t.getOrigin() - bt(p.body->com));
            p.body->compound->updateChildTransform(p.childIndex, t, true);
            p.body->body->activate(true);
        }
        return;
    }
    if (v == p.seenVersion && !m_reresolve) return;
    if (p.desc.kind != ShapeDesc::Kind::Controller && findOwner(c)) {
        reattach();
        return;
    }
    if (c.transform().lossyScale() != p.scale) {
        reattach();
        return;
    }
    p.seenVersion = v;
    if (p.object) {
        p.object->setWorldTransform(colliderPose(c));
        m_world->updateSingleAabb(p.object.get());
        if (p.object->isStaticObject()) ++m_staticVersion;
    }
}

void PhysicsWorld::syncBodyPose(BodyProxy& b) {
    Transform& t = b.rb->transform();
    const std::uint64_t v = t.version();
    b.kinematicMove = false;
    if (v == b.writtenVersion || !b.inWorld) return;
    const btTransform target = poseOf(t) * offset(b.com);
    if (b.kinematic) {
        // Glide there over the substeps, so what it pushes sees its real speed.
        b.kinematicFrom = b.body->getWorldTransform();
        b.kinematicTo = target;
        b.kinematicMove = true;
    } else {
        b.body->setWorldTransform(target);
        b.body->setInterpolationWorldTransform(target);
        b.body->updateInertiaTensor();
        b.body->activate(true);
        m_world->updateSingleAabb(b.body.get());
    }
    b.writtenVersion = v;
}

void PhysicsWorld::syncWheels() {
    for (auto& w : m_wheels) {
        if (!w->pending && !m_reresolve) continue;
        w->pending = false;
        BodyProxy* owner = nullptr;
        for (Transform* t = &w->wheel->transform(); t && !owner; t = t->parent())
            if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->m_proxy)
                owner = rb->m_proxy;
        if (owner == w->body) continue;
        if (w->body) {
            std::erase(w->body->wheels, w.get());
            std::erase(w->body->wheelComponents, w->wheel);
        }
        w->body = owner;
        if (owner) {
            owner->wheels.push_back(w.get());
            owner->wheelComponents.push_back(w->wheel);
        }
    }
}

void PhysicsWorld::sync() {
    // Objects that moved to another scene (kept across loads) take their parts along.
    for (size_t i = 0; i < m_colliders.size();) {
        Collider* c = m_colliders[i]->collider;
        if (&c->gameObject().scene() != m_scene) {
            remove(*c);
            if (PhysicsWorld* w = m_system->worldOf(c->gameObject().scene())) w->add(*c);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < m_bodies.size();) {
        Rigidbody* rb = m_bodies[i]->rb;
        if (&rb->gameObject().scene() != m_scene) {
            remove(*rb);
            if (PhysicsWorld* w = m_system->worldOf(rb->gameObject().scene())) w->add(*rb);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < m_wheels.size();) {
        WheelCollider* wc = m_wheels[i]->wheel;
        if (&wc->gameObject().scene() != m_scene) {
            remove(*wc);
            if (PhysicsWorld* w = m_system->worldOf(wc->gameObject().scene())) w->add(*wc);
        } else {
            ++i;
        }
    }

    for (auto& b : m_bodies) {
        const Rigidbody& rb = *b->rb;
        if (!b->inWorld || rb.isKinematic != b->kinematic) {
            b->dirty = true;
            continue;
        }
        if (b->dirty || b->kinematic) continue;
        btRigidBody& body = *b->body;
        // Mass and gravity change in place, keeping the body's contacts.
        if (rb.mass != b->mass) {
            const btScalar mass = std::max(rb.mass, 1e-3f);
            const btScalar scale = mass * body.getInvMass();
            body.setMassProps(mass, body.getLocalInertia() * scale);
            body.updateInertiaTensor();
            body.activate(true);
            b->mass = rb.mass;
        }
        if (rb.useGravity != b->gravity) {
            b->gravity = rb.useGravity;
            if (b->gravity) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(m_world->getGravity());
            } else {
                body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(btVector3(0, 0, 0));
            }
            body.activate(true);
        }
    }
    for (auto& p : m_colliders)
        syncCollider(*p);
    for (auto& b : m_bodies)
        if (b->dirty) rebuildBody(*b);
    m_retiredShapes.clear();
    syncWheels();
    m_reresolve = false;
    for (auto& b : m_bodies) {
        syncBodyPose(*b);
        updateFollowers(*b);
    }
}

// --- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::step(float dt, bool timed, PhysicsSystem::Stats& stats) {
    Laps laps(timed);
    sync();
    m_stepTriggerPairs.clear();
    m_stepCollisionPairs.clear();
    const float h = dt / kSubsteps;
    laps.lap(stats.otherSeconds);

    bool anyWheels = false;
    for (auto& b : m_bodies) {
        b->wheelsAwake = false;
        if (b->wheels.empty() || !b->inWorld || b->kinematic) continue;
        anyWheels = true;
        bool inputsChanged = false, driven = false;
        for (WheelProxy* w : b->wheels) {
            const WheelCollider& wc = *w->wheel;
            inputsChanged = inputsChanged || wc.motorTorque != w->lastMotor ||
                            wc.brakeTorque != w->lastBrake || wc.steerAngle != w->lastSteer;
            driven = driven || wc.motorTorque != 0;
            w->lastMotor = wc.motorTorque;
            w->lastBrake = wc.brakeTorque;
            w->lastSteer = wc.steerAngle;
        }
        if (!b->body->isActive()) {
            // A parked vehicle sleeps until someone touches its controls (or it).
            if (!driven && !inputsChanged) {
                for (WheelProxy* w : b->wheels)
                    w->wheel->stopSpinning();
                continue;
            }
            b->body->activate(true);
        }
        b->wheelsAwake = true;
        probeWheels(*b, dt);
    }
    if (anyWheels) laps.lap(stats.wheelSeconds);

    for (int s = 0; s < kSubsteps; ++s) {
        if (anyWheels) {
            for (auto& b : m_bodies) {
                if (!b->wheelsAwake) continue;
                int grounded = 0;
                for (WheelProxy* w : b->wheels)
                    grounded += w->wheel->contactInSubstep() ? 1 : 0;
                for (WheelProxy* w : b->wheels)
                    if (w->wheel->m_grounded) w->wheel->suspensionSubstep(h, grounded);
                for (WheelProxy* w : b->wheels) {
                    if (w->wheel->m_grounded)
                        w->wheel->frictionSubstep(h, grounded, s + 1 == kSubsteps);
                    else
                        w->wheel->airborneSubstep(h, s + 1 == kSubsteps);
                }
            }
            laps.lap(stats.wheelSeconds);
        }

        for (auto& b : m_bodies) {
            if (!b->inWorld) continue;
            btRigidBody& body = *b->body;
            if (b->kinematic) {
                if (b->kinematicMove) {
                    btTransform t;
                    const btScalar f = static_cast<btScalar>(s + 1) / kSubsteps;
                    t.setOrigin(b->kinematicFrom.getOrigin().lerp(b->kinematicTo.getOrigin(), f));
                    t.setRotation(
                        b->kinematicFrom.getRotation().slerp(b->kinematicTo.getRotation(), f));
                    body.setWorldTransform(t);
                    m_world->updateSingleAabb(&body);
                }
                continue;
            }
            const Rigidbody& rb = *b->rb;
            if (rb.m_force != Vec3(0) || rb.m_torque != Vec3(0)) {
                body.applyCentralForce(bt(rb.m_force));
                body.applyTorque(bt(rb.m_torque));
                body.activate(true);
            }
            if (body.isActive()) {
                if (rb.drag > 0)
                    body.setLinearVelocity(body.getLinearVelocity() / (1 + h * rb.drag));
                if (rb.angularDrag > 0)
                    body.setAngularVelocity(body.getAngularVelocity() / (1 + h * rb.angularDrag));
            }
            b->prevVelocity = body.getLinearVelocity();
        }
        laps.lap(stats.otherSeconds);

        m_world->stepSimulation(h, 0, h);
        laps.lap(stats.bulletSeconds);

        for (auto& b : m_bodies)
            if (b->inWorld && (b->kinematic ? b->kinematicMove : b->body->isActive()))
                updateFollowers(*b);
        gatherContacts(s);
        laps.lap(stats.otherSeconds);
    }

    for (auto& b : m_bodies) {
        Rigidbody& rb = *b->rb;
        rb.m_force = Vec3(0);
        rb.m_torque = Vec3(0);
        if (!b->inWorld || b->kinematic) continue;
        Transform& t = rb.transform();
        b->drawnFrom = t.position();
        b->drawnFromRotation = t.rotation();
        if (!b->body->isActive() && b->writtenVersion == t.version()) {
            b->drawnVersion = t.version(); // at rest: drawn where it is
            continue;
        }
        const btTransform pose = b->objectPose();
        t.setPosition(toVec(pose.getOrigin()));
        t.setRotation(toQuat(pose.getRotation()));
        b->writtenVersion = t.version();
        b->drawnVersion = t.version();
    }
    queueReports();
    laps.lap(stats.otherSeconds);
}

void PhysicsWorld::drawnCorrections(std::vector<std::pair<const Transform*, Mat4>>& out) const {
    for (const auto& b : m_bodies) {
        if (!b->inWorld || b->kinematic) continue;
        Vec3 position;
        Quat rotation;
        if (!b->rb->drawnPose(position, rotation)) continue;
        const Transform& t = b->rb->transform();
        const Mat4 drawn = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
        const Mat4 now = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
        out.emplace_back(&t, drawn * glm::inverse(now));
    }
}

// --- Contacts and reports -------------------------------------------------------------------

const BodyProxy* PhysicsWorld::ownerOf(const btCollisionObject* o) {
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
            if (distance >= enter && !(trigger ? m_triggerPairs : m_collisionPairs).count(key))
                continue;
            auto& pairs = trigger ? m_stepTriggerPairs : m_stepCollisionPairs;
            auto [it, inserted] = pairs.try_emplace(key);
            Pair& pair = it->second;
            if (inserted) {
                pair.a = a;
                pair.b = b;
                pair.firstSubstep = substep;
                if (!trigger) {
                    auto velocityOf = [](ColliderProxy* c) {
                        return c->body && !c->body->kinematic ? c->body->prevVelocity
                                                              : btVector3(0, 0, 0);
                    };
                    pair.relativeVelocity = toVec(velocityOf(a) - velocityOf(b));
                }
            }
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
        std::erase_if(*pairs, [p](auto& kv) { return kv.second.a == p || kv.second.b == p; });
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
    for (auto& [key, pair] : m_stepTriggerPairs)
        if (!m_triggerPairs.count(key)) push(Report::Kind::TriggerEnter, pair);
    for (auto& [key, pair] : m_stepTriggerPairs)
        if (m_triggerPairs.count(key)) push(Report::Kind::TriggerStay, pair);
    for (auto& [key, pair] : m_triggerPairs)
        if (!m_stepTriggerPairs.count(key)) push(Report::Kind::TriggerExit, pair);
    for (auto& [key, pair] : m_stepCollisionPairs)
        if (!m_collisionPairs.count(key)) push(Report::Kind::CollisionEnter, pair);
    m_triggerPairs = std::move(m_stepTriggerPairs);
    m_collisionPairs = std::move(m_stepCollisionPairs);
    m_stepTriggerPairs.clear();
    m_stepCollisionPairs.clear();
}

void PhysicsWorld::deliverReports() {
    std::vector<Report> reports = std::move(m_reports);
    m_reports.clear();
    for (Report& r : reports)
        deliver(r);
}

void PhysicsWorld::deliver(Report& r) {
    // A handler may remove or disable either side; from then on that pair says nothing more.
    auto live = [&] {
        return r.slotA->target && r.slotB->target && r.a->inWorld() && r.b->inWorld();
    };
    auto side = [&](Collider& self, Collider& other, bool selfIsA) {
        std::vector<std::shared_ptr<LifeSlot>> receivers{self.gameObject().lifeSlot()};
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
            receivers.push_back(rb->gameObject().lifeSlot());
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
            auto* o = static_cast<Object*>(os->target);
            if (!o) continue;
            std::vector<std::shared_ptr<LifeSlot>> comps;
            comps.reserve(o->components().size());
            for (auto& c : o->components())
                comps.push_back(c->lifeSlot());
            for (auto& cs : comps) {
                if (!live()) return false;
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
        }
        return live();
    };
    if (!live()) return;
    if (side(*r.a, *r.b, true)) side(*r.b, *r.a, false);
}

// --- Queries --------------------------------------------------------------------------------

bool PhysicsWorld::rayClosest(const btVector3& from, const btVector3& to, bool ignoreTriggers,
                              const BodyProxy* ignoreBody, RayHit& hit) {
    RayCollector cb;
    cb.from = from;
    cb.to = to;
    cb.ignoreTriggers = ignoreTriggers;
    cb.ignoreBody = ignoreBody;
    m_world->rayTest(from, to, cb);
    if (!cb.found) return false;
    hit = cb.closest;
    return true;
}

void PhysicsWorld::rayAll(const btVector3& from, const btVector3& to, bool ignoreTriggers,
                          std::vector<RayHit>& hits) {
    RayCollector cb;
    cb.from = from;
    cb.to = to;
    cb.all = true;
    cb.ignoreTriggers = ignoreTriggers;
    m_world->rayTest(from, to, cb);
    hits.insert(hits.end(), cb.hits.begin(), cb.hits.end());
}

RaycastHit PhysicsWorld::toRaycastHit(const RayHit& h, float length) {
    RaycastHit out;
    out.collider = h.collider;
    out.point = toVec(h.point);
    out.normal = toVec(h.normal);
    out.distance = h.fraction * length;
    if (h.collider) {
        out.rigidbody = h.collider->attachedRigidbody();
        out.transform = out.rigidbody ? &out.rigidbody->transform() : &h.collider->transform();
    }
    return out;
}

// --- Rigidbody operations -------------------------------------------------------------------

void PhysicsWorld::setCenterOfMass(BodyProxy& b, const Vec3& com) {
    if (!b.inWorld || b.dirty) return; // the next rebuild takes the new centre
    if (b.direct) {
        // Off centre, the shape needs its compound.
        rebuildBody(b);
        return;
    }
    const btTransform objPose = b.objectPose();
    const btVector3 oldCom = b.body->getWorldTransform().getOrigin();
    b.com = com;
    for (ColliderProxy* c : b.children) {
        btTransform t = c->local;
        t.setOrigin(t.getOrigin() - bt(com));
        b.compound->updateChildTransform(c->childIndex, t, false);
    }
    b.compound->recalculateLocalAabb();
    const btTransform comPose = objPose * offset(com);
    const btVector3 w = b.body->getAngularVelocity();
    b.body->setLinearVelocity(b.body->getLinearVelocity() + w.cross(comPose.getOrigin() - oldCom));
    b.body->setWorldTransform(comPose);
    b.body->setInterpolationWorldTransform(comPose);
    m_world->updateSingleAabb(b.body.get());
}

void PhysicsWorld::placeBody(BodyProxy& b, const Vec3& position, const Quat& rotation) {
    Transform& t = b.rb->transform();
    t.setPosition(position);
    t.setRotation(rotation);
    const btTransform comPose = poseOf(t) * offset(b.com);
    b.body->setWorldTransform(comPose);
    b.body->setInterpolationWorldTransform(comPose);
    b.body->updateInertiaTensor();
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->clearForces();
    b.kinematicMove = false;
    if (b.inWorld) {
        m_world->updateSingleAabb(b.body.get());
        if (!b.kinematic) b.body->activate(true);
    }
    b.writtenVersion = t.version();
    updateFollowers(b);
}

// --- Character controllers ------------------------------------------------------------------

namespace {
struct SweepCollector final : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 dir;
    int child = -1;
    SweepCollector(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self) return false;
        return !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // Surfaces the capsule moves away from or along do not stop it.
        if (n.dot(dir) > -1e-4f) return 1;
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};
} // namespace

bool PhysicsWorld::sweepController(CharacterController& cc, const btVector3& from,
                                   const btVector3& to, SweepHit& hit) {
    ColliderProxy* p = cc.m_proxy.p;
    if (!p || !p->object || (to - from).length2() < 1e-12f) return false;
    SweepCollector cb(from, to);
    cb.self = p->object.get();
    cb.dir = (to - from).normalized();
    const auto* shape = static_cast<const btConvexShape*>(p->shape.get());
    m_world->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), cb, 0);
    if (!cb.hasHit()) return false;
    hit.collider = colliderOf(cb.m_hitCollisionObject, cb.child);
    hit.point = cb.m_hitPointWorld;
    hit.normal = cb.m_hitNormalWorld;
    if (hit.normal.length2() > 0) hit.normal.normalize();
    hit.fraction = cb.m_closestHitFraction;
    return hit.collider != nullptr;
}

btVector3 PhysicsWorld::recoverController(CharacterController& cc, btVector3 pos, btScalar gap) {
    ColliderProxy* p = cc.m_proxy.p;
    if (!p || !p->object) return pos;
    struct Deepest final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        btScalar gap = 0, need = 0;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != self &&
                   !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const btScalar n = gap - cp.getDistance();
            if (n <= need) return 0;
            need = n;
            // Bullet's normal points at the first object; turn it towards the capsule.
            push =
                (w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * n;
            return 0;
        }
    };
    for (int i = 0; i < 3; ++i) {
        p->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
        Deepest cb;
        cb.self = p->object.get();
        cb.gap = gap;
        cb.m_closestDistanceThreshold = gap;
        m_world->contactTest(p->object.get(), cb);
        if (cb.need < 1e-4f) break;
        pos += cb.push;
    }
    return pos;
}

void PhysicsWorld::controllerMoved(CharacterController& cc) {
    ColliderProxy* p = cc.m_proxy.p;
    if (!p || !p->object) return;
    p->object->setWorldTransform(colliderPose(cc));
    m_world->updateSingleAabb(p->object.get());
    p->seenVersion = cc.transform().version();
}

} // namespace engine
