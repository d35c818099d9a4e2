#pragma once
// The traffic's own copy of the network's lane shapes: each lane's points with the driven
// distance at each, so a place along a lane is a binary search, not a walk from its start; the
// places where lanes cross; and the lanes no lane leads into (where a car that met a dead end
// comes back into the level).

#include <packages/traffic/RoadNetwork.h>

#include <cstdint>
#include <vector>

namespace traffic::detail {

// Where a lane crosses another one (in a junction: a turn across the oncoming lanes, the
// lanes of the crossing road).
struct Crossing {
    int other = -1;    // the lane crossed
    float at = 0;      // metres along this lane
    float otherAt = 0; // metres along the other one
    float sine = 1;    // of the angle between them
};

struct TrackLane {
    std::vector<engine::Vec3> points;
    std::vector<float> at; // distance from the lane's start to each point
    float length = 0;
    float longestStep = 0; // metres seen from above, between neighbouring points
    // Seen from above, the step from each point to the next: its direction (unit) and length.
    std::vector<engine::Vec2> stepDir;
    std::vector<float> stepLength;
    float speed = 8;
    std::vector<int> next; // only lanes that exist
    bool merge = false;    // more than one lane leads into it
    std::vector<Crossing> crossings;
};

// Where along a lane the last place looked up lay, so that the next one near it (a car's axle
// a step further on) is found by walking a segment or two instead of searching the lane.
struct SegmentHint {
    int lane = -1;
    size_t segment = 0;
};

class LaneTrack {
public:
    void build(const RoadNetwork& network);
    // Whether the copy still has the network's lanes (scenes add lanes, never remove them).
    bool matches(const RoadNetwork& network) const {
        return m_lanes.size() == network.lanes.size();
    }

    int count() const { return static_cast<int>(m_lanes.size()); }
    const TrackLane& lane(int i) const { return m_lanes[static_cast<size_t>(i)]; }
    // The point `distance` metres along the lane; beyond either end it carries on along the
    // end segment's line.
    engine::Vec3 point(int lane, float distance) const;
    // The same point, found from `hint`, which it moves to it.
    engine::Vec3 point(int lane, float distance, SegmentHint& hint) const;
    // Lanes that no lane leads into; all lanes when every one has a way in.
    const std::vector<int>& entries() const { return m_entries; }
    float fastest() const { return m_fastest; } // metres per second, over all lanes
    // Tells this build of this copy from every other build of any copy (never 0), so what was
    // worked out from one can tell it is stale.
    std::uint64_t build() const { return m_build; }

private:
    void findCrossings();
    std::vector<TrackLane> m_lanes;
    std::vector<int> m_entries;
    float m_fastest = 0;
    std::uint64_t m_build = 0;
};

// How long a lane of the track is, in metres.
inline float laneLength(const LaneTrack& track, int lane) {
    return track.lane(lane).length;
}

} // namespace traffic::detail
