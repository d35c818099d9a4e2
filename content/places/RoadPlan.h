#pragma once
// The roads of a layout as the kit builds them: each road's rounded centre line, where roads
// join, and how far each road's surfaces stop short of the road it joins.

#include <content/places/CentreLine.h>
#include <content/scenes/LevelLayout.h>

#include <vector>

namespace content::places {

// Road `side` begins (end 0) or ends (end 1) on road `main`'s centre line, `at` metres along
// it, on the main road's `sideOfMain` (+1 right, -1 left).
struct Junction {
    int main = 0;
    float at = 0;
    int side = 0;
    int end = 0;
    int sideOfMain = 1;
};

class RoadPlan {
public:
    explicit RoadPlan(const LevelLayout& layout);

    const LevelLayout& layout() const { return *m_layout; }
    const CentreLine& line(int road) const { return m_lines[static_cast<size_t>(road)]; }
    int roadCount() const { return static_cast<int>(m_lines.size()); }
    const std::vector<Junction>& junctions() const { return m_junctions; }

    // Where the asphalt of `road` begins and ends along its line (short of a road it joins).
    float asphaltFrom(int road) const;
    float asphaltTo(int road) const;
    // The same for its kerbs and pavements, which stop at the joined road's pavement.
    float kerbFrom(int road) const;
    float kerbTo(int road) const;

    // How far along `road` the nearest point to (x, z) lies.
    float distanceAlong(int road, engine::Vec2 at) const;
    // A world point of a stop or prop: the centre of its lane (the centre line for side 0).
    engine::Vec3 lanePoint(int road, float at, int side) const;
    engine::Vec3 lanePoint(int road, engine::Vec2 at, int side) const {
        return lanePoint(road, distanceAlong(road, at), side);
    }
    // The spawn point and heading of the bus.
    engine::Vec3 spawnPoint() const;
    engine::Vec3 spawnDirection() const;

    // Whether `p` is on any road's asphalt or pavement (horizontally), with `margin` to spare.
    bool onAnyStreet(const engine::Vec3& p, float margin, int except = -1) const;
    // The lowest and highest road surface of the layout.
    float lowest() const;
    float highest() const;

private:
    const Junction* joinAt(int road, int end) const;

    const LevelLayout* m_layout;
    std::vector<CentreLine> m_lines;
    std::vector<Junction> m_junctions;
};

} // namespace content::places
