#include <engine/anim/CurveSampling.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::anim {

namespace {

// `mix` gets the keyframes before and after `t` and how far between them `t` is.
template <class T, class Mix>
T sampleWith(const std::vector<Keyframe<T>>& curve, float t, Mix mix) {
    if (t <= curve.front().time) return curve.front().value;
    if (t >= curve.back().time) return curve.back().value;
    // First keyframe after t; the one before it is at or before t, so the span is not empty.
    auto next = std::upper_bound(curve.begin(), curve.end(), t,
                                 [](float v, const Keyframe<T>& k) { return v < k.time; });
    auto prev = next - 1;
    const float u = (t - prev->time) / (next->time - prev->time);
    return mix(prev, next, u);
}

// The arc between two rotations as a spherical blend sees it.
RotationArc arcBetween(const Quat& from, const Quat& to) {
    RotationArc arc;
    float cosTheta = glm::dot(from, to);
    if (cosTheta < 0) {
        arc.flip = true;
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: the sine would be about zero, so blend straight.
    arc.straight = cosTheta > 1.0f - std::numeric_limits<float>::epsilon();
    if (!arc.straight) {
        arc.angle = std::acos(cosTheta);
        arc.sinAngle = std::sin(arc.angle);
    }
    return arc;
}

// The spherical blend along a worked-out arc, computed as glm::slerp does.
Quat along(const Quat& from, const Quat& next, const RotationArc& arc, float u) {
    const Quat to = arc.flip ? -next : next;
    if (arc.straight)
        return Quat(glm::mix(from.w, to.w, u), glm::mix(from.x, to.x, u), glm::mix(from.y, to.y, u),
                    glm::mix(from.z, to.z, u));
    return (std::sin((1.0f - u) * arc.angle) * from + std::sin(u * arc.angle) * to) / arc.sinAngle;
}

template <class T>
void sortCurve(std::vector<Keyframe<T>>& curve) {
    std::stable_sort(curve.begin(), curve.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

} // namespace

Vec3 sample(const std::vector<Keyframe<Vec3>>& curve, float t) {
    return sampleWith(curve, t,
                      [](auto a, auto b, float u) { return a->value + (b->value - a->value) * u; });
}

Quat sample(const std::vector<Keyframe<Quat>>& curve, float t) {
    return sampleWith(curve, t, [](auto a, auto b, float u) {
        return glm::normalize(glm::slerp(a->value, b->value, u));
    });
}

Quat sample(const std::vector<Keyframe<Quat>>& curve, const std::vector<RotationArc>& arcs,
            float t) {
    return sampleWith(curve, t, [&](auto a, auto b, float u) {
        return glm::normalize(
            along(a->value, b->value, arcs[static_cast<size_t>(a - curve.begin())], u));
    });
}

std::vector<RotationArc> arcsOf(const std::vector<Keyframe<Quat>>& curve) {
    std::vector<RotationArc> arcs;
    for (size_t i = 0; i + 1 < curve.size(); ++i)
        arcs.push_back(arcBetween(curve[i].value, curve[i + 1].value));
    return arcs;
}

void sortKeyframes(AnimationClip& clip) {
    for (auto& track : clip.tracks) {
        sortCurve(track.position);
        sortCurve(track.rotation);
        sortCurve(track.scale);
    }
}

float clipTime(float elapsed, float length, WrapMode mode) {
    if (length <= 0) return 0;
    if (mode != WrapMode::Loop) return std::min(elapsed, length);
    // The remainder math::repeat gives, without the cost of fmod every frame of every loop: in
    // double precision the whole laps (fewer than 2^24, each of a float's length) and what is
    // left over are exact, and that remainder, a float as fmod's is, converts back exactly.
    const double e = elapsed, l = length;
    const double quotient = e / l;
    if (!(e >= 0 && quotient < 0x1p24)) return math::repeat(elapsed, length);
    const auto laps = static_cast<double>(static_cast<std::int64_t>(quotient)); // its floor
    double r = e - laps * l;
    // The quotient may have been rounded a lap off.
    if (r < 0) r += l;
    if (r >= l) r -= l;
    return static_cast<float>(r);
}

} // namespace engine::anim
