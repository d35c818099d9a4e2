#pragma once
// The autoplay played over and over in one process (--autoplay --repeat N), the way a long
// session of the game goes: each pass starts on a fresh store in memory, with the --set values
// put in again, from the first scene, so that it plays from level 1 (and as many levels as
// --levels asks for). The rest of the process goes on as it was: the objects the game keeps
// across scenes, the simulated ad network. A line "autoplay: pass K of N" starts each pass;
// the first pass that fails ends the run.

#include <app/GameSession.h>
#include <app/autopilot/Autoplay.h>

#include <functional>
#include <iosfwd>

namespace app::autopilot {

// How one pass went.
struct PassResult {
    int pass = 0;         // from 1
    int status = 0;       // as runAutoplay returns it
    long long frames = 0; // frames the pass ran
    double wallSeconds = 0;
};

// Plays `passes` passes; returns the exit status: 0 when every pass completed every level it
// was asked for, 1 otherwise. `afterPass`, when given, is called at the end of each pass (the
// benchmarks measure memory there).
int runAutoplayPasses(GameSession& session, const AutoplayLimits& limits, int passes,
                      std::ostream& out, std::ostream& err,
                      const std::function<void(const PassResult&)>& afterPass = {});

} // namespace app::autopilot
