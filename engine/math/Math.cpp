#include <engine/math/Math.h>

#include <glm/gtx/quaternion.hpp>

namespace engine::math {

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat euler(const Vec3& d) {
    // Applied z, then x, then y: q = qy * qx * qz.
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 eulerAngles(const Quat& q) {
    // Inverse of euler(): the rotation matrix is Ry * Rx * Rz. Worked in double, and the pitch
    // from atan2 rather than asin: close to a straight up or down pitch the turn and the roll
    // rest on small matrix entries, and asin is at its least precise.
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    // Column-major: m[col][row]. Row 1 is (cos x sin z, cos x cos z, -sin x).
    const double sx = -m[2][1];
    const double cx = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const double x = std::atan2(sx, cx);
    double y, z;
    if (cx > 1e-6) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down: turn and roll are one; put all of it into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    constexpr double k = 180.0 / 3.14159265358979323846;
    return {wrap360(static_cast<float>(x * k)), wrap360(static_cast<float>(y * k)),
            wrap360(static_cast<float>(z * k))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-12f) return identity();
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along the up axis: pick any right vector perpendicular to f.
        r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: the rotated x, y and z axes
    return glm::normalize(glm::quat_cast(m));
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float repeat(float v, float length) {
    float r = std::fmod(v, length);
    if (r < 0) r += length;
    if (r >= length) r -= length;
    return r;
}

} // namespace engine::math
