/*
 * Samples each motion at evenly spaced keys, from time 0 up to and including the end of the clip.
 * The periodic curves share the same timing and sine helpers, and differ in what they scale by the
 * wave.
 */
#include <content/assets/ClipCurves.h>

#include <cmath>

namespace content::assets::curves {

using engine::Keyframe;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

namespace {

// A multiple of four, so with phase 0 the peaks fall exactly on keys 4 and 12.
constexpr int kKeysPerCycle = 16;

// Key i of n over `length`: its time, and sin(2 pi (cycles * i / n + phase)), the last key's
// equal to the first's.
float keyTime(int i, int n, float length) {
    return length * static_cast<float>(i) / static_cast<float>(n);
}
float wave(int i, int n, int cycles, float phase) {
    // The remainder brings the last key back to exactly the first one's value, free of rounding
    // error. With 2 cycles n is 32, and key 20 gives 40 % 32 = 8, a quarter wave. It also needs
    // cycles to be at least 1.
    const float cycle = static_cast<float>((i * cycles) % n) / static_cast<float>(n) + phase;
    return std::sin(2 * math::kPi * cycle);
}

} // namespace

std::vector<Keyframe<Quat>> swing(Vec3 axis, float amplitude, float length, int cycles,
                                  float phase) {
    const int n = kKeysPerCycle * cycles;
    std::vector<Keyframe<Quat>> out;
    for (int i = 0; i <= n; ++i)
        out.push_back(
            {keyTime(i, n, length), math::angleAxis(amplitude * wave(i, n, cycles, phase), axis)});
    return out;
}

std::vector<Keyframe<Vec3>> bob(Vec3 rest, Vec3 offset, float length, int cycles, float phase) {
    const int n = kKeysPerCycle * cycles;
    std::vector<Keyframe<Vec3>> out;
    for (int i = 0; i <= n; ++i)
        out.push_back({keyTime(i, n, length), rest + offset * wave(i, n, cycles, phase)});
    return out;
}

std::vector<Keyframe<Quat>> spin(Vec3 axis, float period) {
    constexpr int kKeys = 8;
    std::vector<Keyframe<Quat>> out;
    // The last key is 360 degrees, not 0, so the final span goes on forward by 45 degrees like the
    // others.
    for (int i = 0; i <= kKeys; ++i)
        out.push_back({keyTime(i, kKeys, period),
                       math::angleAxis(360.0f * static_cast<float>(i) / kKeys, axis)});
    return out;
}

std::vector<Keyframe<Quat>> still(Quat rotation) {
    return {{0, rotation}};
}

std::vector<Keyframe<Vec3>> still(Vec3 value) {
    return {{0, value}};
}

} // namespace content::assets::curves
