#include <app/autopilot/Path.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::autopilot {

using engine::Vec3;

namespace {

Vec3 flat(Vec3 v) {
    v.y = 0;
    return v;
}

// How far back from the last known place a projection still looks, so a driver who has just
// been put back a little is found again.
constexpr float kLookBehind = 10;
// How far ahead of it: a route that comes back past itself is not cut short.
constexpr float kLookAhead = 60;
// Metres added to a run's circle, and taken off the distance to it, before a projection passes
// the run by: far more than the rounding in measuring any of its segments, so a run passed by
// holds no segment the measure would have found nearer.
constexpr float kChunkSlack = 0.01f;

} // namespace

float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(flat(a - b));
}

Vec3 flatUnit(const Vec3& v) {
    const Vec3 f = flat(v);
    const float n = glm::length(f);
    return n > 1e-6f ? f / n : engine::math::kForward;
}

Path::Path(std::vector<Vec3> points) {
    for (const Vec3& p : points) {
        // Points on top of each other make no direction.
        if (!m_points.empty() && flatDistance(m_points.back(), p) < 0.01f) continue;
        m_along.push_back(m_points.empty() ? 0 : m_along.back() + flatDistance(m_points.back(), p));
        m_points.push_back(p);
    }
    // Asked for many times a frame (the speed plan looks along the bends ahead), so made once.
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        m_directions.push_back(flatUnit(m_points[i + 1] - m_points[i]));
        const Vec3 a = flat(m_points[i]), b = flat(m_points[i + 1]);
        const Vec3 ab = b - a;
        m_flat.push_back({a, ab, glm::dot(ab, ab)});
    }
    m_bends.resize(m_directions.size());
    for (size_t first = 0; first < m_flat.size(); first += kChunk) {
        const size_t end = std::min(first + kChunk, m_flat.size());
        Vec3 low = m_flat[first].start, high = low;
        for (size_t i = first; i < end; ++i)
            for (const Vec3& p : {m_flat[i].start, m_flat[i].start + m_flat[i].run}) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        const Vec3 centre = (low + high) * 0.5f;
        float radius = 0;
        for (size_t i = first; i < end; ++i)
            for (const Vec3& p : {m_flat[i].start, m_flat[i].start + m_flat[i].run})
                radius = std::max(radius, glm::length(p - centre));
        m_chunks.push_back({centre, radius + kChunkSlack});
    }
}

size_t Path::segmentAt(float s) const {
    auto it = std::upper_bound(m_along.begin(), m_along.end(), s);
    size_t i = it == m_along.begin() ? 0 : static_cast<size_t>(it - m_along.begin()) - 1;
    return std::min(i, m_points.size() - 2);
}

Vec3 Path::at(float s) const {
    if (m_points.empty()) return Vec3(0);
    if (m_points.size() == 1) return m_points[0];
    const size_t i = segmentAt(s);
    const float len = m_along[i + 1] - m_along[i];
    const float t = (s - m_along[i]) / len; // below 0 or above 1 off the ends: straight on
    return m_points[i] + (m_points[i + 1] - m_points[i]) * t;
}

Vec3 Path::direction(float s) const {
    if (empty()) return engine::math::kForward;
    return m_directions[segmentAt(s)];
}

float bendBetween(const Vec3& a, const Vec3& b, float span) {
    const float turn = std::atan2(a.x * b.z - a.z * b.x, glm::dot(a, b));
    return std::fabs(turn) / (2 * span);
}

float Path::segmentBend(size_t from, size_t to, float span) const {
    KeptBend& kept = m_bends[from];
    if (!kept.known || kept.to != to || kept.span != span)
        kept = {to, span, bendBetween(m_directions[from], m_directions[to], span), true};
    return kept.bend;
}

void Path::findStraightStretches(float tolerance, float span) const {
    // Pairs farther apart than this never stand a span either side of one place; a metre
    // more than the spans leaves room for the rounding of the places' ends.
    const float reach = 2 * span + 1;
    const size_t n = m_directions.size();
    m_straightUntil.assign(n, 0);
    // A stretch straight from one segment is straight from each later segment in it too,
    // so each reaches at least as far as the one before.
    size_t until = 0;
    for (size_t first = 0; first < n; ++first) {
        until = std::max(until, first);
        for (; until < n; ++until) {
            const Vec3& last = m_directions[until];
            bool slight = turnsSlightly(last, last, tolerance);
            for (size_t i = until; slight && i-- > first;) {
                if (!(m_along[until] - m_along[i + 1] < reach)) break;
                slight = turnsSlightly(m_directions[i], last, tolerance);
            }
            if (!slight) break;
        }
        m_straightUntil[first] = until;
    }
    m_straightTolerance = tolerance;
    m_straightSpan = span;
}

float Path::curvature(float s, float span) const {
    if (empty() || span <= 0) return 0;
    return bendBetween(direction(s - span), direction(s + span), span);
}

float Path::project(const Vec3& p, float from, float& offset) const {
    offset = 0;
    if (empty()) return 0;
    float best = std::numeric_limits<float>::max(), bestS = 0;
    // The square of the nearest distance so far: a segment no nearer by the square is no nearer
    // by the root either, so its root is not taken.
    float bestSquared = std::numeric_limits<float>::infinity();
    const Vec3 q = flat(p);
    size_t first = from < 0 ? 0 : segmentAt(from - kLookBehind);
    for (size_t i = first; i + 1 < m_points.size(); ++i) {
        if (from >= 0 && m_along[i] > from + kLookAhead) break;
        if (i == first || i % kChunk == 0) {
            // Written so that a distance that is no number passes nothing by.
            const Chunk& c = m_chunks[i / kChunk];
            const float clear = glm::length(q - c.centre) - c.radius - kChunkSlack;
            if (clear > 0 && clear * clear >= bestSquared) {
                i = std::min((i / kChunk + 1) * kChunk, m_flat.size()) - 1;
                continue;
            }
        }
        const FlatSegment& f = m_flat[i];
        const float t = std::clamp(glm::dot(q - f.start, f.run) / f.runSquared, 0.0f, 1.0f);
        const Vec3 off = q - (f.start + f.run * t);
        const float squared = glm::dot(off, off);
        if (squared >= bestSquared) continue;
        const float d = std::sqrt(squared);
        if (d < best) {
            best = d;
            bestSquared = squared;
            bestS = m_along[i] + t * (m_along[i + 1] - m_along[i]);
        }
    }
    offset = best;
    return bestS;
}

} // namespace app::autopilot
