// The frame loop: one step() of starts, fixed steps, updates, routines, rendering and the GUI,
// and the end of the frame where removals and scene loads happen.

#include <engine/core/Engine.h>
#include <engine/core/detail/EngineShared.h>

#include <algorithm>

namespace engine {

using detail::g_current;
using detail::kTimeEpsilon;

namespace {
constexpr int kMaxFixedStepsPerFrame = 100;
// An asynchronous load reports progress in these steps, one per frame.
constexpr float kAsyncProgressStep = 0.25f;
} // namespace

// --- Frame loop -----------------------------------------------------------------------------

void Engine::run(double seconds, double dt) {
    double done = 0;
    // Ten additions of 0.1 come out just under 1.0; the epsilon keeps that rounding from causing
    // an eleventh step.
    while (done + kTimeEpsilon < seconds && !m_quitRequested) {
        step(dt);
        done += dt;
    }
}

void Engine::step(double dt) {
    Engine* outer = g_current;
    g_current = this;
    // Read once, so switching the profile on during the frame can't add a frame time with no start
    // measured.
    const bool profiling = m_profile.on();
    FrameProfile::Clock::time_point frameStart;
    if (profiling) frameStart = FrameProfile::Clock::now();

    auto& t = m_time;
    ++t.frameCount;
    // The scale is copied once per frame. With dt 0.02 and timeScale 0.5, deltaTime is 0.01, time
    // grows by 0.01 and unscaledTime by 0.02.
    t.frameTimeScale = t.timeScale;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.deltaTime = static_cast<float>(dt * t.frameTimeScale);
    t.unscaledTime += dt;
    t.time += dt * t.frameTimeScale;

    timedPhase(FrameProfile::Starts, [&] { runStarts(); });
    runFixedSteps();

    m_input.latch();
    eachSystem(FrameProfile::InputLatched, [](System& s) { s.inputLatched(); });

    // The list number must match the callback: addToLists fills list n from bit n of the class's
    // hooks.
    callList(1, &Component::update);
    // A WaitForSeconds begun in update above has this frame as its waitFrame, so it resumes in the
    // next frame at the earliest.
    timedPhase(FrameProfile::Routines, [&] { resumeRoutines(); });
    callList(2, &Component::lateUpdate);
    eachSystem(FrameProfile::LateFrame, [](System& s) { s.lateFrame(); });

    eachSystem(FrameProfile::Render, [](System& s) { s.render(); });
    callList(3, &Component::onGUI);
    eachSystem(FrameProfile::AfterGUI, [](System& s) { s.afterGUI(); });

    timedPhase(FrameProfile::Removals, [&] { endOfFrame(); });
    eachSystem(FrameProfile::EndOfFrame, [](System& s) { s.endOfFrame(); });
    if (profiling) m_profile.addFrame(FrameProfile::since(frameStart));
    g_current = outer;
}

template <class F>
void Engine::eachSystem(int hook, F&& call) {
    if (!m_profile.on()) {
        for (auto& s : m_systems)
            call(*s);
        return;
    }
    for (auto& s : m_systems) {
        const auto started = FrameProfile::Clock::now();
        call(*s);
        m_profile.addSystem(*s, hook, FrameProfile::since(started));
    }
}

template <class F>
void Engine::timedPhase(int phase, F&& run) {
    if (!m_profile.on()) {
        run();
        return;
    }
    const auto started = FrameProfile::Clock::now();
    run();
    m_profile.addPhase(phase, FrameProfile::since(started));
}

void Engine::runStarts() {
    // Starts may create objects whose starts also belong before this frame's updates.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        if (!c) continue;
        // Cleared before start() so that updateMembership and removeFromLists no longer take this
        // entry for a queued one.
        c->m_startSlot = -1;
        m_startQueue[i] = nullptr;
        // An inactive component is dropped here without starting; updateMembership queues it again
        // once it is live.
        if (c->m_destroyed || c->m_started || !c->isActiveAndEnabled()) continue;
        // Set before the call, so being disabled and enabled within start() doesn't queue a second
        // start.
        c->m_started = true;
        auto slot = c->lifeSlot();
        c->start();
        // Now that it has started, this puts it in the per-frame lists, in time for this frame's
        // update. A start() that removed its own component leaves a null target.
        if (slot->target) updateMembership(*c);
    }
    m_startQueue.clear();
}

