// Where the driver finds itself on its line. The line passes by runs of segments that lie
// farther off than the nearest place found so far; what it answers must be what measuring every
// segment answers, to the bit, also where the line comes back close past itself.

#include <app/autopilot/Path.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace path_projection_test {

namespace {

using app::autopilot::Path;
using engine::Vec3;

// 60 m north, a tight turn round, 60 m back south 6 m to the east: a point every metre, so the
// two legs hold many runs of segments side by side.
std::vector<Vec3> hairpin() {
    std::vector<Vec3> points;
    for (int i = 0; i <= 60; ++i)
        points.push_back({0, 0.3f, static_cast<float>(i)});
    for (int i = 1; i < 10; ++i) {
        const float a = static_cast<float>(i) / 10 * engine::math::kPi;
        points.push_back({3 - 3 * std::cos(a), 0.3f, 60 + 3 * std::sin(a)});
    }
    for (int i = 60; i >= 0; --i)
        points.push_back({6, 0.3f, static_cast<float>(i)});
    return points;
}

struct Found {
    float along = 0;
    float offset = 0;
};

// Every segment measured, in order, the first nearest kept: the answer the line must give.
Found measuredEverywhere(const std::vector<Vec3>& points, const Vec3& p, float from) {
    auto flat = [](Vec3 v) {
        v.y = 0;
        return v;
    };
    std::vector<float> along{0};
    for (size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + glm::length(flat(points[i] - points[i - 1])));
    size_t first = 0;
    if (from >= 0) {
        const auto it = std::upper_bound(along.begin(), along.end(), from - 10);
        first = std::min(it == along.begin() ? 0 : static_cast<size_t>(it - along.begin()) - 1,
                         points.size() - 2);
    }
    const Vec3 q = flat(p);
    Found best{0, std::numeric_limits<float>::max()};
    float bestSquared = std::numeric_limits<float>::infinity();
    for (size_t i = first; i + 1 < points.size(); ++i) {
        if (from >= 0 && along[i] > from + 60) break;
        const Vec3 a = flat(points[i]), run = flat(points[i + 1]) - a;
        const float t = std::clamp(glm::dot(q - a, run) / glm::dot(run, run), 0.0f, 1.0f);
        const Vec3 off = q - (a + run * t);
        const float squared = glm::dot(off, off);
        if (squared >= bestSquared) continue;
        const float d = std::sqrt(squared);
        if (d < best.offset) {
            best = {along[i] + t * (along[i + 1] - along[i]), d};
            bestSquared = squared;
        }
    }
    return best;
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PathProjectionTest, FindsWhatMeasuringEverySegmentFinds) {
    const std::vector<Vec3> points = hairpin();
    const Path line(points);
    struct Case {
        const char* what;
        float x, z, from;
    };
    const Case cases[] = {
        {"on the way out, searched from the start", 0.2f, 12.5f, -1},
        {"on the way back, searched from the start", 5.9f, 12.5f, -1},
        {"between the legs, nearer the way back", 3.2f, 30, -1},
        {"exactly between the legs", 3, 30.5f, -1},
        {"inside the turn", 3, 61, -1},
        {"far off to the west", -40, 20, -1},
        {"beyond the start", 0.5f, -7, -1},
        {"on the way out, searched from where it was", 0.1f, 40.25f, 38},
        {"on the way back, searched from where it was", 6.1f, 20.75f, 108},
        {"past the way back, its search window ahead of it", 5, 3, 20},
        {"on a segment's end", 0, 17, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 p{c.x, 1.7f, c.z};
        float offset = -1;
        const float along = line.project(p, c.from, offset);
        const Found expected = measuredEverywhere(points, p, c.from);
        EXPECT_TRUE(sameBits(along, expected.along)) << along << " vs " << expected.along;
        EXPECT_TRUE(sameBits(offset, expected.offset)) << offset << " vs " << expected.offset;
    }
}

TEST(PathProjectionTest, APlaceThatIsNoNumberIsFoundNowhere) {
    const Path line(hairpin());
    float offset = 0;
    EXPECT_EQ(line.project({std::nanf(""), 0, 10}, -1, offset), 0);
    EXPECT_EQ(offset, std::numeric_limits<float>::max());
}

} // namespace

} // namespace path_projection_test
