#pragma once
// The built-in driver of the player's bus. Between frames it looks at the level as a player
// would (where the bus is and how fast it goes, the stops and their waiting passengers, the road
// and the traffic ahead) and works the player's controls for the next frame (see DriverHands.h):
// it takes the open stop nearest by road (NextStop.h), plans along the level's road network to
// it, steers by pure pursuit, slows for bends, swings out round oil barrels and explosives, keeps
// its distance behind traffic and goes round a vehicle that keeps standing in its way, turns the
// bus round forward and back where its way lies behind it (TurnRound.h), stops in the stop beside
// the passengers (StandingPlace.h) and stands there until they have boarded and the control is
// back, then goes on to the next stop.

#include <app/autopilot/DriverHands.h>
#include <app/autopilot/Hazards.h>
#include <app/autopilot/NextStop.h>
#include <app/autopilot/RoutePlan.h>
#include <app/autopilot/TrafficAhead.h>
#include <app/autopilot/TurnRound.h>
#include <engine/core/Core.h>

#include <optional>
#include <string_view>

namespace app::autopilot {

class Autopilot {
public:
    // Which of the player's controls it works: the on-screen ones where the level shows them
    // (else the keys), or the keys alone, which cost the engine least to read.
    enum class Controls { OnScreen, Keys };
    explicit Autopilot(engine::Engine& engine, Controls controls = Controls::OnScreen)
        : m_engine(engine), m_controls(controls) {}
    ~Autopilot() { letGo(); }
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Looks and works the controls for the next frame.
    void drive();
    // Lets go of every control.
    void letGo();

    enum class Doing {
        NoBus,        // no player vehicle in the level (yet)
        Held,         // the game holds the bus (boarding, frozen): hands off
        Driving,      // on the way to a stop
        AtStop,       // standing in the stop
        Waiting,      // standing behind traffic
        Backing,      // reversing onto a stop just passed
        Unsticking,   // backing away from something it ran into
        TurningRound, // forward and back on full lock until it faces the way to go
        NoStop,       // no stop left: standing where it is
    };
    Doing doing() const { return m_doing; }
    static std::string_view describe(Doing d);

private:
    engine::Object* findBus();
    // Where the bus's axles are; false while its wheels are not set up.
    bool measureBus(engine::Object& bus);
    void replanIfDue(engine::Object& bus, engine::Object* stop);
    ControlWish decide(engine::Object& bus, engine::Object* stop);
    ControlWish holdSpeed(float wantKmh, float speedKmh);
    // After long enough behind a vehicle standing in the way, sets out to pass it; true when
    // the bus first backs away from it.
    bool giveUpWaiting(const std::optional<InTheWay>& inTheWay, float dt);

    engine::Engine& m_engine;
    Controls m_controls;
    DriverHands m_hands;
    NextStop m_nextStop;
    Hazards m_hazards;
    float m_surveyIn = 0; // seconds until the hazards are looked for again
    engine::Ref<engine::Object> m_bus;
    float m_rearAxle = 3;    // metres behind the bus's origin
    float m_wheelbase = 7;   // metres between the axles
    bool m_measured = false; // the axles of this bus are known

    TurnRound m_turn;
    RoutePlan m_plan;
    engine::Ref<engine::Object> m_planFor; // the stop the plan leads to; none: the road ahead
    bool m_planned = false;
    float m_along = 0; // where the bus is on the plan
    bool m_gasOn = false, m_brakeOn = false;
    float m_stuckFor = 0;                     // seconds the bus has wanted to go and not moved
    float m_unstickFor = 0;                   // seconds left of backing away
    engine::Ref<engine::Object> m_waitingFor; // the vehicle standing in the way
    float m_waitedFor = 0;                    // seconds behind it
    Doing m_doing = Doing::NoBus;
};

} // namespace app::autopilot
