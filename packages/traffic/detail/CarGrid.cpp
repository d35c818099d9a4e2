/*
 * Sorts the cars by ground cell and notes where each column of cells starts, so the box queries in
 * the header can jump to their first column. The order is kept between builds and repaired by an
 * insertion sort.
 */
#include <packages/traffic/detail/CarGrid.h>

#include <algorithm>

namespace traffic::detail {

void CarGrid::build(const std::vector<Footprint>& cars) {
    // Cars move little in a step, so last step's order, with the cells brought up to date, is
    // nearly sorted already.
    if (m_order.size() != cars.size()) {
        m_order.resize(cars.size());
        for (size_t i = 0; i < cars.size(); ++i)
            m_order[i].car = static_cast<int>(i);
    }
    for (Entry& e : m_order) {
        const Footprint& f = cars[static_cast<size_t>(e.car)];
        e.x = cell(f.centre.x);
        e.z = cell(f.centre.y);
    }
    auto before = [](const Entry& a, const Entry& b) {
        if (a.x != b.x) return a.x < b.x;
        if (a.z != b.z) return a.z < b.z;
        // The car index breaks ties, so the result is the same whatever order the last step left.
        return a.car > b.car;
    };
    for (size_t k = 1; k < m_order.size(); ++k) {
        const Entry e = m_order[k];
        size_t j = k;
        for (; j > 0 && before(e, m_order[j - 1]); --j)
            m_order[j] = m_order[j - 1];
        m_order[j] = e;
    }
    m_columns.clear();
    if (m_order.empty()) return;
    m_firstColumn = m_order.front().x;
    const long long span = static_cast<long long>(m_order.back().x) - m_firstColumn + 1;
    // Ten cars may list up to 104 columns; past that the list stays empty and firstFrom falls back
    // to searchFrom.
    if (span > static_cast<long long>(4 * m_order.size() + 64)) return;
    m_columns.resize(static_cast<size_t>(span));
    size_t k = 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        while (k < m_order.size() && m_order[k].x < m_firstColumn + static_cast<long long>(c))
            ++k;
        // An empty column gets the start of the next occupied one: cars in columns 2, 2 and 5 give
        // 0, 2, 2, 2.
        m_columns[c] = k;
    }
}

size_t CarGrid::searchFrom(int x) const {
    return static_cast<size_t>(
        std::lower_bound(m_order.begin(), m_order.end(), x,
                         [](const Entry& e, int column) { return e.x < column; }) -
        m_order.begin());
}

} // namespace traffic::detail
