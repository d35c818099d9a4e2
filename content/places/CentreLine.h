#pragma once
// A road's centre line once its corners are rounded: a dense polyline with the distance along
// it at every point, and the lookups the kit places things with.

#include <engine/math/Math.h>

#include <vector>

namespace content::places {

class CentreLine {
public:
    // Rounds each inner corner of `corners` with an arc of `radius` (smaller where the legs are
    // short), in steps of a few degrees.
    CentreLine(const std::vector<engine::Vec3>& corners, float radius);

    float length() const { return m_distance.back(); }
    const std::vector<engine::Vec3>& points() const { return m_points; }
    const std::vector<float>& distances() const { return m_distance; }

    // Clamped to the line.
    engine::Vec3 pointAt(float distance) const;
    // Unit and horizontal, along the line.
    engine::Vec3 directionAt(float distance) const;
    // Unit and horizontal, to the right of the direction.
    engine::Vec3 rightAt(float distance) const;
    // A point `across` metres to the right of the line (left when negative), at its height.
    engine::Vec3 offsetAt(float distance, float across) const;
    // The distance along the line of its nearest point to `p`, and how far (horizontally) `p`
    // is from there.
    float nearestDistance(const engine::Vec3& p, float* away = nullptr) const;

private:
    size_t segmentAt(float distance) const;

    std::vector<engine::Vec3> m_points;
    std::vector<float> m_distance;
};

// Heading of a horizontal direction, in degrees about y (0 along +z, 90 along +x).
float yawOf(const engine::Vec3& direction);

} // namespace content::places
