#pragma once
// A traffic light: it cycles green, amber, red in game time, and the traffic on every lane
// that ends at it (the lane's `light` is this light's object) stops in front of it on amber
// and red, but for a car already too near to stop, which goes on. Its lamps are renderers that
// the light paints: the lamp of the signal it shows glows in its colour, the others are dark.
// A disabled light is dark and stops nobody. A lane with a light ends at the light's stop
// line, short of the junction: its cars wait with their fronts half a metre before its end.
//
// Two lights of a crossing take turns when the second starts its cycle where the first turns
// red and each one's red lasts at least as long as the other's green and amber:
//
//     auto& northSouth = buildTrafficLight(scene, "TrafficLight_1", at, facing);
//     auto& eastWest = buildTrafficLight(scene, "TrafficLight_2", at2, facing2);
//     eastWest.offsetSeconds = -(northSouth.greenSeconds + northSouth.amberSeconds);
//     roads.lanes[northbound].light = &northSouth.gameObject();

#include <engine/core/Core.h>
#include <engine/render/MeshRenderer.h>

namespace traffic {

enum class Signal { Green, Amber, Red };

class TrafficLight final : public engine::Behaviour {
public:
    // Game seconds of each signal in one cycle.
    float greenSeconds = 12;
    float amberSeconds = 3;
    float redSeconds = 17;
    // Where the cycle stands when the light starts, in seconds after the start of its green
    // (negative: that long before it).
    float offsetSeconds = 0;
    engine::Ref<engine::Renderer> redLamp;
    engine::Ref<engine::Renderer> amberLamp;
    engine::Ref<engine::Renderer> greenLamp;

    Signal signal() const;
    // Game seconds since the start of the current cycle's green.
    float cycleTime() const { return m_clock; }
    float cycleSeconds() const;

    void start() override;
    void onDisable() override { paint(false); }
    void update() override;
    void reflect(engine::FieldVisitor& v) override;

private:
    void paint(bool on);
    // Where the shown signal's stretch of the cycle lies for the timings it was worked out
    // from: while the clock stays inside it and the timings stay as they were, a frame only
    // moves the clock on.
    void keepStretch();
    float m_clock = 0;
    int m_shown = -1;                             // the signal the lamps show; -1: all dark
    float m_from = 0, m_until = 0;                // the shown signal's stretch of the cycle
    float m_green = -1, m_amber = -1, m_red = -1; // the timings it was worked out from
};

} // namespace traffic
