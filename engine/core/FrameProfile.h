#pragma once
// Where the frame time goes, taken only while switched on (the runner's --profile): the whole
// frame, each component class's calls by hook, each system's hooks, and the engine's own phases.
// Off, the frame reads no clock for it.

#include <array>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct ClassInfo;
class System;

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        std::string name; // "CarController.fixedUpdate", "PhysicsSystem.fixedStep", "starts"
        double seconds = 0;
        long long calls = 0;
    };

    bool on() const { return m_on; }
    void setOn(bool on) { m_on = on; }
    void reset();

    long long frames() const { return m_frames; }
    double frameSeconds() const { return m_frameSeconds; }
    // What the time went to, most first, in three groups.
    std::vector<Entry> components() const;
    std::vector<Entry> systems() const;
    std::vector<Entry> phases() const;

    // The engine's side, while on.
    static double since(Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    }
    void addFrame(double seconds) {
        ++m_frames;
        m_frameSeconds += seconds;
    }
    void addComponent(const ClassInfo& c, int hookList, double seconds);
    void addSystem(const System& s, int hook, double seconds);
    void addPhase(int phase, double seconds);

    // The system hooks and engine phases, as addSystem and addPhase number them.
    enum SystemHook { FixedStep, InputLatched, LateFrame, Render, AfterGUI, EndOfFrame, kHooks };
    enum Phase { Starts, Routines, Removals, kPhases };

private:
    template <size_t N>
    struct Split {
        std::string name;
        std::array<double, N> seconds{};
        std::array<long long, N> calls{};
    };

    bool m_on = false;
    long long m_frames = 0;
    double m_frameSeconds = 0;
    std::unordered_map<const ClassInfo*, Split<4>> m_components;
    std::unordered_map<const System*, Split<kHooks>> m_systems;
    std::array<double, kPhases> m_phases{};
};

} // namespace engine
