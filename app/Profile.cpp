/*
 * Measures a run and formats the result. startProfiling clears old totals before switching the
 * timers on; profileReport reads the totals at the end and divides them by the frame count, so a
 * row shows an average frame, not the whole run.
 */
#include <app/Profile.h>
#include <engine/physics/PhysicsSystem.h>

#include <fmt/format.h>

namespace app {

namespace {
// Lines under this share of the frame are summed into one.
constexpr double kFoldShare = 0.005;
} // namespace

void startProfiling(engine::Engine& engine) {
    engine.profile().reset();
    engine.profile().setOn(true);
    // The engine's own profile still works when there is no physics system.
    if (auto* physics = engine.system<engine::PhysicsSystem>()) {
        physics->resetStats();
        physics->setTiming(true);
    }
}

std::string profileReport(engine::Engine& engine) {
    const engine::FrameProfile& p = engine.profile();
    // At least 1, so a run without frames does not divide by zero.
    const double frames = static_cast<double>(std::max(p.frames(), 1LL));
    const double frame = p.frameSeconds();
    std::string out =
        fmt::format("profile: {} frames, {:.1f} us a frame\n", p.frames(), frame / frames * 1e6);
    // For 0.5 s out of 1 s over 100 frames, this prints 5000.00 us and 50.0%.
    auto line = [&](int indent, const std::string& name, double seconds) {
        out += fmt::format("{:{}}{:<44}{:>10.2f} us {:>6.1f}%\n", "", indent, name,
                           seconds / frames * 1e6, frame > 0 ? 100 * seconds / frame : 0.0);
    };
    // The physics rows are left out unless its timing is on.
    if (auto* physics = engine.system<engine::PhysicsSystem>(); physics && physics->timing()) {
        const auto& st = physics->stats();
        line(0, fmt::format("physics ({} steps)", st.steps),
             st.bulletSeconds + st.wheelSeconds + st.otherSeconds + st.reportSeconds);
        line(2, "bullet", st.bulletSeconds);
        line(2, "wheels", st.wheelSeconds);
        line(2, "bookkeeping", st.otherSeconds);
        line(2, "reports to components", st.reportSeconds);
    }
    auto group = [&](const char* title, const std::vector<engine::FrameProfile::Entry>& entries) {
        double total = 0;
        for (auto& e : entries)
            total += e.seconds;
        line(0, title, total);
        // What costs next to nothing is one line, not a page of timer noise.
        double rest = 0;
        int folded = 0;
        for (auto& e : entries) {
            // With 10 s of frame time the limit is 0.05 s: an entry of 0.04 s is folded, one of
            // 0.06 s gets its own row. Folded time still counts in the group's total. With no
            // frame time nothing is folded.
            if (frame > 0 && e.seconds < kFoldShare * frame) {
                rest += e.seconds;
                ++folded;
            } else {
                line(2, e.name, e.seconds);
            }
        }
        if (folded > 0) line(2, fmt::format("{} more", folded), rest);
    };
    group("components", p.components());
    group("systems", p.systems());
    group("engine", p.phases());
    return out;
}

} // namespace app