// Runs as many fixed steps as the accumulated time holds and keeps the rest. With fixedDeltaTime
// 0.02 and 0.05 gathered, two steps run and 0.01 is left for the next frame.
void Engine::runFixedSteps() {
    auto& t = m_time;
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    while (t.fixedAccumulator + kTimeEpsilon >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        // The 101st step isn't run and the backlog is dropped, so one long frame can't make the
        // following ones slower still; fixedTime then falls behind time.
        if (++steps > kMaxFixedStepsPerFrame) {
            t.fixedAccumulator = 0;
            break;
        }
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        callList(0, &Component::fixedUpdate);
        eachSystem(FrameProfile::FixedStep, [&](System& s) { s.fixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
    }
    // The epsilon lets a step run slightly early, which can leave a tiny negative remainder.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void Engine::callList(int list, void (Component::*fn)()) {
    auto& v = m_lists[list];
    // Components added during the pass wait for the next frame. Removed ones leave a hole, and
    // the lists are not compacted while a pass runs.
    ++m_passes;
    const size_t n = v.size();
    if (!m_profile.on()) {
        for (size_t i = 0; i < n; ++i)
            if (Component* c = v[i]) (c->*fn)();
    } else {
        for (size_t i = 0; i < n; ++i)
            if (Component* c = v[i]) {
                const ClassInfo& info = *c->m_class; // the call may remove it
                const auto started = FrameProfile::Clock::now();
                (c->*fn)();
                m_profile.addComponent(info, list, FrameProfile::since(started));
            }
    }
    --m_passes;
}

void Engine::endOfFrame() {
    // Removals may remove more (onDestroy handlers); go until none is left.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Life slots are held instead of pointers, because removing one entry may free others in
        // the same batch; their targets are then null.
        std::vector<std::shared_ptr<LifeSlot>> comps, objs;
        for (Component* c : m_destroyComponents)
            comps.push_back(c->lifeSlot());
        for (Object* o : m_destroyObjects)
            objs.push_back(o->lifeSlot());
        // Emptied before any handler runs, so what the handlers ask to destroy forms the next
        // round.
        m_destroyComponents.clear();
        m_destroyObjects.clear();
        for (auto& s : comps)
            if (s->target) removeComponentNow(*static_cast<Component*>(s->target));
        for (auto& s : objs)
            if (s->target) removeObjectNow(*static_cast<Object*>(s->target));
    }

    if (m_requestedLoad >= 0) {
        int index = m_requestedLoad;
        // Cleared before loading, so a load requested while the scene is built stays pending for
        // the next frame.
        m_requestedLoad = -1;
        performLoad(index);
    } else if (m_asyncLoad) {
        auto op = m_asyncLoad;
        // From a progress of 0, four frames bring it to 1.0 and the fifth does the load.
        if (op->m_progress >= 1.0f) {
            m_asyncLoad.reset();
            performLoad(op->m_buildIndex);
            op->m_done = true;
        } else {
            op->m_progress = std::min(1.0f, op->m_progress + kAsyncProgressStep);
        }
    }

    if (m_listsDirty) compactLists();
    if (m_prefs) m_prefs->flush();
}

// Closes the holes in order and rewrites each stored slot: [A, null, C] becomes [A, C] and C's
// slot goes from 2 to 1. During a callList pass this would shift entries under its index.
void Engine::compactLists() {
    for (int l = 0; l < Hook::kListCount; ++l) {
        auto& v = m_lists[l];
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[r]->m_listSlot[l] = static_cast<std::int32_t>(w);
            v[w++] = v[r];
        }
        v.resize(w);
    }
    for (auto& b : m_types) {
        auto& v = b.components;
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[r]->m_typeSlot = static_cast<std::int32_t>(w);
            v[w++] = v[r];
        }
        v.resize(w);
    }
    m_listsDirty = false;
}

} // namespace engine
