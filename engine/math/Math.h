#pragma once
// Vectors, rotations and the few helpers the game uses.
//
// World axes: x right, y up, z forward. Euler angles are in degrees and are applied z, then x,
// then y (roll, pitch, yaw), so a positive y angle turns forward (+z) towards the right (+x).

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};

inline Quat identity() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees (z first, then x, then y).
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 eulerAngles(const Quat& q);
// Rotation of `degrees` about `axis`.
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) points along `forward` and whose up is as close to `up` as it can
// be. A zero `forward` gives the identity; a `forward` parallel to `up` keeps a valid rotation.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

// `current` moved towards `target` by at most `maxDelta`, never past it.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);

// Nearest integer with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
inline float roundHalfEven(float v) { return std::rint(v); }
inline int roundToInt(float v) { return static_cast<int>(std::rint(v)); }

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Positive remainder: repeat(370, 360) = 10, repeat(-10, 360) = 350.
float repeat(float v, float length);

} // namespace math

// An axis-aligned rectangle: position of its minimum corner, and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
};

} // namespace engine
