#pragma once
// Works the bus's front door, on the bus template's root: the door swings open as soon as the
// bus stands still in a stop's zone and shuts again once that stop's passengers are aboard (or
// as soon as the bus drives off before the pick-up is done), with a hiss each way.
//
// Only looks and sound: it reads the stops and the passengers and changes neither. A stop's
// standing time runs down only while the bus stands still in its zone, so a stop whose time
// went down lately means the bus is standing there; a passenger walking means one is still
// on the way to the door.

#include <engine/anim/Animation.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>
#include <engine/core/KeptLookup.h>

#include <utility>
#include <vector>

namespace game {
class MOveCivi;
class PickPoint;
} // namespace game

namespace content {

class BusDoor : public engine::Behaviour {
public:
    // How long after a stop's time last ran down the bus still counts as standing there, in
    // seconds of game time (a frame can fall between two physics steps).
    static constexpr float kStandingHold = 0.1f;

    engine::Ref<engine::Animation> door;    // the door's "open" and "close" clips
    engine::Ref<engine::AudioSource> sound; // plays the hiss

    bool isOpen() const { return m_open; }

    void update() override;

    void reflect(engine::FieldVisitor& v) override {
        v("door", door);
        v("sound", sound);
    }

private:
    bool standingAtAStop();
    bool passengersOnTheWay();
    void swing(bool open);

    bool m_open = false;
    float m_lastStanding = -1; // game time the bus was last seen standing at a stop
    // Each stop's standing time left, last frame and this one: a level has a handful of stops,
    // so two short lists kept from frame to frame serve without allocating.
    using StopTimes = std::vector<std::pair<const game::PickPoint*, float>>;
    StopTimes m_stoodLeft, m_stoodLeftNow;
    // The stops and passengers, looked for again only when the engine's objects change.
    engine::KeptLookup<std::vector<game::PickPoint*>> m_stops;
    engine::KeptLookup<std::vector<game::MOveCivi*>> m_passengers;
};

} // namespace content
