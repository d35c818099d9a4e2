/*
 * Runs the autoplay several times in one session and hands each pass's status, frames and wall
 * time to a callback. Passes after the first begin with a restarted session on an empty in-memory
 * store, and the first non-zero status ends the run and is returned.
 */
#include <app/autopilot/RepeatedAutoplay.h>
#include <engine/core/Core.h>
#include <engine/prefs/SettingsStore.h>

#include <chrono>
#include <ostream>
#include <string>

namespace app::autopilot {

namespace {

// Back to the start of the game on a store that remembers nothing.
bool startOver(GameSession& session, std::ostream& err) {
    auto& engine = session.engine();
    // The store is replaced and the options' values written before session.start(), so the start
    // already finds them.
    engine.setPrefs(engine::SettingsStore::inMemory());
    for (const auto& [key, value] : session.options().sets)
        engine.prefs().setInt(key, value);
    engine.prefs().flush();
    std::string error;
    if (!session.start(error)) {
        err << "autoplay: " << error << std::endl;
        return false;
    }
    return true;
}

} // namespace

int runAutoplayPasses(GameSession& session, const AutoplayLimits& limits, int passes,
                      std::ostream& out, std::ostream& err,
                      const std::function<void(const PassResult&)>& afterPass) {
    for (int pass = 1; pass <= passes; ++pass) {
        // The first pass plays on the store the session started with.
        if (pass > 1 && !startOver(session, err)) return 1;
        out << "autoplay: pass " << pass << " of " << passes << std::endl;
        PassResult r;
        r.pass = pass;
        // Subtracted afterwards, so r.frames counts this pass alone.
        const long long firstFrame = session.engine().time().frameCount;
        const auto started = std::chrono::steady_clock::now();
        r.status = runAutoplay(session, limits, out, err);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        r.wallSeconds = wall.count();
        r.frames = session.engine().time().frameCount - firstFrame;
        // Comes before the status check, so a failed pass is reported too; a failed restart
        // returns 1 without a call.
        if (afterPass) afterPass(r);
        if (r.status != 0) return r.status;
    }
    return 0;
}

} // namespace app::autopilot
