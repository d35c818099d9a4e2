#pragma once
// The traffic's cars by square cells of the ground, rebuilt every physics step, so a car looks
// only at the cars near its way instead of at every car of the level. The cars are kept in
// the order of their cells, row by row, so the cars of a box are one run of that order per
// row of cells.

#include <packages/traffic/detail/Footprint.h>

#include <cmath>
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
        const int x0 = cell(lo.x), x1 = cell(hi.x), z0 = cell(lo.y), z1 = cell(hi.y);
        for (size_t k = firstFrom(x0); k < m_order.size() && m_order[k].x <= x1; ++k)
            if (m_order[k].z >= z0 && m_order[k].z <= z1) fn(m_order[k].car);
    }

    // Whether a car other than `self` has its centre in a cell that the box [lo, hi] touches.
    bool anyBut(int self, engine::Vec2 lo, engine::Vec2 hi) const {
        const int x0 = cell(lo.x), x1 = cell(hi.x), z0 = cell(lo.y), z1 = cell(hi.y);
        for (size_t k = firstFrom(x0); k < m_order.size() && m_order[k].x <= x1; ++k)
            if (m_order[k].z >= z0 && m_order[k].z <= z1 && m_order[k].car != self) return true;
        return false;
    }

private:
    struct Entry {
        int x, z; // its cell
        int car;
    };
    static int cell(float v) {
        const float q = v / kCell;
        if (!(std::abs(q) < 1e9f)) return static_cast<int>(std::floor(q));
        // floor, without the library call: below 2^24 the whole part is exact as a float, and
        // above it every float is whole.
        const int whole = static_cast<int>(q);
        return q < static_cast<float>(whole) ? whole - 1 : whole;
    }
    // The first entry in a column of cells at or past x.
    size_t firstFrom(int x) const {
        if (m_columns.empty()) return searchFrom(x);
        if (x <= m_firstColumn) return 0;
        const auto k = static_cast<size_t>(static_cast<long long>(x) - m_firstColumn);
        return k < m_columns.size() ? m_columns[k] : m_order.size();
    }
    size_t searchFrom(int x) const;
    std::vector<Entry> m_order; // by x, then z, then the later car first
    // Where each column from the first car's on starts in m_order; none when the cars are
    // spread over too many columns to list.
    std::vector<size_t> m_columns;
    int m_firstColumn = 0;
};

} // namespace traffic::detail
