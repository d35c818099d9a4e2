#include <packages/traffic/detail/CarGrid.h>

#include <algorithm>

namespace traffic::detail {

void CarGrid::build(const std::vector<Footprint>& cars) {
    m_order.resize(cars.size());
    for (size_t i = 0; i < cars.size(); ++i)
        m_order[i] = {cell(cars[i].centre.x), cell(cars[i].centre.y), static_cast<int>(i)};
    std::sort(m_order.begin(), m_order.end(), [](const Entry& a, const Entry& b) {
        if (a.x != b.x) return a.x < b.x;
        if (a.z != b.z) return a.z < b.z;
        return a.car > b.car;
    });
}

size_t CarGrid::firstFrom(int x) const {
    return static_cast<size_t>(
        std::lower_bound(m_order.begin(), m_order.end(), x,
                         [](const Entry& e, int column) { return e.x < column; }) -
        m_order.begin());
}

} // namespace traffic::detail
