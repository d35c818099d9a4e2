// Timed routines: starting and stopping them, and resuming those whose wait is over.

#include <engine/core/Engine.h>
#include <engine/core/detail/EngineShared.h>

#include <algorithm>

namespace engine {

using detail::kTimeEpsilon;

// --- Routines -------------------------------------------------------------------------------

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& t = Engine::current().time();
    h.promise().wakeTime = t.time + seconds;
    h.promise().waitFrame = t.frameCount;
}

namespace {
// A routine is marked while it runs, and so is every routine that started it and waits for it to
// return. One whose owner is removed on the way is only marked dead: it is finished off after it
// suspends, never while it runs.
void resumeMarked(Routine::Handle h) {
    h.promise().running = true;
    h.resume();
    h.promise().running = false;
}

void stopEntry(Routine::Handle& h) {
    if (h && !h.promise().running) {
        h.destroy();
        h = {};
    }
}
} // namespace

std::uint64_t Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h || owner.m_destroyed) {
        if (h) h.destroy();
        return 0;
    }
    const std::uint64_t id = ++m_lastRoutineId;
    m_routines.push_back({id, &owner, h});
    resumeMarked(h);
    auto it = std::find_if(m_routines.begin(), m_routines.end(),
                           [id](const RoutineEntry& e) { return e.id == id; });
    if (it != m_routines.end() && (it->dead || h.done())) {
        if (it->handle) it->handle.destroy();
        m_routines.erase(it);
        return 0;
    }
    return id;
}

void Engine::stopRoutine(Component& owner, std::uint64_t id) {
    for (auto& e : m_routines)
        if (e.id == id && e.owner == &owner && !e.dead) {
            e.dead = true;
            stopEntry(e.handle);
        }
}

void Engine::stopRoutines(Component& owner) {
    for (auto& e : m_routines)
        if (e.owner == &owner && !e.dead) {
            e.dead = true;
            stopEntry(e.handle);
        }
}

int Engine::runningRoutines() const {
    int n = 0;
    for (auto& e : m_routines)
        n += e.dead ? 0 : 1;
    return n;
}

void Engine::resumeRoutines() {
    const long long frame = m_time.frameCount;
    const double now = m_time.time;
    // Entries are appended while routines run; index access keeps them valid.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        if (m_routines[i].dead) continue;
        Routine::Handle h = m_routines[i].handle;
        auto& p = h.promise();
        if (p.waitFrame >= frame || now + kTimeEpsilon < p.wakeTime) continue;
        const std::uint64_t id = m_routines[i].id;
        resumeMarked(h);
        // The vector may have grown: find the entry again.
        if (i >= m_routines.size() || m_routines[i].id != id) {
            for (i = 0; i < m_routines.size() && m_routines[i].id != id; ++i) {}
        }
        if (h.done() || m_routines[i].dead) {
            h.destroy();
            m_routines[i].handle = {};
            m_routines[i].dead = true;
        }
    }
    std::erase_if(m_routines, [](const RoutineEntry& e) { return e.dead; });
}

} // namespace engine
