#include <content/places/Lanes.h>
#include <packages/traffic/Junction.h>
#include <packages/traffic/RoadNetwork.h>

#include <algorithm>
#include <map>

namespace content::places {

using engine::Vec3;

namespace {

// Lanes stop this far short of the edge of a road they meet; the connectors cross the rest.
constexpr float kJunctionClearance = 2.0f;
// Lane points along a road, at most this far apart, so lanes follow its corners.
constexpr float kLaneStep = 10.0f;

std::vector<Vec3> laneAlong(const CentreLine& line, float from, float to, float across) {
    std::vector<Vec3> pts;
    const bool forward = to >= from;
    const float a = std::min(from, to), b = std::max(from, to);
    std::vector<float> at{a};
    for (float d : line.distances())
        if (d > a + 0.5f && d < b - 0.5f) at.push_back(d);
    at.push_back(b);
    // Long straights get points between, so the traffic's distance keeping has them to step by.
    std::vector<float> dense;
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        const int n = std::max(1, static_cast<int>((at[i + 1] - at[i]) / kLaneStep));
        for (int k = 0; k < n; ++k)
            dense.push_back(at[i] +
                            (at[i + 1] - at[i]) * static_cast<float>(k) / static_cast<float>(n));
    }
    dense.push_back(b);
    for (float d : dense)
        pts.push_back(line.offsetAt(d, forward ? across : -across));
    if (!forward) std::reverse(pts.begin(), pts.end());
    return pts;
}

// A smooth lane from the end of one lane to the start of another.
std::vector<Vec3> connector(const Vec3& p0, const Vec3& dirIn, const Vec3& p1, const Vec3& dirOut) {
    const float l = std::max(2.0f, glm::length(p1 - p0));
    const Vec3 c0 = p0 + dirIn * (l / 2.5f), c1 = p1 - dirOut * (l / 2.5f);
    std::vector<Vec3> pts;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps, u = 1 - t;
        pts.push_back(p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) +
                      p1 * (t * t * t));
    }
    return pts;
}

Vec3 headingOf(const traffic::Lane& lane, bool atEnd) {
    const auto& p = lane.points;
    Vec3 d = atEnd ? p[p.size() - 1] - p[p.size() - 2] : p[1] - p[0];
    d.y = 0;
    const float l = glm::length(d);
    return l > 1e-5f ? d / l : Vec3(0, 0, 1);
}

// The lane ends meeting at one place: lanes arriving there and lanes leaving, each with the
// road piece it belongs to (no turning back into the same piece).
struct Meeting {
    std::vector<std::pair<int, int>> arriving; // lane, piece
    std::vector<std::pair<int, int>> leaving;
};

} // namespace

void buildLanes(engine::Scene& scene, const RoadPlan& plan, traffic::RoadNetwork& network) {
    const LevelLayout& layout = plan.layout();
    // Meetings keyed by (main road, index of the junction), and dead ends by (road, end).
    std::map<std::pair<int, int>, Meeting> meetings;
    std::map<std::pair<int, int>, Meeting> deadEnds;
    const auto& joins = plan.junctions();
    // Roads joining one road at the same place from either side make one crossing.
    std::vector<int> canon(joins.size());
    for (size_t j = 0; j < joins.size(); ++j) {
        canon[j] = static_cast<int>(j);
        for (size_t k = 0; k < j; ++k)
            if (joins[k].main == joins[j].main && std::abs(joins[k].at - joins[j].at) < 1.0f) {
                canon[j] = canon[k];
                break;
            }
    }
    int piece = 0;

    for (int r = 0; r < plan.roadCount(); ++r) {
        const Road& road = layout.roads[static_cast<size_t>(r)];
        const CentreLine& line = plan.line(r);
        // Cut points along the road: its ends and the junctions on it.
        struct Cut {
            float at;
            float clear; // lanes keep this far from the cut
            std::pair<int, int> key;
            bool deadEnd;
        };
        std::vector<Cut> cuts;
        auto endCut = [&](int end) {
            const float at = end == 0 ? 0 : line.length();
            for (size_t j = 0; j < joins.size(); ++j)
                if (joins[j].side == r && joins[j].end == end) {
                    const Road& m = layout.roads[static_cast<size_t>(joins[j].main)];
                    return Cut{
                        at, m.width / 2 + kJunctionClearance, {joins[j].main, canon[j]}, false};
                }
            return Cut{at, 0, {r, end}, true};
        };
        cuts.push_back(endCut(0));
        for (size_t j = 0; j < joins.size(); ++j)
            if (joins[j].main == r) {
                const Road& s = layout.roads[static_cast<size_t>(joins[j].side)];
                cuts.push_back(
                    {joins[j].at, s.width / 2 + kJunctionClearance, {r, canon[j]}, false});
            }
        cuts.push_back(endCut(1));
        std::sort(cuts.begin() + 1, cuts.end() - 1,
                  [](const Cut& a, const Cut& b) { return a.at < b.at; });

        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const Cut& a = cuts[i];
            const Cut& b = cuts[i + 1];
            if (std::abs(b.at - a.at) < 1.0f) continue;
            const float from = a.at + a.clear, to = b.at - b.clear;
            if (to - from < 2) continue;
            const int fwd = network.addLane(laneAlong(line, from, to, road.width / 4));
            // The first lesson's straight has only the lane the bus drives out on: no traffic
            // comes back down it.
            const bool leadIn = r == 0 && i == 0 && layout.trafficFreeLeadIn > 0;
            const int back =
                leadIn ? -1 : network.addLane(laneAlong(line, to, from, road.width / 4));
            auto& at = a.deadEnd ? deadEnds[a.key] : meetings[a.key];
            auto& bt = b.deadEnd ? deadEnds[b.key] : meetings[b.key];
            at.leaving.emplace_back(fwd, piece);
            bt.arriving.emplace_back(fwd, piece);
            if (back >= 0) {
                at.arriving.emplace_back(back, piece);
                bt.leaving.emplace_back(back, piece);
            }
            ++piece;
        }
    }

    auto link = [&](int from, int to) {
        const traffic::Lane& a = network.lanes[static_cast<size_t>(from)];
        const traffic::Lane& b = network.lanes[static_cast<size_t>(to)];
        const int c = network.addLane(
            connector(a.points.back(), headingOf(a, true), b.points.front(), headingOf(b, false)),
            a.speed * 0.6f);
        network.connect(from, c);
        network.connect(c, to);
    };

    // Every junction joins its lanes with turns and lights that take turns; neighbouring
    // junctions do not all switch at once.
    int junction = 0;
    for (auto& [key, m] : meetings) {
        std::vector<int> in, out;
        for (auto [lane, p] : m.arriving)
            in.push_back(lane);
        for (auto [lane, p] : m.leaving)
            out.push_back(lane);
        traffic::JunctionSettings settings;
        settings.name = "TrafficLight_" + std::to_string(++junction);
        settings.offsetSeconds = 5.0f * static_cast<float>(junction % 4);
        traffic::joinJunction(scene, network, in, out, settings);
    }
    // Round the end of a road and back: the traffic turns where the road stops.
    for (auto& [key, m] : deadEnds)
        for (auto [in, inPiece] : m.arriving)
            for (auto [out, outPiece] : m.leaving)
                if (outPiece == inPiece) link(in, out);
}

} // namespace content::places
