// The triangles a vehicle keeps of a static mesh under it must answer its ground probes exactly
// as Bullet's own ray test of the mesh does: the same hits, in the same order, to the bit, or the
// bus would drive differently on a mesh road than it always has. A bumpy patch of road with a
// plank laid across it, in a few poses, against rays straight down through corners and edges,
// slanting, level, from below, and past it; with the ray test's options for the back faces of
// triangles as Bullet's own test takes them.

#include <engine/physics/detail/GroundMesh.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace physics_test::ground_mesh_test {
namespace {

using engine::detail::GroundMesh;

constexpr int kCells = 8;
constexpr float kCell = 1.5f;

// Every hit a ray test hands on, bit for bit. Taking each as the closest so far (as the wheels'
// probes do) shows which wins; taking none (every hit) shows every triangle that hit, in order.
struct HitLog final : btCollisionWorld::RayResultCallback {
    bool closest = true;
    std::vector<std::uint32_t> hits;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        auto bits = [&](float f) {
            std::uint32_t u;
            std::memcpy(&u, &f, sizeof u);
            hits.push_back(u);
        };
        hits.push_back(static_cast<std::uint32_t>(r.m_localShapeInfo->m_shapePart));
        hits.push_back(static_cast<std::uint32_t>(r.m_localShapeInfo->m_triangleIndex));
        hits.push_back(normalInWorld ? 1 : 0);
        bits(r.m_hitFraction);
        for (int i = 0; i < 3; ++i)
            bits(r.m_hitNormalLocal[i]);
        if (!closest) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// A patch of road with a crown and ripples, and a plank across it a little above.
struct Patch {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;

