#pragma once
// Settings that every vehicle of the package shares for the whole run.

namespace vehicle {

// How the vehicles drive: from true-to-life handling to forgiving arcade handling.
enum class BehaviourPreset { Simulator, Arcade, Drift };

struct GlobalSettings {
    static BehaviourPreset behaviourPreset() { return s_preset; }
    static void setBehaviourPreset(BehaviourPreset preset) { s_preset = preset; }

private:
    static inline BehaviourPreset s_preset = BehaviourPreset::Simulator;
};

} // namespace vehicle
