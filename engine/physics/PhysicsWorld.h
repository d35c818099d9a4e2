#pragma once
// One scene's Bullet world and the bookkeeping that ties the components to it. Internal to the
// physics layer: the game talks to the components and to Physics.
//
// Components join when they are enabled on an active object and leave when disabled or removed.
// Joining only records them; before every step, ray cast and controller move the world brings
// Bullet up to date (sync): it works out which body each collider belongs to, builds shapes,
// compounds, masses and centres, and follows transforms that code has moved. Leaving takes effect
// at once, so nothing reports on a collider after it was removed.

#include <engine/core/Core.h>
#include <engine/physics/Physics.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/physics/detail/GroundMesh.h>
#include <engine/physics/detail/WheelPack.h>

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class PhysicsWorld;

namespace detail {

// Broadphase groups. Pairs that can never report or respond are filtered out early: static
// things never meet each other, and a controller meets solid things through its own sweeps.
enum Group : int {
    kDynamic = 1,
    kStatic = 2,
    kKinematic = 4,
    kStaticTrigger = 16,
    kController = 32,
    kMovingTrigger = 64,
};
int maskOf(int group);

// Tags in btCollisionObject::getUserIndex() telling what the user pointer is.
enum : int { kColliderTag = 1, kBodyTag = 2 };

inline btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

struct BodyProxy;

struct ColliderProxy {
    // What every sync reads of a still collider comes first, within two cache lines: a level
    // has hundreds of them to look over every step.
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's
    // Not built yet, or to be rebuilt: owner, shape and object are worked out at the next sync.
    bool pending = true;
    bool trigger = false;        // as built
    bool finiteSettings = false; // no infinity or NaN among the shape's numbers and the centre
    bool plainBox = false;       // a BoxCollider itself, not a class made from one
    // How a step learns that the collider's settings changed: every setting of the engine's
    // own box, sphere and capsule is noticed when written (ColliderSetting.h); a mesh collider's
    // mesh is compared; a collider class of the game's own is compared in full every step.
    enum class Watch : std::uint8_t { Unknown, Settings, Mesh, Fields };
    Watch watch = Watch::Unknown;
    // Whether colliderStill() alone tells that it changed while no setting is written: it is
    // built, its settings are finite, and its kind's settings are noticed when written or its
    // mesh is compared. (A collider set pending again sends every collider to a full look.)
    bool stillAnswers = false;
    // As built.
    ShapeDesc desc;
    Vec3 center{0};
    std::unique_ptr<btCollisionShape> shape;
    // The body this collider is a compound child of, or (a trigger) moves with.
    BodyProxy* body = nullptr;
    // Transform version last seen; relative to the body's version for a body's part.
    std::uint64_t seenVersion = 0;

