// A moving body's new bounds in the broadphase, given without Bullet's full update when its leaf
// already holds them, and the pairs of a leaf put anew found by the engine's broadphase's own
// walk: the broadphase must come out exactly as Bullet's own leaves it (its trees, which proxies
// count as moving and in what order, its pairs and counters), since the order the pairs are
// found in is the order the solver meets the contacts in.

#include <engine/physics/detail/BroadphaseBounds.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace physics_test::broadphase_bounds_test {
namespace {

using engine::detail::makeTreeBroadphase;
using engine::detail::setProxyBounds;

std::string corners(const btVector3& lo, const btVector3& hi) {
    char text[160];
    std::snprintf(text, sizeof text, "%a,%a,%a|%a,%a,%a", lo.x(), lo.y(), lo.z(), hi.x(), hi.y(),
                  hi.z());
    return text;
}

void describeTree(const btDbvtNode* node, std::string& out) {
    if (!node) {
        out += "-";
        return;
    }
    out += "(" + corners(node->volume.Mins(), node->volume.Maxs());
    if (node->isleaf()) {
        out += " #" + std::to_string(static_cast<btDbvtProxy*>(node->data)->m_uniqueId);
    } else {
        describeTree(node->childs[0], out);
        describeTree(node->childs[1], out);
    }
    out += ")";
}

// Everything of the broadphase a later update, collide or pair search reads.
std::string describe(btDbvtBroadphase& bp) {
    std::string out;
    for (const btDbvt& set : bp.m_sets) {
        describeTree(set.m_root, out);
        out += " leaves " + std::to_string(set.m_leaves) + " path " + std::to_string(set.m_opath);
        out += "\n";
    }
    for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
        out += "stage " + std::to_string(stage) + ":";
        for (btDbvtProxy* p = bp.m_stageRoots[stage]; p; p = p->links[1])
            out += " #" + std::to_string(p->m_uniqueId) + "@" + std::to_string(p->stage) + " " +
                   corners(p->m_aabbMin, p->m_aabbMax);
        out += "\n";
    }
    out += "current " + std::to_string(bp.m_stageCurrent) + " calls " +
           std::to_string(bp.m_updates_call) + " done " + std::to_string(bp.m_updates_done) +
           " fixed left " + std::to_string(bp.m_fixedleft) + " new pairs " +
           std::to_string(bp.m_newpairs) + " cleanup " + std::to_string(bp.m_cid) +
           " need cleanup " + std::to_string(bp.m_needcleanup) + "\npairs:";
    const btBroadphasePairArray& pairs = bp.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        out += " " + std::to_string(pairs[i].m_pProxy0->m_uniqueId) + "-" +
               std::to_string(pairs[i].m_pProxy1->m_uniqueId);
    return out;
}

// A street: a row of still kerbs and stop zones, and three cars driving along it.
struct Street {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    std::unique_ptr<btDbvtBroadphase> tree;
    btDbvtBroadphase& broadphase;
    std::vector<btBroadphaseProxy*> kerbs, cars;

    // Bullet's own broadphase, or the engine's.
    Street(int kerbCount, bool engines)
        : tree(engines ? makeTreeBroadphase() : std::make_unique<btDbvtBroadphase>()),
          broadphase(*tree) {
        broadphase.m_fupdates = 0; // the still tree touched up as the physics world does
        for (int i = 0; i < kerbCount; ++i) {
            const btVector3 lo(i * 2.5f, 0, (i % 3) * 1.5f);
            kerbs.push_back(broadphase.createProxy(lo, lo + btVector3(2, 1, 1), 0, nullptr, 1, -1,
                                                   &dispatcher));
        }
        for (int i = 0; i < 3; ++i) {
            const btVector3 lo(i * 7.0f, 0.5f, i * 1.5f);
            cars.push_back(broadphase.createProxy(lo, lo + btVector3(1.8f, 1.4f, 0.9f), 0, nullptr,
                                                  1, -1, &dispatcher));
        }
        broadphase.calculateOverlappingPairs(&dispatcher);
    }
    // The broadphase frees its trees but not its proxies: they go back one by one, as the
    // physics world gives back those of the objects it removes.
    ~Street() {
        for (auto* proxies : {&cars, &kerbs})
            for (btBroadphaseProxy* p : *proxies)
                broadphase.destroyProxy(p, &dispatcher);
    }
    Street(const Street&) = delete;
    Street& operator=(const Street&) = delete;
};

