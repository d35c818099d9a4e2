#pragma once
// A player who tries everything on one scene, in a fixed number of frames: taps to start, lets
// the autopilot drive, stands the bus in a stop until the pick-up is made and the passengers
// walk, drives the bus into one of each kind of trigger zone (props, hazards, coins, the
// finish) and into the solid things that carry the class under test (the explosives), each
// zone that ends the run on a fresh run of the scene, and then taps every button, touches and
// clicks across the screen and presses the back key. Whenever that leads to another scene, the
// player comes back to the scene under test a little later, so its buttons are all tried there.

#include <engine/core/Core.h>

#include <functional>
#include <string>

namespace missingcontent {

struct RoughPlay {
    static constexpr double kFrame = 1.0 / 32;

    // Loads the scene under test (its fault applied by its builder) as the player reaches it.
    std::function<void()> enterScene;
    int sceneIndex = -1;
    // Whose trigger zones the tour drives through first: the class with the missing reference.
    std::string firstVisit;

    void play(engine::Engine& e, int frames) const;
};

} // namespace missingcontent
