// Where components live: those of one class side by side in its pool, in the order they were
// made, whatever else is made in between; a removed component's place taken by the next of its
// class, with references to the old one empty; copies placed with their class.

#include "CoreFixture.h"

#include <engine/core/detail/ComponentPool.h>

#include <cstdint>

namespace component_pool_test {

using namespace engine;
using coretest::CoreTest;

namespace {

class Pooled : public Behaviour {
public:
    void update() override { ++updates; }
    int updates = 0;
    int value = 0;
};

class Other : public Behaviour {
public:
    float payload[7] = {};
};

// Notes into a shared list when it goes, to see the order of destruction.
class Noted : public Component {
public:
    explicit Noted(int id = 0, std::vector<int>* gone = nullptr) : id(id), gone(gone) {}
    ~Noted() override {
        if (gone) gone->push_back(id);
    }
    int id;
    std::vector<int>* gone;
};

std::uintptr_t address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

detail::PoolCounts countsOf(const ClassInfo& c) {
    return detail::poolCounts(c);
}

using ComponentPoolTest = CoreTest;

TEST_F(ComponentPoolTest, ComponentsOfOneClassSitSideBySideInTheOrderMade) {
    std::vector<Pooled*> made;
    for (int i = 0; i < 12; ++i) {
        Object& o = e.createObject("o" + std::to_string(i));
        o.addComponent<Other>();
        made.push_back(&o.addComponent<Pooled>());
        o.addComponent<Other>();
    }
    const std::uintptr_t stride = address(made[1]) - address(made[0]);
    EXPECT_GE(stride, sizeof(Pooled));
    EXPECT_LT(stride, sizeof(Pooled) + alignof(std::max_align_t));
    for (size_t i = 1; i < made.size(); ++i)
        EXPECT_EQ(address(made[i]) - address(made[i - 1]), stride) << i;
    e.step(0.02);
    e.step(0.02);
    for (Pooled* p : made)
        EXPECT_EQ(p->updates, 2);
}

TEST_F(ComponentPoolTest, TheNextComponentOfAClassTakesARemovedOnesPlaceAndOldRefsStayEmpty) {
    Object& a = e.createObject("a");
    Object& b = e.createObject("b");
    Pooled& first = a.addComponent<Pooled>();
    b.addComponent<Pooled>();
    Ref<Pooled> ref = &first;
    void* place = &first;
    const size_t taken = countsOf(classInfoOf<Pooled>()).taken;
    destroy(first);
    e.step(0.02); // gone at the end of the frame
    EXPECT_EQ(countsOf(classInfoOf<Pooled>()).taken, taken - 1);
    EXPECT_FALSE(ref);

    Pooled& next = e.createObject("c").addComponent<Pooled>();
    EXPECT_EQ(static_cast<void*>(&next), place);
    EXPECT_FALSE(ref) << "a reference to the removed component must not see its successor";
    EXPECT_EQ(next.value, 0);
    EXPECT_EQ(countsOf(classInfoOf<Pooled>()).taken, taken);
}

TEST_F(ComponentPoolTest, UnloadingDestroysEveryComponentOnceAndGivesBackAllButOneChunk) {
    // Outlives the engine, which removes what is left when it goes.
    static std::vector<int> gone;
    gone.clear();
    e.registerScene(0, "many", [](Scene& s) {
        for (int i = 0; i < 100; ++i)
            s.createObject("n" + std::to_string(i)).addComponent<Noted>(i, &gone);
    });
    e.registerScene(1, "empty", [](Scene&) {});
    ASSERT_TRUE(e.loadSceneNow(0));
    const detail::PoolCounts full = countsOf(classInfoOf<Noted>());
    EXPECT_EQ(full.taken, 100u);
    EXPECT_GT(full.chunks, 1u);

    ASSERT_TRUE(e.loadSceneNow(1));
    ASSERT_EQ(gone.size(), 100u);
    std::sort(gone.begin(), gone.end());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(gone[static_cast<size_t>(i)], i);
    const detail::PoolCounts empty = countsOf(classInfoOf<Noted>());
    EXPECT_EQ(empty.taken, 0u);
    EXPECT_EQ(empty.chunks, 1u);

    // Made again, they fill the pool from its front.
    ASSERT_TRUE(e.loadSceneNow(0));
    EXPECT_EQ(countsOf(classInfoOf<Noted>()).taken, 100u);
}

TEST_F(ComponentPoolTest, ACopyIsPlacedWithItsClassAndKeepsItsSettings) {
    Object& o = e.createObject("original");
    Pooled& p = o.addComponent<Pooled>();
    p.value = 7;
    const size_t taken = countsOf(classInfoOf<Pooled>()).taken;
    Object& copy = instantiate(o);
    Pooled* c = copy.getComponent<Pooled>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, &p);
    EXPECT_EQ(c->value, 7);
    EXPECT_EQ(countsOf(classInfoOf<Pooled>()).taken, taken + 1);
    destroyImmediate(copy);
    EXPECT_EQ(countsOf(classInfoOf<Pooled>()).taken, taken);
}

TEST_F(ComponentPoolTest, APlainNewComponentLivesAndGoesLikeAnyOther) {
    // Made outside an object (as tools and tests do), it still comes from and goes back to a pool.
    std::vector<int> gone;
    auto loose = std::make_unique<Noted>(5, &gone);
    EXPECT_EQ(loose->id, 5);
    loose.reset();
    EXPECT_EQ(gone, std::vector<int>{5});
}

} // namespace

} // namespace component_pool_test
