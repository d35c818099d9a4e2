/*
 * Turns road corners into a dense polyline and answers lookups by the distance travelled along it.
 * The constructor fills two parallel arrays, the points and the running distance at each, and
 * nothing changes them afterwards. Most lookups clamp the distance, find its segment and then
 * interpolate or take the segment's direction; nearestDistance goes the other way, from a position
 * to a distance.
 */
#include <content/places/CentreLine.h>

#include <algorithm>
#include <cmath>

namespace content::places {

using engine::Vec3;

namespace {

// Drops the height and normalises; a vertical or zero vector has no heading, so it becomes +z
// instead of dividing by zero.
Vec3 flat(Vec3 v) {
    v.y = 0;
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : Vec3(0, 0, 1);
}

} // namespace

float yawOf(const Vec3& d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

CentreLine::CentreLine(const std::vector<Vec3>& corners, float radius) {
    // Too few corners still give a one-metre line, since segmentAt subtracts 2 from the point
    // count and needs at least two points.
    if (corners.size() < 2) {
        m_points = {Vec3(0), Vec3(0, 0, 1)};
    } else {
        m_points.push_back(corners.front());
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            const Vec3 a = corners[i - 1], b = corners[i], c = corners[i + 1];
            const Vec3 in = flat(b - a), out = flat(c - b);
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN.
            const float turn = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f));
            // A nearly straight corner keeps its own point; the arc's radius below divides by
            // tan(turn / 2), which nears zero here.
            if (turn < 0.01f) {
                m_points.push_back(b);
                continue;
            }
            // The arc touches both legs `cut` metres from the corner; never more than half a leg.
            const float legIn = glm::length(Vec3(b - a)), legOut = glm::length(Vec3(c - b));
            float cut = radius * std::tan(turn / 2);
            // At 0.45 a side, two corners sharing a leg leave a tenth of it straight, so their
            // arcs can't overlap. A 90 degree turn of radius 10 wants a cut of 10, but a 12 metre
            // leg allows 5.4, and r shrinks to 5.4 with it.
            cut = std::min({cut, legIn * 0.45f, legOut * 0.45f});
            const float r = cut / std::tan(turn / 2);
            const Vec3 start = b - (b - a) * (cut / legIn);
            const Vec3 end = b + (c - b) * (cut / legOut);
            const float side = glm::cross(in, out).y > 0 ? 1.0f : -1.0f; // +1: turning right
            const Vec3 rightIn(in.z, 0, -in.x);
            const Vec3 centre = start + rightIn * (side * r);
            // At most 6 degrees a step: a 90 degree turn takes 15 steps and so adds 16 points.
            const int steps = std::max(2, static_cast<int>(std::ceil(glm::degrees(turn) / 6)));
            const Vec3 from = start - centre;
            for (int s = 0; s <= steps; ++s) {
                const float f = static_cast<float>(s) / static_cast<float>(steps);
                const float ang = side * turn * f; // about +y: a right turn is a positive one
                const float cs = std::cos(ang), sn = std::sin(ang);
                Vec3 p = centre + Vec3(from.x * cs + from.z * sn, 0, -from.x * sn + from.z * cs);
                // The rotation is purely horizontal, so height is blended evenly from one end of
                // the arc to the other.
                p.y = start.y + (end.y - start.y) * f;
                m_points.push_back(p);
            }
        }
        m_points.push_back(corners.back());
    }
    m_distance.push_back(0);
    for (size_t i = 1; i < m_points.size(); ++i)
        m_distance.push_back(m_distance.back() + glm::length(m_points[i] - m_points[i - 1]));
}

// Index of the last point at or before `d`. With distances 0, 10, 30, a `d` of 10 gives segment 1;
// 30 would give 2, which the final min brings back to 1 so that i + 1 stays valid.
size_t CentreLine::segmentAt(float d) const {
    const auto it = std::upper_bound(m_distance.begin(), m_distance.end(), d);
    size_t i = it == m_distance.begin() ? 0 : static_cast<size_t>(it - m_distance.begin()) - 1;
    return std::min(i, m_points.size() - 2);
}

Vec3 CentreLine::pointAt(float d) const {
    d = std::clamp(d, 0.0f, length());
    const size_t i = segmentAt(d);
    const float span = m_distance[i + 1] - m_distance[i];
    // Coinciding points make a segment of zero length, which would divide by zero.
    const float f = span > 0 ? (d - m_distance[i]) / span : 0;
    return m_points[i] + (m_points[i + 1] - m_points[i]) * f;
}

Vec3 CentreLine::directionAt(float d) const {
    const size_t i = segmentAt(std::clamp(d, 0.0f, length()));
    return flat(m_points[i + 1] - m_points[i]);
}

Vec3 CentreLine::rightAt(float d) const {
    const Vec3 f = directionAt(d);
    return Vec3(f.z, 0, -f.x);
}

Vec3 CentreLine::offsetAt(float d, float across) const {
    return pointAt(d) + rightAt(d) * across;
}

float CentreLine::nearestDistance(const Vec3& p, float* away) const {
    float best = 1e30f, bestAt = 0;
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        const Vec3 a = m_points[i], b = m_points[i + 1];
        const Vec3 ab(b.x - a.x, 0, b.z - a.z), ap(p.x - a.x, 0, p.z - a.z);
        const float len2 = glm::dot(ab, ab);
        // Clamping keeps the foot of the perpendicular on the segment; height plays no part, so a
        // point on a bridge matches the road beneath it.
        const float f = len2 > 0 ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0;
        const float dist = glm::length(ap - ab * f);
        // Strictly less, so on a tie the earliest place along the line wins.
        if (dist < best) {
            best = dist;
            bestAt = m_distance[i] + (m_distance[i + 1] - m_distance[i]) * f;
        }
    }
    if (away) *away = best;
    return bestAt;
}

} // namespace content::places
