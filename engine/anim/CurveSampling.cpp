#include <engine/anim/CurveSampling.h>

#include <algorithm>

namespace engine::anim {

namespace {

template <class T, class Mix>
T sampleWith(const std::vector<Keyframe<T>>& curve, float t, Mix mix) {
    if (t <= curve.front().time) return curve.front().value;
    if (t >= curve.back().time) return curve.back().value;
    // First keyframe after t; the one before it is at or before t, so the span is not empty.
    auto next = std::upper_bound(curve.begin(), curve.end(), t,
                                 [](float v, const Keyframe<T>& k) { return v < k.time; });
    auto prev = next - 1;
    const float u = (t - prev->time) / (next->time - prev->time);
    return mix(prev->value, next->value, u);
}

template <class T>
void sortCurve(std::vector<Keyframe<T>>& curve) {
    std::stable_sort(curve.begin(), curve.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

} // namespace

Vec3 sample(const std::vector<Keyframe<Vec3>>& curve, float t) {
    return sampleWith(curve, t,
                      [](const Vec3& a, const Vec3& b, float u) { return a + (b - a) * u; });
}

Quat sample(const std::vector<Keyframe<Quat>>& curve, float t) {
    return sampleWith(curve, t, [](const Quat& a, const Quat& b, float u) {
        return glm::normalize(glm::slerp(a, b, u));
    });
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
    if (mode == WrapMode::Loop) return math::repeat(elapsed, length);
    return std::min(elapsed, length);
}

} // namespace engine::anim
