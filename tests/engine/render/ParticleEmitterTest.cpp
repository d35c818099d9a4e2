// A particle emitter as a plume of the game meets it: particles go when their life is spent,
// the others fly on in the order they were emitted.

#include <engine/core/Core.h>
#include <engine/render/ParticleEmitter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace particle_emitter_test {

namespace {

using namespace engine;

TEST(ParticleEmitterTest, SpentParticlesGoAndTheOthersFlyOnInTheOrderTheyCame) {
    Engine e;
    Scene& scene = e.createScene("plume");
    Object& plume = scene.createObject("plume");
    plume.transform().setPosition({1, 0, 2});
    auto& emitter = plume.addComponent<ParticleEmitter>();
    emitter.rate = 10;
    emitter.lifetime = 2;
    emitter.speed = 1;
    auto seconds = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i)
            e.step(1.0 / 60);
    };
    seconds(1);
    const size_t longLived = emitter.particles().size();
    ASSERT_GE(longLived, 8u);
    // Those emitted from now on are spent long before the ones before them.
    emitter.lifetime = 0.25f;
    seconds(0.5);

    const auto& now = emitter.particles();
    ASSERT_GT(now.size(), longLived);
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_LT(now[i].age, now[i].life) << i;
        EXPECT_EQ(now[i].life, i < longLived ? 2.0f : 0.25f) << i;
        if (i > 0) {
            EXPECT_LE(now[i].age, now[i - 1].age) << i; // oldest first
        }
        // Each one flew from the emitter along its own velocity for its age.
        EXPECT_NEAR(glm::distance(now[i].position, Vec3(1, 0, 2)), now[i].age, 1e-3f) << i;
    }

    // With nothing more to emit, the plume dies away.
    emitter.rate = 0;
    seconds(2.5);
    EXPECT_TRUE(emitter.particles().empty());
}

// A plume nobody looks at for a while (its renderer off) shows, once looked at, exactly what
// one looked at every frame shows.
TEST(ParticleEmitterTest, APlumeLookedAtLateShowsWhatOneWatchedEveryFrameShows) {
    Engine e;
    Scene& scene = e.createScene("plumes");
    auto plume = [&](const char* name) -> ParticleEmitter& {
        Object& o = scene.createObject(name);
        o.transform().setPosition({3, 0, -4});
        auto& emitter = o.addComponent<ParticleEmitter>();
        emitter.rate = 7;
        emitter.lifetime = 1.3f;
        emitter.speed = 0.9f;
        return emitter;
    };
    ParticleEmitter& watched = plume("watched");
    ParticleEmitter& unseen = plume("unseen");
    // Long enough for the unseen one to have to catch up on its own now and then.
    for (int frame = 0; frame < 1500; ++frame) {
        e.step(frame % 3 == 0 ? 1.0 / 30 : 1.0 / 60);
        (void)watched.particles();
        if (frame == 100) {
            watched.rate = unseen.rate = 0; // a lull
        } else if (frame == 160) {
            watched.rate = unseen.rate = 7;
        }
        if (frame != 1199 && frame != 1499) continue;
        const auto& a = watched.particles();
        const auto& b = unseen.particles();
        ASSERT_EQ(a.size(), b.size()) << frame;
        ASSERT_FALSE(a.empty());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].position, b[i].position) << frame << " " << i;
            EXPECT_EQ(a[i].age, b[i].age) << frame << " " << i;
        }
    }
}

// Every frame adds its length to each particle's age, to the bit, and a particle goes on the
// frame that takes its age to its life: through runs of even frames, frames of changing length,
// a lull with no particles and a change of lifetime.
TEST(ParticleEmitterTest, EachFrameAddsItsLengthToEveryAgeAndSpentParticlesGoThatFrame) {
    Engine e;
    Scene& scene = e.createScene("plume");
    auto& emitter = scene.createObject("plume").addComponent<ParticleEmitter>();
    emitter.rate = 9;
    emitter.lifetime = 0.7f;
    emitter.maxParticles = 1000;
    std::vector<ParticleEmitter::Particle> before;
    bool sawMany = false;
    for (int frame = 0; frame < 900; ++frame) {
        double step = 1.0 / 60;
        if (frame >= 300 && frame < 400) step = frame % 4 == 0 ? 1.0 / 25 : 1.0 / 60;
        if (frame >= 400 && frame < 500) step = 1.0 / 30;
        if (frame == 550) emitter.lifetime = 1.1f;
        emitter.rate = frame >= 650 && frame < 720 ? 0 : 9; // a lull
        e.step(step);
        const float dt = Time::deltaTime();
        const auto& now = emitter.particles();
        sawMany |= now.size() >= 5;
        // The particles of the frame before, matched by their velocities, which differ.
        for (const ParticleEmitter::Particle& p : before) {
            const float age = p.age + dt;
            auto it = std::find_if(now.begin(), now.end(),
                                   [&](const auto& q) { return q.velocity == p.velocity; });
            if (age >= p.life) {
                EXPECT_EQ(it, now.end()) << "frame " << frame;
            } else if (it == now.end()) {
                ADD_FAILURE() << "frame " << frame << ": a particle of age " << age << " went";
            } else {
                EXPECT_EQ(it->age, age) << "frame " << frame;
            }
        }
        for (const ParticleEmitter::Particle& q : now) {
            if (std::none_of(before.begin(), before.end(),
                             [&](const auto& p) { return p.velocity == q.velocity; })) {
                EXPECT_EQ(q.age, 0.0f) << "frame " << frame;
            }
        }
        before = now;
    }
    EXPECT_TRUE(sawMany);
}

} // namespace

} // namespace particle_emitter_test
