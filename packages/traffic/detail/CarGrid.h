#pragma once
// The traffic's cars bucketed by square cells of the ground, rebuilt every physics step, so a
// car looks only at the cars near its way instead of at every car of the level.

#include <packages/traffic/detail/Footprint.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace traffic::detail {

class CarGrid {
public:
    static constexpr float kCell = 24; // metres: about a car's look-ahead at town speeds

    void build(const std::vector<Footprint>& cars);
    // Calls fn(index) once for each car whose centre lies in a cell that the box [lo, hi]
    // touches.
    template <class Fn>
    void near(engine::Vec2 lo, engine::Vec2 hi, Fn&& fn) const {
        if (m_head.empty()) return;
        const int x0 = cell(lo.x), x1 = cell(hi.x), z0 = cell(lo.y), z1 = cell(hi.y);
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                for (int i = m_head[bucket(x, z)]; i >= 0; i = m_next[static_cast<size_t>(i)])
                    if (m_cellX[static_cast<size_t>(i)] == x &&
                        m_cellZ[static_cast<size_t>(i)] == z)
                        fn(i);
    }

    // Whether a car other than `self` has its centre in a cell that the box [lo, hi] touches.
    bool anyBut(int self, engine::Vec2 lo, engine::Vec2 hi) const {
        if (m_head.empty()) return false;
        const int x0 = cell(lo.x), x1 = cell(hi.x), z0 = cell(lo.y), z1 = cell(hi.y);
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                for (int i = m_head[bucket(x, z)]; i >= 0; i = m_next[static_cast<size_t>(i)])
                    if (i != self && m_cellX[static_cast<size_t>(i)] == x &&
                        m_cellZ[static_cast<size_t>(i)] == z)
                        return true;
        return false;
    }

private:
    static int cell(float v) { return static_cast<int>(std::floor(v / kCell)); }
    size_t bucket(int x, int z) const {
        const auto h =
            static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & m_mask;
    }
    std::vector<int> m_head, m_next, m_cellX, m_cellZ;
    std::uint32_t m_mask = 0;
};

} // namespace traffic::detail
