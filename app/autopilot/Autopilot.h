#pragma once
// The built-in driver of the player's bus. Between frames it looks at the level as a player
// would (where the bus is and how fast it goes, where the guide arrow points, the road and the
// traffic ahead) and works the player's controls for the next frame (see DriverHands.h): it
// plans along the level's road network to the next stop, steers by pure pursuit, slows for
// bends, swings out round oil barrels and explosives, keeps its distance behind traffic, stops in
// the stop and stands there until the passengers have boarded and the control is back, then goes on
// to the next stop.

#include <app/autopilot/DriverHands.h>
#include <app/autopilot/Hazards.h>
#include <app/autopilot/NextStop.h>
#include <app/autopilot/RoutePlan.h>
#include <engine/core/Core.h>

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
        NoBus,      // no player vehicle in the level (yet)
        Held,       // the game holds the bus (boarding, frozen): hands off
        Driving,    // on the way to a stop
        AtStop,     // standing in the stop
        Waiting,    // standing behind traffic
        Backing,    // reversing onto a stop just passed
        Unsticking, // backing away from something it ran into
        NoStop,     // no stop left: standing where it is
    };
    Doing doing() const { return m_doing; }
    static std::string_view describe(Doing d);

private:
    engine::Object* findBus();
    void measureBus(engine::Object& bus);
    void replanIfDue(engine::Object& bus, engine::Object* stop);
    ControlWish decide(engine::Object& bus, engine::Object* stop);
    ControlWish holdSpeed(float wantKmh, float speedKmh);

    engine::Engine& m_engine;
    Controls m_controls;
    DriverHands m_hands;
    NextStop m_nextStop;
    Hazards m_hazards;
    float m_surveyIn = 0; // seconds until the hazards are looked for again
    engine::Ref<engine::Object> m_bus;
    float m_rearAxle = 3;  // metres behind the bus's origin
    float m_wheelbase = 7; // metres between the axles

    RoutePlan m_plan;
    engine::Ref<engine::Object> m_planFor; // the stop the plan leads to; none: the road ahead
    bool m_planned = false;
    float m_along = 0; // where the bus is on the plan
    bool m_gasOn = false, m_brakeOn = false;
    float m_stuckFor = 0;   // seconds the bus has wanted to go and not moved
    float m_unstickFor = 0; // seconds left of backing away
    Doing m_doing = Doing::NoBus;
};

} // namespace app::autopilot