    explicit Patch(const btTransform& pose) {
        for (int z = 0; z <= kCells; ++z)
            for (int x = 0; x <= kCells; ++x) {
                const float px = x * kCell, pz = z * kCell;
                const float crown = -0.02f * (px - 6) * (px - 6);
                vertices.emplace_back(px, crown + 0.05f * std::sin(pz * 1.7f), pz);
            }
        for (int z = 0; z < kCells; ++z)
            for (int x = 0; x < kCells; ++x) {
                const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
                for (int i : {a, c, b, b, c, d})
                    indices.push_back(i);
            }
        const int plank = static_cast<int>(vertices.size());
        for (const btVector3& v : {btVector3(-1, 0.3f, 5), btVector3(13, 0.3f, 5),
                                   btVector3(-1, 0.35f, 6.5f), btVector3(13, 0.35f, 6.5f)})
            vertices.push_back(v);
        for (int i : {0, 2, 1, 1, 2, 3})
            indices.push_back(plank + i);
        array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(vertices.size()), &vertices[0][0],
            static_cast<int>(sizeof(btVector3)));
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        object.setCollisionShape(shape.get());
        object.setWorldTransform(pose);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
};

struct Ray {
    btVector3 from, to; // in the patch's own frame
};

// Straight down through every corner, the middle of every edge and a point inside each cell;
// then slanting, level and upward rays, and rays past the patch.
std::vector<Ray> raysOverThePatch() {
    std::vector<Ray> rays;
    for (int z = 0; z <= 2 * kCells; ++z)
        for (int x = 0; x <= 2 * kCells; ++x) {
            const btVector3 at(x * kCell / 2, 0, z * kCell / 2);
            rays.push_back({at + btVector3(0, 1, 0), at - btVector3(0, 1, 0)});
            const btVector3 inside = at + btVector3(0.37f, 0, 0.21f);
            rays.push_back({inside + btVector3(0, 0.8f, 0), inside - btVector3(0, 0.9f, 0)});
        }
    for (int i = 0; i < 40; ++i) {
        const float t = static_cast<float>(i);
        const btVector3 at(0.3f * t, 0, 11.7f - 0.29f * t);
        rays.push_back({at + btVector3(0.4f, 1.2f, -0.3f), at - btVector3(0.2f, 0.6f, -0.1f)});
        rays.push_back({at + btVector3(0, 0.1f, 0), at + btVector3(1.5f, 0.1f, 0)}); // level
        rays.push_back({at - btVector3(0, 1, 0), at + btVector3(0.1f, 1, 0)});       // upward
    }
    rays.push_back({btVector3(-3, 1, 4), btVector3(-3, -1, 4)});
    rays.push_back({btVector3(4, -3, 4), btVector3(4, -2, 4)});
    rays.push_back({btVector3(4, 2, 4), btVector3(4, 2, 4)}); // no length at all
    return rays;
}

struct Pose {
    const char* name;
    btTransform pose;
};

void PrintTo(const Pose& p, std::ostream* os) {
    *os << p.name;
}

// Closest hit or every hit; back faces hit with the normal turned to face the ray, skipped, or
// hit with the normal as the triangle's winding has it.
struct Options {
    bool closest;
    unsigned flags;
};
constexpr Options kOptions[] = {
    {true, 0},
    {false, 0},
    {true, btTriangleRaycastCallback::kF_FilterBackfaces},
    {false, btTriangleRaycastCallback::kF_KeepUnflippedNormal},
};

btTransform turnedPose(float yaw, float tilt, const btVector3& at) {
    btQuaternion q;
    q.setEulerZYX(tilt, yaw, 0.5f * tilt);
    return btTransform(q, at);
}

class GroundMeshRays : public ::testing::TestWithParam<Pose> {};

TEST_P(GroundMeshRays, HitExactlyAsBulletsOwnRayTest) {
    const btTransform& pose = GetParam().pose;
    Patch patch(pose);
    const btCollisionObject& o = patch.object;
    // Kept for the whole patch, as for a vehicle whose box covers it, and kept for a tight box
    // around each ray, which the tree's bounds of the triangles it tries only just meet.
    GroundMesh whole;
    ASSERT_TRUE(whole.gather(o, pose * btVector3(-20, -20, -20) - btVector3(20, 20, 20),
                             pose * btVector3(20, 20, 20) + btVector3(20, 20, 20)));
    int hits = 0;
    for (const Ray& r : raysOverThePatch()) {
        const btVector3 from = pose * r.from, to = pose * r.to;
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        GroundMesh tight;
        ASSERT_TRUE(tight.gather(o, lo - btVector3(0.05f, 0.05f, 0.05f),
                                 hi + btVector3(0.05f, 0.05f, 0.05f)));
        for (const auto& [closest, flags] : kOptions) {
            HitLog bullet, kept, kept2;
            bullet.closest = kept.closest = kept2.closest = closest;
            bullet.m_flags = kept.m_flags = kept2.m_flags = flags;
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(&o),
                                            o.getCollisionShape(), o.getWorldTransform(), bullet);
            whole.rayTest(from, to, kept);
            tight.rayTest(from, to, kept2);
            EXPECT_EQ(kept.hits, bullet.hits)
                << "from (" << r.from.x() << ", " << r.from.y() << ", " << r.from.z() << ")";
            EXPECT_EQ(kept2.hits, bullet.hits)
                << "from (" << r.from.x() << ", " << r.from.y() << ", " << r.from.z() << ")";
            hits += static_cast<int>(bullet.hits.size());
        }
    }
    EXPECT_GT(hits, 0);
}

// A wheel's probe meets the road and the land under it with one ray made ready for both: a mesh
// in another frame makes it again, and one in the same frame takes it as it is.
TEST(GroundMeshRayTest, OneRayServesEveryMeshItMeets) {
    const btTransform pose = turnedPose(0.6f, 0.08f, btVector3(-40, 2, 95));
    const btTransform elsewhere(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(-39, 2.1f, 94));
    Patch first(pose), other(elsewhere), again(pose);
    const btVector3 lo(-100, -100, -100), hi(100, 100, 200);
    GroundMesh kept[3];
    const Patch* patches[3] = {&first, &other, &again};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(kept[i].gather(patches[i]->object, lo, hi));
    int hits = 0;
    for (const Ray& r : raysOverThePatch()) {
        const btVector3 from = pose * r.from, to = pose * r.to;
        GroundMesh::Ray shared;
        for (int i = 0; i < 3; ++i) {
            const btCollisionObject& o = patches[i]->object;
            HitLog bullet, mesh;
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(&o),
                                            o.getCollisionShape(), o.getWorldTransform(), bullet);
            kept[i].rayTest(from, to, mesh, shared);
            EXPECT_EQ(mesh.hits, bullet.hits) << "mesh " << i << " from (" << r.from.x() << ", "
                                              << r.from.y() << ", " << r.from.z() << ")";
            hits += static_cast<int>(bullet.hits.size());
        }
    }
    EXPECT_GT(hits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Poses, GroundMeshRays,
    ::testing::Values(Pose{"AtTheOrigin", btTransform::getIdentity()},
                      Pose{"FarAlongTheRoad",
                           btTransform(btQuaternion::getIdentity(), btVector3(812.5f, -3, -1460))},
                      Pose{"TurnedAndTilted", turnedPose(0.6f, 0.08f, btVector3(-40, 2, 95))}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace physics_test::ground_mesh_test
