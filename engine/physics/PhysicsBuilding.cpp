// What Bullet is given for the components: each collider's shape and collision object, and each
// body's compound, centre of mass, inertia and settings, rebuilt when its parts change.

#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/detail/BodyPoses.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {

using namespace detail;

namespace {

// A body whose shape moves further than this share of its inscribed radius in one substep is
// swept for its time of impact.
constexpr btScalar kCcdMotionShare = 0.05f;
// Below these speeds (m/s, rad/s) for Bullet's two seconds a body falls asleep.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

} // namespace

// --- Building -------------------------------------------------------------------------------

BodyProxy* PhysicsWorld::findOwner(Collider& c) const {
    // The search starts at the collider's own object and takes the nearest rigidbody above it. One
    // without a proxy is passed over and the walk goes on upwards; null leaves the collider
    // without a body.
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
    // Here the centre is a point in the object's own space, while the controller above adds it
    // along the world axes, untouched by rotation.
    return btTransform(bt(t.rotation()), bt(t.transformPoint(c.center)));
}

// Records the settings the shape is built from and replaces p.shape. It returns false only for a
// mesh with nothing to build; p.shape is then empty, and attach stops there.
bool PhysicsWorld::buildShape(ColliderProxy& p) {
    Collider& c = *p.collider;
    p.desc = c.shapeDesc();
    p.scale = c.transform().lossyScale();
    p.center = c.center;
    p.trigger = c.isTrigger;
    // Its shape is {Box, size, 0}, as long as it is no kind of box of its own.
    p.plainBox = typeid(c) == typeid(BoxCollider);
    // One NaN or infinity among the four parameters or the three centre coordinates makes this
    // false.
    p.finiteSettings = true;
    for (int i = 0; i < 4; ++i)
        p.finiteSettings = p.finiteSettings && std::isfinite(p.desc.params[i]);
    for (int i = 0; i < 3; ++i)
        p.finiteSettings = p.finiteSettings && std::isfinite(p.center[i]);
    // A mirrored object has negative scale, but sizes and volume need its magnitude.
    const Vec3 s = glm::abs(p.scale);
    p.volume = c.volume(s);
    // The old shape is retired, not destroyed, because a body's compound may point at it until the
    // body is rebuilt.
    if (p.shape) m_retiredShapes.push_back(std::move(p.shape));
    const Vec4& a = p.desc.params;
    switch (p.desc.kind) {
    case ShapeDesc::Kind::Box: {
        // Half extents: a size of 2 at scale 3 gives 3. The floor keeps a flat box from having no
        // thickness.
        Vec3 half = glm::max(glm::abs(Vec3(a)) * s * 0.5f, Vec3(1e-3f));
        // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards the cap of 0.04
        // holds.
        auto box = std::make_unique<btBoxShape>(bt(half));
        // Bullet keeps the margin inside the box; a thin box needs a thinner one.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        p.shape = std::move(box);
        break;
    }
    case ShapeDesc::Kind::Sphere:
        // A sphere cannot be stretched, so the largest scale counts: radius 0.5 under scale (1, 2,
        // 3) becomes 1.5.
        p.shape = std::make_unique<btSphereShape>(std::max(a.x * std::max({s.x, s.y, s.z}), 1e-3f));
        break;
    case ShapeDesc::Kind::Capsule: {
        // The parameters are radius, full height and axis index (0 = x, 1 = y, 2 = z). Clamping
        // keeps the index valid for s below.
        const int axis = std::clamp(static_cast<int>(a.z), 0, 2);
        // The radius follows the larger scale of the two axes across the capsule; for axis 1 those
        // are z and x.
        const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float r = std::max(a.x * radial, 1e-3f);
        // Bullet's capsule height leaves out the round ends: a full height of 2 with radius 0.5
        // gives 1. A height shorter than the two ends gives 0, which is a sphere.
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
        // Controllers take radius and height as they are, without the object's scale, and their
        // capsule stands along y.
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
            // Moving a vector keeps its buffer where it is, so the pointers inside the old index
            // array stay valid. Holder derives from a Bullet shape only so that m_retiredShapes
            // can own it.
            auto h = std::make_unique<Holder>();
            h->v = std::move(p.meshVertices);
            h->i = std::move(p.meshIndices);
            h->a = std::move(p.meshArray);
            m_retiredShapes.push_back(std::move(h));
        }
        p.meshVertices.clear();
        p.meshVertices.reserve(mesh->vertices.size());
        // The signed scale is used here, unlike the sizes above, so a mirrored object gets a
        // mirrored mesh.
        for (const Vec3& v : mesh->vertices)
            p.meshVertices.push_back(bt(v * p.scale));
        // Indices left over after the last whole triangle are dropped: 8 indices give 2 triangles
        // and 6 indices.
        const size_t tris = mesh->triangles.size() / 3;
        p.meshIndices.assign(mesh->triangles.begin(),
                             mesh->triangles.begin() + static_cast<std::ptrdiff_t>(tris * 3));
        // An index outside the vertices would make Bullet read past the array. It becomes 0, which
        // keeps the triangle count unchanged.
        for (int& i : p.meshIndices)
            if (i < 0 || static_cast<size_t>(i) >= p.meshVertices.size()) i = 0;
        // Bullet keeps these pointers instead of copying the data, so both vectors must stay
        // unchanged for as long as the shape lives.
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

// Gives the collider one of its forms. A solid one under a body becomes a child of that body's
// compound, a trigger under a body becomes a follower with its own object, and the rest stand
// alone as static objects or controllers.
void PhysicsWorld::attach(ColliderProxy& p) {
    p.pending = false;
    Collider& c = *p.collider;
    const bool controller = c.shapeDesc().kind == ShapeDesc::Kind::Controller;
    // A controller moves by itself, so it has no owner even when a rigidbody sits above it.
    BodyProxy* owner = controller ? nullptr : findOwner(c);
    if (!buildShape(p)) return;
    if (owner) {
        // A collider on a body records its version relative to the body's, and rebuildBody stores
        // the same difference. One without a body records its own version.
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
            // A child gets no collision object. Marking the body dirty leaves it to rebuildBody to
            // set the child index and add the shape; contacts are traced back through the body's
            // user pointer.
            owner->children.push_back(&p);
            owner->dirty = true;
            return;
        }
        // The no-response flag applies to a whole collision object, so a trigger cannot share the
        // compound with solid shapes.
        p.body = owner;
        p.local = local;
        p.seenVersion = rel;
        owner->followers.push_back(&p);
    } else {
        p.seenVersion = c.transform().version();
    }

    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(p.shape.get());
    // The pointer and the tag belong together: ownerOf and proxyOf choose their cast by the tag.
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
    // Counts changes to the set of static colliders; detach counts removals the same way.
    if (group == kStatic) ++m_staticVersion;
    if (group == kController) m_controllers.push_back(obj.get());
    // The proxy owns the object while Bullet holds a raw pointer, so it must leave the world
    // before it is reset.
    p.object = std::move(obj);
}

// Undoes attach in whichever form the collider had. With rebuildNow false, a body that lost a
// child stays dirty and its old compound still refers to the retired shape, so the caller has to
// see to the rebuild.
void PhysicsWorld::detach(ColliderProxy& p, bool rebuildNow) {
    if (p.object) {
        // Removing the object from the world gives up its broadphase handle, so the group has to
        // be read first.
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
        // Only a lost child changes the compound. Losing a trigger, which is a follower, leaves
        // the body as it is.
        const size_t before = b->children.size();
        std::erase(b->children, &p);
        if (b->children.size() != before) {
            b->dirty = true;
            if (rebuildNow) rebuildBody(*b);
        }
    }
    // A dirty body's compound may still point at retired shapes, so they are freed only once no
    // body is dirty.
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

// Takes the body out of the world, works out child poses, centre of mass, shape, inertia and flags
// anew, and adds it again with the motion it had. The old centre and velocities are read first
// because the steps below overwrite them.
void PhysicsWorld::rebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const btVector3 oldCom = body.getWorldTransform().getOrigin();
    btVector3 linVel = body.getLinearVelocity();
    const btVector3 angVel = body.getAngularVelocity();
    removeBodyFromWorld(b);

    // Sorting by serial makes the child order independent of the order of attaching. childIndex
    // must equal the child's place both here and in the compound, since proxyOf looks contacts up
    // by it.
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
        // The centroid is the mean of the collider centres weighted by volume: volumes 1 and 3 at
        // x = 0 and x = 4 give 12 / 4 = 3.
        centroid += c->local.getOrigin() * c->volume;
        volume += c->volume;
    }
    if (volume > 0) {
        centroid /= volume;
    } else if (!b.children.empty()) {
        // With no volume to weigh by, the centres count equally. A body without colliders keeps a
        // centroid of zero, its object's origin.
        centroid.setZero();
        for (ColliderProxy* c : b.children)
            centroid += c->local.getOrigin();
        centroid /= static_cast<btScalar>(b.children.size());
    }
    // A centre set by hand replaces the centroid for the pose, but the inertia below is still
    // taken about the centroid.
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
    // Direct use needs the child within 1e-5 of the centre (squared, 1e-10) and practically
    // unrotated, because a bare shape has no local transform to hold an offset.
    if (b.children.size() == 1 && b.children[0]->shape->isConvex()) {
        const btTransform& t = compound->getChildTransform(0);
        b.direct = t.getOrigin().length2() < 1e-10f &&
                   t.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
    }
    // The body is switched to its new shape before the assignment below destroys the old compound.
    // The new compound is kept even for a direct body, whose bounds are read from it further down.
    body.setCollisionShape(b.direct ? b.children[0]->shape.get() : compound.get());
    b.compound = std::move(compound);

    b.mass = rb.mass;
    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    // Bullet takes zero mass as immovable, which suits a kinematic body; for a moving one the
    // floor prevents it.
    const btScalar mass = b.kinematic ? 0 : std::max(rb.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // Each collider's share of the mass goes by its volume; the tensor about the centroid,
        // kept to its diagonal in the body's axes.
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        const size_t n = b.children.size();
        for (ColliderProxy* c : b.children) {
            // A mass of 10 over volumes 1 and 3 splits into 2.5 and 7.5. Without volume the shares
            // are equal.
            const btScalar m =
                volume > 0 ? mass * c->volume / volume : mass / static_cast<btScalar>(n);
            btVector3 li;
            c->shape->calculateLocalInertia(m, li);
            const btMatrix3x3& r = c->local.getBasis();
            btMatrix3x3 diag(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
            // Turns the shape's own tensor from the collider's axes into the body's.
            btMatrix3x3 tensor = r * diag * r.transpose();
            const btVector3 d = c->local.getOrigin() - centroid;
            // The parallel axis theorem: a share of 2 at d = (3, 0, 0) adds 0 about x and 18 about
            // y and z.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    tensor[i][j] += m * ((i == j ? d.length2() : 0) - d[i] * d[j]);
            for (int i = 0; i < 3; ++i)
                sum[i] += tensor[i];
        }
        // With no colliders there is nothing to sum, so the inertia comes from the mass alone.
        if (n == 0)
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        else
            inertia.setValue(sum[0][0], sum[1][1], sum[2][2]);
        // Bullet treats a zero inertia component as an axis that cannot turn, so each gets at
        // least this much: 0.001 for a mass of 10.
        const btScalar floor = 1e-4f * mass;
        inertia.setMax(btVector3(floor, floor, floor));
    }
    body.setMassProps(mass, inertia);

    // Read after setMassProps, which marks a body of zero mass static; a kinematic body must lose
    // that mark.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // setActivationState does not change a body whose deactivation is disabled, so entering
        // and leaving that state goes through the forced call.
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
        // The flag has to be set before addRigidBody, which otherwise gives a moving body the
        // world's gravity. The zero clears what an earlier build left.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Continuous collision for fast bodies, sized to the smallest half extent, so a quick body
    // is caught at its time of impact instead of deep inside what it hit.
    if (!b.kinematic && b.direct) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // A smallest half extent of 0.5 gives a swept sphere of radius 0.5, used once the body
        // moves more than 0.025 in a substep. The floor keeps very thin shapes above zero.
        const btScalar inscribed = std::max(half[half.minAxis()], btScalar(0.01f));
        body.setCcdMotionThreshold(inscribed * kCcdMotionShare);
        body.setCcdSweptSphereRadius(inscribed);
    } else {
        // A threshold of zero switches continuous collision off in Bullet.
        body.setCcdMotionThreshold(0);
    }
    // Bullet takes group and mask when a body is added, so a switch between kinematic and dynamic
    // needs this removal and new adding.
    const int group = b.kinematic ? kKinematic : kDynamic;
    m_world->addRigidBody(&body, group, maskOf(group));
    if (b.gravity && !b.kinematic) body.setGravity(m_world->getGravity());
    b.inWorld = true;
    b.dirty = false;
    b.writtenVersion = rb.transform().version();
    b.kinematicMove = false;
    // Comes last because followers are placed from the body's pose, which has just been set.
    updateFollowers(b);
}

// Bullet does not move the triggers of a body along with it, so each is placed here from the
// body's current pose. Refreshing the bounds lets the broadphase find its new pairs.
void PhysicsWorld::updateFollowers(BodyProxy& b) {
    if (b.followers.empty()) return;
    const btTransform pose = b.objectPose();
    for (ColliderProxy* f : b.followers) {
        if (!f->object) continue;
        f->object->setWorldTransform(pose * f->local);
        m_world->updateSingleAabb(f->object.get());
    }
}

} // namespace engine
