#pragma once
// The split of a physics step that the physics benchmarks report: per step in microseconds,
// and the shares of Bullet's own stepping and of our wheel colliders.

#include <engine/physics/PhysicsSystem.h>

#include <benchmark/benchmark.h>

inline void reportPhysicsSplit(benchmark::State& state, const engine::PhysicsSystem::Stats& st) {
    const double steps = static_cast<double>(st.steps);
    const double total = st.bulletSeconds + st.wheelSeconds + st.otherSeconds + st.reportSeconds;
    state.counters["physics_us"] = total / steps * 1e6;
    state.counters["bullet_us"] = st.bulletSeconds / steps * 1e6;
    state.counters["wheels_us"] = st.wheelSeconds / steps * 1e6;
    state.counters["other_us"] = st.otherSeconds / steps * 1e6;
    state.counters["reports_us"] = st.reportSeconds / steps * 1e6;
    state.counters["bullet_share"] = st.bulletSeconds / total;
    state.counters["wheels_share"] = st.wheelSeconds / total;
}
