/*
 * Threads the cars into one linked list per hash bucket, held in index arrays; near() tells cells
 * that share a bucket apart by the stored cell coordinates.
 */
#include <packages/traffic/detail/CarGrid.h>

namespace traffic::detail {

void CarGrid::build(const std::vector<Footprint>& cars) {
    // A power of two, so size - 1 works as a bit mask: 10 cars get 32 buckets.
    std::uint32_t size = 16;
    while (size < cars.size() * 2)
        size *= 2;
    m_mask = size - 1;
    m_head.assign(size, -1);
    m_next.resize(cars.size());
    m_cellX.resize(cars.size());
    m_cellZ.resize(cars.size());
    for (size_t i = 0; i < cars.size(); ++i) {
        m_cellX[i] = cell(cars[i].centre.x);
        m_cellZ[i] = cell(cars[i].centre.y);
        int& head = m_head[bucket(m_cellX[i], m_cellZ[i])];
        m_next[i] = head;
        head = static_cast<int>(i);
    }
}

} // namespace traffic::detail