    std::shared_ptr<LifeSlot> slot;
    std::uint64_t serial = 0;
    Vec3 scale{1};
    float volume = 0;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    int childIndex = -1;
    btTransform local = btTransform::getIdentity(); // relative to the body object's pose
    // Its own Bullet object: static solid, trigger or controller capsule.
    std::unique_ptr<btCollisionObject> object;
};

struct WheelProxy;

struct BodyProxy {
    PhysicsWorld* world = nullptr;
    Rigidbody* rb = nullptr;
    std::shared_ptr<LifeSlot> slot;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;  // in compound order
    std::vector<ColliderProxy*> followers; // triggers that move with the body
    std::vector<WheelProxy*> wheels;
    std::vector<WheelCollider*> wheelComponents;
    // The wheels for this step's substeps, in `wheels` order; lane i's geometry is in block i / 4.
    std::vector<WheelLane> wheelLanes;
    std::vector<WheelBlock> wheelBlocks;
    Vec3 com{0};         // in the object's frame
    bool direct = false; // the body's shape is its one collider's, not the compound
    bool dirty = true;
    bool inWorld = false;
    // Applied settings, to notice changes of the public fields.
    float mass = 0;
    bool kinematic = false;
    bool gravity = true;
    std::uint64_t writtenVersion = ~0ull;
    btVector3 prevVelocity{0, 0, 0};
    // A kinematic body moved by code glides to its new pose over the substeps.
    bool kinematicMove = false;
    btTransform kinematicFrom, kinematicTo;
    btQuaternion kinematicFromRotation, kinematicToRotation; // theirs, for the substeps' blend
    bool glideBounded = false; // the broadphase has the bounds of this step's whole glide
    // What the glide's rotations were last worked out from: the basis it started from (with the
    // object's rotation there), and the rotation it went to (with its basis, and its basis
    // turned into the body's centre frame).
    bool glideFromKnown = false, glideToKnown = false;
    btMatrix3x3 glideFromBasis;
    Quat glideStartRotation{1, 0, 0, 0};
    btQuaternion glideToTurn;
    btMatrix3x3 glideToPoseBasis, glideToBasis;
    // How far the body's box reaches from its centre (see shapeReach), for the box's half size
    // and margin; and the last glide's turn, for the rotations it turned between.
    bool reachBoxKnown = false;
    btVector3 reachBox;
    btScalar reachBoxMargin = 0, reachOfBox = 0;
    bool turnKnown = false;
    btQuaternion turnFrom, turnTo;
    btScalar turn = 0;
    // The rotation of each substep of a glide between the two rotations below, the first
    // `glideTurnsReady` of them worked out: a car that holds its heading (driving straight,
    // waiting at a light) glides between the same two rotations step after step.
    btQuaternion glideTurnsFrom{0, 0, 0, 0}, glideTurnsTo{0, 0, 0, 0};
    btMatrix3x3 glideTurns[4]; // one a substep
    int glideTurnsReady = 0;
    // The turn Bullet last worked out for it over a substep in which it did not turn, and the
    // rotation it held then: while it holds that rotation the turn comes out the same.
    bool unturnedKnown = false;
    btMatrix3x3 unturnedBasis;
    btVector3 unturnedAngular{0, 0, 0};
    // The stretch of road a moving body was last put in the broadphase's tree with.
    btVector3 reachMin{1, 1, 1}, reachMax{0, 0, 0};
    bool wheelsAwake = false;
    // The pose before the last physics step, and the transform version that step wrote: the
    // drawn pose glides from the one to the other until the next step, as long as nothing
    // else has moved the transform since.
    Vec3 drawnFrom{0};
    Quat drawnFromRotation{1, 0, 0, 0};
    std::uint64_t drawnVersion = ~0ull;
    // The static solids near the vehicle's wheels, which their ground probes test instead of
    // the whole world: found within the box, and good while the probes stay inside it and no
    // static solid has been added, moved or removed (the world's static version).
    std::vector<const btCollisionObject*> groundCache;
    // Of those, the triangle meshes, with their triangles within the box.
    std::vector<detail::GroundMesh> groundMeshes;
    btVector3 groundMin{0, 0, 0}, groundMax{0, 0, 0};
    std::uint64_t groundVersion = 0;

    btTransform objectPose() const;
};

struct WheelProxy {
    PhysicsWorld* world = nullptr;
    WheelCollider* wheel = nullptr;
    std::shared_ptr<LifeSlot> slot;
    BodyProxy* body = nullptr;
    bool pending = true;
    // The ground the probe found last, kept while the wheel stays on it.
    Collider* ground = nullptr;
    std::shared_ptr<LifeSlot> groundSlot;
    // Mount point, suspension up and heading in the body's (centre of mass) frame, worked out
    // again only when the wheel moves on the body or the body's centre of mass or scale changes.
    btVector3 mountLocal, upLocal, forwardLocal;
    bool frameKnown = false;
    std::uint64_t frameVersion = 0; // the wheel's transform version relative to the body's
    Vec3 frameCenter{0}, frameCom{0}, frameScale{1};
    // The heading steered, for the steering angle it was worked out for.
    btVector3 steeredLocal;
    float steeredAngle = 0;
    bool steeredKnown = false;
    // This step's probe, in world space.
    btVector3 rayFrom, rayTo;
    // The friction curves made ready for the substeps, and the settings they were made from.
    bool curvesKnown = false;
    WheelFrictionCurve forwardSeen, sidewaysSeen;
    TyreCurve forwardCurve, sidewaysCurve;
    // Inputs seen last step: a change wakes a sleeping body.
    float lastMotor = 0, lastBrake = 0, lastSteer = 0;
};

} // namespace detail

