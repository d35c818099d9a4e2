#pragma once
// Four floats worked on side by side, for the wheels' substeps, where each lane is one vehicle.
//
// Every lane goes through the same IEEE operations, in the same order, as the plain float code
// would: no fused multiply-adds, no reordered sums, no approximate reciprocals. So a vehicle's
// wheels come out to the same bits whichever lane it takes, and whether it shares the substep
// with three others or goes alone. The helpers below pick between lanes exactly as the standard
// library's scalar functions pick between values (std::max(a, b) is `a < b ? b : a`), NaNs
// included.
//
// The type is the compilers' own vector extension (GCC and Clang), which becomes SSE on x86,
// NEON on the phones' ARM cores and plain floats where there is neither.

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine::detail {

using F4 = float __attribute__((vector_size(16)));
// A lane mask: all bits set where true, none where false, as comparisons of F4 give.
using M4 = std::int32_t __attribute__((vector_size(16)));

inline F4 splat(float v) {
    return F4{v, v, v, v};
}

inline M4 maskOf(bool a, bool b, bool c, bool d) {
    return M4{-int(a), -int(b), -int(c), -int(d)};
}

// `m ? a : b`, lane by lane.
inline F4 select(M4 m, F4 a, F4 b) {
    return (F4)(((M4)a & m) | ((M4)b & ~m));
}

inline bool any(M4 m) {
#if defined(__SSE__)
    return _mm_movemask_ps((__m128)m) != 0;
#else
    return (m[0] | m[1] | m[2] | m[3]) != 0;
#endif
}

inline bool all(M4 m) {
#if defined(__SSE__)
    return _mm_movemask_ps((__m128)m) == 0xf;
#else
    return (m[0] & m[1] & m[2] & m[3]) != 0;
#endif
}

// As std::max and std::min pick: `a < b ? b : a` and `b < a ? b : a`. SSE's own max and min
// pick the same way with their operands swapped, NaNs and signed zeros included.
#if defined(__SSE__)
inline F4 max(F4 a, F4 b) {
    return _mm_max_ps(b, a);
}
inline F4 min(F4 a, F4 b) {
    return _mm_min_ps(b, a);
}
#else
inline F4 max(F4 a, F4 b) {
    return select(a < b, b, a);
}
inline F4 min(F4 a, F4 b) {
    return select(b < a, b, a);
}
#endif
inline F4 clamp(F4 v, F4 lo, F4 hi) {
    return min(max(v, lo), hi);
}

inline F4 abs(F4 a) {
    return (F4)((M4)a & M4{0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff});
}

// The magnitude of `magnitude` with the sign of `sign`.
inline F4 copysign(F4 magnitude, F4 sign) {
    const M4 bit{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    return (F4)(((M4)magnitude & ~bit) | ((M4)sign & bit));
}

// 1 for true lanes, 0 for false.
inline F4 ones(M4 m) {
    return select(m, splat(1), splat(0));
}

inline F4 sqrt(F4 a) {
    return F4{std::sqrt(a[0]), std::sqrt(a[1]), std::sqrt(a[2]), std::sqrt(a[3])};
}

// Three F4s: four vectors, by component.
struct V3 {
    F4 x, y, z;
};

inline V3 splat(float x, float y, float z) {
    return {splat(x), splat(y), splat(z)};
}

// The sums run left to right, as `a.x * b.x + a.y * b.y + a.z * b.z` does.
inline F4 dot(const V3& a, const V3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline V3 cross(const V3& a, const V3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline V3 operator*(const V3& a, F4 s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline V3 operator+(const V3& a, const V3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(const V3& a, const V3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The same operations on a plain float, for a vehicle that goes alone: code written over the
// lane type (see TyreLaw.h) then serves a pack of four and one vehicle alike. A mask is a bool.
template <class T>
T lanes(float v);
template <>
inline float lanes<float>(float v) {
    return v;
}
template <>
inline F4 lanes<F4>(float v) {
    return splat(v);
}

// The mask a comparison of two T gives.
template <class T>
using MaskOf = decltype(T{} < T{});

inline M4 andNot(M4 a, M4 b) {
    return a & ~b;
}
inline bool andNot(bool a, bool b) {
    return a && !b;
}

inline float ones(bool m) {
    return static_cast<float>(m);
}
inline float select(bool m, float a, float b) {
    return m ? a : b;
}
inline bool any(bool m) {
    return m;
}
inline bool all(bool m) {
    return m;
}
inline float max(float a, float b) {
    return std::max(a, b);
}
inline float min(float a, float b) {
    return std::min(a, b);
}
inline float clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float abs(float a) {
    return std::fabs(a);
}
inline float copysign(float magnitude, float sign) {
    return std::copysign(magnitude, sign);
}
inline float sqrt(float a) {
    return std::sqrt(a);
}

inline V3 select(M4 m, const V3& a, const V3& b) {
    return {select(m, a.x, b.x), select(m, a.y, b.y), select(m, a.z, b.z)};
}

// A 3x3 matrix per lane, by rows.
struct M33 {
    F4 m[3][3];
    V3 operator*(const V3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
};

} // namespace engine::detail
