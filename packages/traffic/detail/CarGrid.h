#pragma once
// The traffic's cars bucketed by square cells of the ground, rebuilt every physics step, so a
// car looks only at the cars near its way instead of at every car of the level.

#include <packages/traffic/detail/Footprint.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace traffic::detail {

class CarGrid {
public:
    static constexpr float kCell = 24; // metres: about a car's look-ahead at town speeds

    void build(const std::vector<Footprint>& cars);
    // Calls fn(index) once for each car whose centre lies in a cell that the box [lo, hi]
    // touches: cell by cell, x before z, and within a cell the later car first.
    template <class Fn>
    void near(engine::Vec2 lo, engine::Vec2 hi, Fn&& fn) const {
        if (m_head.empty()) return;
        const int x0 = cell(lo.x), x1 = cell(hi.x), z0 = cell(lo.y), z1 = cell(hi.y);
        if (!manyCells(x0, x1, z0, z1)) {
            for (int x = x0; x <= x1; ++x)
                for (int z = z0; z <= z1; ++z)
                    for (int i = m_head[bucket(x, z)]; i >= 0; i = m_next[static_cast<size_t>(i)])
                        if (m_cellX[static_cast<size_t>(i)] == x &&
                            m_cellZ[static_cast<size_t>(i)] == z)
                            fn(i);
            return;
        }
        // A box over more cells than there are cars: the cars in it, put in that same order.
        m_found.clear();
        for (int i = static_cast<int>(m_cellX.size()) - 1; i >= 0; --i)
            if (inside(i, x0, x1, z0, z1)) m_found.push_back(i);
        std::stable_sort(m_found.begin(), m_found.end(), [&](int a, int b) {
            const auto ka = static_cast<size_t>(a), kb = static_cast<size_t>(b);
            return m_cellX[ka] != m_cellX[kb] ? m_cellX[ka] < m_cellX[kb]
                                              : m_cellZ[ka] < m_cellZ[kb];
        });
        for (int i : m_found)
            fn(i);
    }

    // Whether a car other than `self` has its centre in a cell that the box [lo, hi] touches.
    bool anyBut(int self, engine::Vec2 lo, engine::Vec2 hi) const {
        const int x0 = cell(lo.x), x1 = cell(hi.x), z0 = cell(lo.y), z1 = cell(hi.y);
        for (int i = 0; i < static_cast<int>(m_cellX.size()); ++i)
            if (i != self && inside(i, x0, x1, z0, z1)) return true;
        return false;
    }

private:
    static int cell(float v) { return static_cast<int>(std::floor(v / kCell)); }
    bool manyCells(int x0, int x1, int z0, int z1) const {
        const double cells =
            (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(z1) - z0 + 1);
        return cells > static_cast<double>(m_cellX.size());
    }
    bool inside(int i, int x0, int x1, int z0, int z1) const {
        const int x = m_cellX[static_cast<size_t>(i)], z = m_cellZ[static_cast<size_t>(i)];
        return x >= x0 && x <= x1 && z >= z0 && z <= z1;
    }
    size_t bucket(int x, int z) const {
        const auto h =
            static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & m_mask;
    }
    std::vector<int> m_head, m_next, m_cellX, m_cellZ;
    std::uint32_t m_mask = 0;
    mutable std::vector<int> m_found; // near's cars of a wide box
};

} // namespace traffic::detail