class PhysicsWorld {
public:
    PhysicsWorld(PhysicsSystem& system, Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    Scene* scene() const { return m_scene; }
    btDiscreteDynamicsWorld& bullet() { return *m_world; }
    bool empty() const { return m_colliders.empty() && m_bodies.empty(); }
    // The transforms of bodies drawn away from where physics left them (between two fixed
    // steps), each with the rigid move from its pose to its drawn pose.
    void drawnCorrections(std::vector<std::pair<const Transform*, Mat4>>& out) const;
    void setGravity(const Vec3& g);
    float gravityMagnitude() const { return m_gravityMagnitude; }

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);
    void add(WheelCollider& w);
    void remove(WheelCollider& w);

    // Brings Bullet up to date with the components (see the top of this file).
    void sync();
    // New broadphase bounds for the bodies that may have moved since the last substep: Bullet
    // asks for them before each substep's collision detection.
    void updateMovingBounds();
    // Each kinematic body's velocity over the substep, from where it was to where it is now.
    void saveKinematicVelocities(btScalar timeStep);
    // A dynamic body's new bounds, in the broadphase's tree with some of the way ahead.
    void updateDrivenBounds(detail::BodyProxy& b);
    // One physics step of `dt`, in substeps, gathering contacts; then the reports are queued.
    // The step always counts into `stats`; it reads the clock for the split only when `timed`.
    void step(float dt, bool timed, PhysicsSystem::Stats& stats);
    // Delivers the queued reports to the components of both sides.
    void deliverReports();

    struct RayHit {
        const btCollisionObject* object = nullptr;
        Collider* collider = nullptr;
        btScalar fraction = 1;
        btVector3 point, normal;
    };
    // Ray queries; `ignoreBody` leaves out one body and the triggers moving with it.
    bool rayClosest(const btVector3& from, const btVector3& to, bool ignoreTriggers,
                    const detail::BodyProxy* ignoreBody, RayHit& hit);
    void rayAll(const btVector3& from, const btVector3& to, bool ignoreTriggers,
                std::vector<RayHit>& hits);
    static RaycastHit toRaycastHit(const RayHit& h, float length);

    struct SweepHit {
        Collider* collider = nullptr;
        btVector3 point, normal;
        btScalar fraction = 1;
    };
    // The controller's capsule swept from one centre to another, against solid colliders.
    bool sweepController(CharacterController& cc, const btVector3& from, const btVector3& to,
                         SweepHit& hit);
    // The capsule centre moved out of whatever is closer than `gap` to it.
    btVector3 recoverController(CharacterController& cc, btVector3 pos, btScalar gap);
    // Puts the controller's capsule where its transform now is.
    void controllerMoved(CharacterController& cc);

    // Rigidbody operations that touch Bullet.
    void setCenterOfMass(detail::BodyProxy& b, const Vec3& com);
    void placeBody(detail::BodyProxy& b, const Vec3& position, const Quat& rotation);

