#pragma once
// What a car's lanes, from the one it is on through the ones it has drawn to take, tell the
// car's look ahead whatever its place on them: kept from step to step while it stays on the
// same lane with the same plan over the same copy of the lanes, which is nearly always.

#include <array>
#include <cstdint>

namespace traffic::detail {

struct RouteFacts {
    static constexpr int kMaxPlan = 6;
    // What they were worked out for.
    std::uint64_t track = 0; // the lane copy's build; 0: none yet
    int lane = -1;
    int planned = -1;
    std::array<int, kMaxPlan> plan{};
    // Whether the way's reach can be bounded (no lane without points, the car's lane not
    // coming round again), and the longest step the way may take along them.
    bool bounded = false;
    float longestStep = 0;
    // Whether a merge or a crossing lies on them, where cars may come from off the way.
    bool joined = false;

    template <class Plan>
    bool matches(std::uint64_t build, int onLane, int count, const Plan& lanes) const {
        if (track != build || lane != onLane || planned != count) return false;
        for (int k = 0; k < count; ++k)
            if (plan[static_cast<size_t>(k)] != lanes[static_cast<size_t>(k)]) return false;
        return true;
    }
};

} // namespace traffic::detail
