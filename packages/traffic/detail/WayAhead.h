#pragma once
// The way a car is about to drive: the polyline of its lanes from its place on them on, for as
// far as it looks ahead, and where along it the car would first meet another footprint.
//
// A footprint meets the way where it reaches into the strip around one of the way's segments
// (half as wide as the car plus a margin, judged on the segment's own axes): a conservative
// test that needs no sampling and costs a few products per segment.

#include <packages/traffic/detail/Footprint.h>

#include <array>
#include <limits>

namespace traffic::detail {

class WayAhead {
public:
    static constexpr int kMaxPoints = 48;
    static constexpr float kNever = std::numeric_limits<float>::infinity();
    // Points nearer than this (seen from above) to the last one add no segment.
    static constexpr float kJoinGap = 1e-3f;

    void clear() {
        m_count = 0;
        m_length = 0;
    }
    // The next point of the way; false once the way is full.
    bool add(const engine::Vec3& p);
    // The same, for a point whose step from the last point added (seen from above) is known:
    // `dir` and `len` as add would find them.
    bool add(const engine::Vec3& p, engine::Vec2 dir, float len) {
        if (m_count == kMaxPoints) return false;
        if (len < kJoinGap) return true;
        const auto k = static_cast<size_t>(m_count - 1);
        m_dir[k] = dir;
        m_len[k] = len;
        m_points[k + 1] = p;
        m_length += len;
        m_at[k + 1] = m_length;
        m_len[k + 1] = 0;
        m_lo = glm::min(m_lo, engine::Vec2(p.x, p.z));
        m_hi = glm::max(m_hi, engine::Vec2(p.x, p.z));
        ++m_count;
        return true;
    }
    int size() const { return m_count; }
    float length() const { return m_length; }
    engine::Vec2 lo() const { return m_lo; }
    engine::Vec2 hi() const { return m_hi; }

    // Metres along the way to where `f` first reaches into the strip `halfWidth` either side
    // of it (0 when it already covers the start); kNever when it stays clear. Footprints more
    // than `levelSpan` above or below the way are on another level of road.
    float meets(const Footprint& f, float halfWidth, float levelSpan) const;

private:
    std::array<engine::Vec3, kMaxPoints> m_points;
    std::array<engine::Vec2, kMaxPoints> m_dir; // unit, of the segment starting at each point
    std::array<float, kMaxPoints> m_at{};       // metres from the start
    std::array<float, kMaxPoints> m_len{};      // of the segment starting at each point
    int m_count = 0;
    float m_length = 0;
    engine::Vec2 m_lo{0}, m_hi{0};
};

} // namespace traffic::detail
