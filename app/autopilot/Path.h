#pragma once
// A line on the ground for the driver to follow: points in driving order, measured along their
// length. Heights are kept but distances are horizontal, as a driver judges them.

#include <engine/math/Math.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace app::autopilot {

class Path {
public:
    Path() = default;
    explicit Path(std::vector<engine::Vec3> points);

    bool empty() const { return m_points.size() < 2; }
    float length() const { return m_along.empty() ? 0 : m_along.back(); }
    const std::vector<engine::Vec3>& points() const { return m_points; }

    // The point `s` metres along; beyond either end the line goes on straight.
    engine::Vec3 at(float s) const;
    // Unit horizontal direction of travel at `s`.
    engine::Vec3 direction(float s) const;
    // How sharply the line bends around `s`, in radians per metre (1 / radius), judged over
    // `span` metres either side.
    float curvature(float s, float span = 4) const;
    // The distance along the line of the point on it nearest to `p`, searched from `from` on
    // (and a little behind it), with how far `p` lies from the line.
    float project(const engine::Vec3& p, float from, float& offset) const;
    float project(const engine::Vec3& p, float& offset) const { return project(p, -1, offset); }

    // The segment `s` lies on (the first or last one beyond the ends).
    size_t segmentAt(float s) const;
    // The same for a caller stepping along the line: searched forward from segment `from`, which
    // must not lie beyond `s`.
    size_t segmentFrom(size_t from, float s) const;
    // The same answer as segmentFrom, found by halving rather than stepping: for a caller that
    // has jumped far ahead.
    size_t segmentJumpedTo(size_t from, float s) const;
    // Unit horizontal direction of a segment.
    const engine::Vec3& segmentDirection(size_t i) const { return m_directions[i]; }
    // How sharply the line turns from segment `from` to segment `to`, over `2 * span` metres,
    // as curvature() judges it. The speed plan asks about the same bends frame after frame, so
    // the answer for the last `to` asked of each `from` is kept (the line never changes).
    float segmentBend(size_t from, size_t to, float span) const;
    // One past the last segment of the stretch from segment `from` on in which any two segments
    // a span ahead of each other (a segment and one no more than `2 * span` metres past its end,
    // or itself) turn by so little that turnsSlightly(…, `tolerance`) holds; `from` itself when
    // even that segment does not. Worked out once for the line and the tolerance last asked for.
    size_t straightUntil(size_t from, float tolerance, float span) const {
        if (m_straightUntil.empty() || m_straightTolerance != tolerance || m_straightSpan != span)
            findStraightStretches(tolerance, span);
        return m_straightUntil[from];
    }
    // Where segment `i` ends, along the line; beyond the last one there is no end.
    float segmentEnd(size_t i) const {
        return i + 2 < m_points.size() ? m_along[i + 1] : std::numeric_limits<float>::infinity();
    }

private:
    void findStraightStretches(float tolerance, float span) const;

    std::vector<engine::Vec3> m_points;
    std::vector<float> m_along;             // distance from the start to each point
    std::vector<engine::Vec3> m_directions; // of each segment, made once with the line
    // Each segment laid flat on the ground, as projections measure it: where it starts, its
    // run to its end and the square of that.
    struct FlatSegment {
        engine::Vec3 start, run;
        float runSquared = 0;
    };
    std::vector<FlatSegment> m_flat;
    // Runs of kChunk segments, each inside a flat circle: a projection that has found a place
    // nearer than any point of the circle passes the run without measuring its segments.
    static constexpr size_t kChunk = 8;
    struct Chunk {
        engine::Vec3 centre;
        float radius = 0;
    };
    std::vector<Chunk> m_chunks;
    struct KeptBend {
        size_t to = 0;
        float span = 0;
        float bend = 0;
        bool known = false;
    };
    mutable std::vector<KeptBend> m_bends; // by the segment the bend is judged from
    mutable std::vector<size_t> m_straightUntil;
    mutable float m_straightTolerance = 0, m_straightSpan = 0; // what it was worked out for
};

inline size_t Path::segmentFrom(size_t from, float s) const {
    // A distance that is no number compares with nothing: the search from the start knows
    // where that leads.
    if (std::isnan(s)) return segmentAt(s);
    size_t i = from;
    while (i + 1 < m_along.size() && m_along[i + 1] <= s)
        ++i;
    return std::min(i, m_points.size() - 2);
}

// Whether unit horizontal direction `b` turns from `a` by so little, for a tolerance in
// radians, that no arc tangent is needed to tell: a turn's angle is no more than its tangent.
inline bool turnsSlightly(const engine::Vec3& a, const engine::Vec3& b, float tolerance) {
    const float across = a.x * b.z - a.z * b.x, ahead = glm::dot(a, b);
    return ahead > 0 && std::fabs(across) < tolerance * ahead;
}
inline size_t Path::segmentJumpedTo(size_t from, float s) const {
    if (std::isnan(s)) return segmentAt(s);
    const auto it =
        std::upper_bound(m_along.begin() + static_cast<std::ptrdiff_t>(from) + 1, m_along.end(), s);
    return std::min(static_cast<size_t>(it - m_along.begin()) - 1, m_points.size() - 2);
}
// The turn from direction `a` to direction `b` over `2 * span` metres, in radians per metre.
float bendBetween(const engine::Vec3& a, const engine::Vec3& b, float span);

// Horizontal distance.
float flatDistance(const engine::Vec3& a, const engine::Vec3& b);
// The horizontal part of `v` made unit length (straight on when it has none).
engine::Vec3 flatUnit(const engine::Vec3& v);
// A quarter turn to the right of a horizontal direction (y up).
inline engine::Vec3 rightOf(const engine::Vec3& forward) {
    return {forward.z, 0, -forward.x};
}

} // namespace app::autopilot
