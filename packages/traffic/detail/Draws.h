#pragma once
// A car's own sequence of draws (which lane it takes at a fork, where it comes back into the
// level): a small linear congruential generator, so the same seed draws the same way on every
// machine, which the standard library's distributions do not promise.

#include <cstdint>

namespace traffic::detail {

inline std::uint32_t seedDraws(int seed) {
    // Spread neighbouring seeds apart, so cars 1, 2, 3 do not start in step.
    std::uint32_t x = static_cast<std::uint32_t>(seed) * 0x9E3779B9u + 0x7F4A7C15u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x;
}

// The next draw; the high bits, since the low ones of such a generator cycle quickly.
inline std::uint32_t draw(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

} // namespace traffic::detail