    // The collider a Bullet object (and compound child index) stands for.
    static Collider* colliderOf(const btCollisionObject* o, int childIndex);
    static const detail::BodyProxy* ownerOf(const btCollisionObject* o);

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Key key;                            // the two serials
        detail::ColliderProxy* a = nullptr; // lower serial
        detail::ColliderProxy* b = nullptr;
        std::vector<ContactPoint> contacts; // seen from a, first substep in contact
        int firstSubstep = 0;
        Vec3 relativeVelocity{0}; // a's minus b's
    };
    struct Report {
        enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter } kind;
        Collider* a;
        Collider* b;
        std::shared_ptr<LifeSlot> slotA, slotB;
        std::vector<ContactPoint> contacts;
        Vec3 relativeVelocity{0};
    };

    // A moving body's proxy given new bounds, as the broadphase's own update would give them.
    void setBounds(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi);
    detail::BodyProxy* findOwner(Collider& c) const;
    btTransform colliderPose(const Collider& c) const;
    bool buildShape(detail::ColliderProxy& p);
    void attach(detail::ColliderProxy& p);
    // Takes the collider out of Bullet; a body it was part of is rebuilt at once or at the
    // next sync.
    void detach(detail::ColliderProxy& p, bool rebuildNow);
    void rebuildBody(detail::BodyProxy& b);
    void removeBodyFromWorld(detail::BodyProxy& b);
    bool colliderUnchanged(const detail::ColliderProxy& p) const;
    // The same answer, for a collider none of whose settings was written since the last sync.
    bool colliderStill(const detail::ColliderProxy& p) const;
    // Brings collider i up to date if it changed, and renews its still check.
    void lookOver(size_t i, bool settingsWritten);
    // Whether the static mesh colliders checked by their transform alone still have the meshes
    // they were built with.
    bool stillMeshesUnchanged();
    void syncCollider(detail::ColliderProxy& p);
    void syncBodyPose(detail::BodyProxy& b);
    void updateFollowers(detail::BodyProxy& b);
    void syncWheels();
    // The ground under every wheel of a vehicle for this step: one ray each, tested against
    // the few objects near the vehicle (WheelGround.cpp).
    void probeWheels(detail::BodyProxy& b, float dt);
    void findGroundCandidates(detail::BodyProxy& b, const btVector3& lo, const btVector3& hi);
    void gatherMovingGround();
    void dropPairs(const detail::ColliderProxy* p);
    void gatherContacts(int substep);
    void queueReports();
    // Touches nothing of the world, which a handler may unload. `comps` is room for the life
    // slots of the components a report goes to; it is left empty.
    static void deliver(Report& r, std::vector<std::shared_ptr<LifeSlot>>& comps);

    PhysicsSystem* m_system;
    Scene* m_scene;
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    float m_gravityMagnitude = 9.81f;
    btScalar m_substep = 0; // the substep's length, this step

    std::vector<std::unique_ptr<detail::ColliderProxy>> m_colliders;
    // Beside each collider, in the same order: what tells a sync in which no setting was written
    // that it has not moved (its transform and the version seen), or, with a version no
    // transform reaches, that it must be looked at every sync (not built yet, part of a body, a
    // mesh or a class of its own).
    struct StillCheck {
        static constexpr std::uint64_t kEverySync = ~0ull;
        const Transform* transform; // the collider's
        std::uint64_t seenVersion;
    };
    std::vector<StillCheck> m_stillChecks;
    // The static mesh colliders checked by their transform alone, and the count of colliders and
    // the last serial when they were gathered: a common step first makes sure that none of
    // their meshes was swapped or edited.
    std::vector<const detail::ColliderProxy*> m_stillMeshes;
    bool m_stillMeshesKnown = false;
    Key m_stillMeshesFor{0, 0};
    std::vector<std::unique_ptr<detail::BodyProxy>> m_bodies;
    std::vector<std::unique_ptr<detail::WheelProxy>> m_wheels;
    std::vector<detail::WheelPack> m_wheelPacks; // the awake vehicles' wheels, for this step
    std::uint64_t m_serial = 0;
    bool m_reresolve = false; // a body joined or left: every collider checks its owner again
    // The count of collider setting writes, and the engine's count of objects moving between
    // scenes, at the last sync: while they stay, a sync looks only at which colliders moved.
    std::uint64_t m_seenSettingWrites = ~0ull;
    std::uint64_t m_seenTreeMoves = ~0ull;
    // Shapes of colliders leaving a body, kept until the body's compound no longer refers to them.
    std::vector<std::unique_ptr<btCollisionShape>> m_retiredShapes;

    // Pairs in order of their keys: a step has a handful, met again and again.
    std::vector<Pair> m_triggerPairs, m_collisionPairs;         // touching last step
    std::vector<Pair> m_stepTriggerPairs, m_stepCollisionPairs; // touching this step
    std::vector<Report> m_reports;

    // Bumped whenever a static solid is added, moved or removed: the vehicles' ground caches
    // are then found again.
    std::uint64_t m_staticVersion = 1;
    std::vector<const btCollisionObject*> m_controllers;      // capsules a wheel may come down on
    std::vector<const btCollisionObject*> m_groundCandidates; // one vehicle's, this step
    // The moving solids a wheel may come down on, with their bounds, gathered by the step's first
    // probe, in the world's order; sorted along x for the step's further vehicles
    // (WheelGround.cpp).
    struct MovingGround {
        btVector3 lo, hi;
        const btCollisionObject* object;
        const detail::BodyProxy* body; // null for a controller
        size_t order;                  // bodies first, then controllers, as they were added
    };
    std::vector<MovingGround> m_movingGround;
    btScalar m_movingGroundWidest = 0; // the widest of them along x
    bool m_movingGroundKnown = false;
    bool m_movingGroundSorted = false;
    std::vector<const MovingGround*> m_movingNear;
};

} // namespace engine