// Car c's new bounds in substep s, from its bounds now; false leaves it alone that substep.
using Move = std::function<bool(int c, int s, btVector3& lo, btVector3& hi)>;

struct BoundsCase {
    const char* name;
    Move move;
    int kerbs = 12;
};

void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << c.name;
}

class ProxyBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ProxyBounds, LeaveTheBroadphaseAsBulletsOwnUpdateDoes) {
    Street bullet(GetParam().kerbs, false), ours(GetParam().kerbs, true);
    ASSERT_EQ(describe(bullet.broadphase), describe(ours.broadphase));
    for (int s = 0; s < 16; ++s) {
        for (int c = 0; c < 3; ++c) {
            btVector3 lo = bullet.cars[c]->m_aabbMin, hi = bullet.cars[c]->m_aabbMax;
            if (!GetParam().move(c, s, lo, hi)) continue;
            bullet.broadphase.setAabb(bullet.cars[c], lo, hi, &bullet.dispatcher);
            setProxyBounds(ours.broadphase, ours.cars[c], lo, hi, &ours.dispatcher);
            ASSERT_EQ(describe(bullet.broadphase), describe(ours.broadphase))
                << "car " << c << " in substep " << s;
        }
        bullet.broadphase.calculateOverlappingPairs(&bullet.dispatcher);
        ours.broadphase.calculateOverlappingPairs(&ours.dispatcher);
        ASSERT_EQ(describe(bullet.broadphase), describe(ours.broadphase))
            << "after the collide of substep " << s;
    }
}

// A gliding car: new bounds in the first substep of each step, the same bounds again in the
// other three.
bool glide(int c, int s, btVector3& lo, btVector3& hi) {
    if (s % 4 == 0) {
        const btVector3 step(0.3f + 0.1f * c, 0, s % 8 == 0 ? 0.02f : -0.02f);
        lo += step;
        hi += step;
    }
    return true;
}

const btScalar kNaN = std::numeric_limits<btScalar>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Moves, ProxyBounds,
    ::testing::Values(BoundsCase{"GlidingOnceAStepTheSameBoundsBetween", glide},
                      BoundsCase{
                          "MovingInsideTheStretchTheTreeHasItIn",
                          // Put in the tree with the road ahead each step, then moving along in it.
                          [](int c, int s, btVector3& lo, btVector3& hi) {
                              const btVector3 ahead(2 + c, 0, 0.5f);
                              const btVector3 along = ahead * (0.2f * (s % 4));
                              if (s % 4 == 0) {
                                  lo += ahead * 0.9f;
                                  hi += ahead * 0.9f + ahead;
                              } else {
                                  hi = lo + btVector3(1.8f, 1.4f, 0.9f) + along;
                                  lo += along * 0.5f;
                              }
                              return true;
                          }},
                      BoundsCase{"OutOfItsLeafIntoNewPairs",
                                 [](int c, int, btVector3& lo, btVector3& hi) {
                                     const btVector3 jump(1.5f + c, 0, 0);
                                     lo += jump;
                                     hi += jump;
                                     return true;
                                 }},
                      BoundsCase{"BackFromTheStillProxies",
                                 [](int c, int s, btVector3& lo, btVector3& hi) {
                                     // Parked for three collides, then on again: moved to the still
                                     // tree and back.
                                     if (s % 6 < 3) return false;
                                     return glide(c, s, lo, hi);
                                 }},
                      BoundsCase{"InsideOutOrNotANumber",
                                 [](int c, int s, btVector3& lo, btVector3& hi) {
                                     if (s % 4 != 2) return glide(c, s, lo, hi);
                                     if (c == 0) std::swap(lo[1], hi[1]);
                                     if (c == 1) lo[2] = kNaN;
                                     if (c == 2) hi[0] = kNaN;
                                     return true;
                                 }},
                      BoundsCase{"StretchedOverALongRowOfKerbs",
                                 // Kerbs put in one after another make a deep tree, and a car's
                                 // bounds stretching on over them meet a long line of its leaves.
                                 [](int c, int, btVector3& lo, btVector3& hi) {
                                     hi += btVector3(20.0f + 10.0f * c, 0, 0);
                                     lo[0] -= 1;
                                     return true;
                                 },
                                 200}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace physics_test::broadphase_bounds_test
