#pragma once
// The game playing itself: from the main menu it presses play, chooses the highest open level,
// taps to start and lets the autopilot drive from stop to stop until the level is complete,
// then goes on with "next" to the following level, until every level is done (or as many as
// asked for). A failed level is retried; one that keeps failing, or a run that takes longer
// than its wall-time cap, ends the autoplay with a failure. One progress line per level.

#include <app/GameSession.h>
#include <app/autopilot/LevelResult.h>

#include <iosfwd>
#include <vector>

namespace app::autopilot {

struct AutoplayLimits {
    int levels = 0;            // levels to play; 0: on to the last one
    int retries = 3;           // further attempts at a failed level
    double wallSeconds = 600;  // the whole autoplay
    double levelSeconds = 900; // game time one attempt may take before it counts as failed
};

// Plays; returns the exit status: 0 when every level asked for was completed, 1 otherwise.
// Progress lines go to `out`, the reason for a failure to `err`; every attempt's result, when
// asked for, to `results`.
int runAutoplay(GameSession& session, const AutoplayLimits& limits, std::ostream& out,
                std::ostream& err, std::vector<LevelResult>* results = nullptr);

} // namespace app::autopilot
