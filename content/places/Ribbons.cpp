#include <content/places/Ribbons.h>

#include <algorithm>

namespace content::places {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// The distances where a strip over `s` has a cross-section: its ends and the line's points
// between them.
std::vector<float> sections(const CentreLine& line, Stretch s) {
    std::vector<float> out{s.from};
    for (float d : line.distances())
        if (d > s.from + 0.05f && d < s.to - 0.05f) out.push_back(d);
    out.push_back(s.to);
    return out;
}

// The right-hand direction at a section, averaged over the segments that meet there (a mitre).
Vec3 rightNear(const CentreLine& line, float d) {
    const Vec3 r = line.rightAt(d - 0.01f) + line.rightAt(d + 0.01f);
    const float l = glm::length(r);
    return l > 1e-4f ? r / l : line.rightAt(d);
}

struct Builder {
    engine::Mesh m;
    void vertex(Vec3 p, Vec3 n, Vec2 uv, const Vec4* c) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(uv);
        if (c) m.colors.push_back(*c);
    }
    // A quad strip between two rows of points: row a to row b runs across, the rows run along;
    // it faces the way a floor does whose rows run left to right as it goes forward, or the
    // other way when flipped.
    void strip(const std::vector<Vec3>& a, const std::vector<Vec3>& b, const std::vector<Vec2>& uvA,
               const std::vector<Vec2>& uvB, const Vec4* colour, bool flip) {
        for (size_t i = 0; i + 1 < a.size(); ++i) {
            Vec3 n = glm::cross(a[i + 1] - a[i], b[i] - a[i]);
            if (flip) n = -n;
            const float l = glm::length(n);
            n = l > 1e-6f ? n / l : Vec3(0, 1, 0);
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            vertex(a[i], n, uvA[i], colour);
            vertex(b[i], n, uvB[i], colour);
            vertex(b[i + 1], n, uvB[i + 1], colour);
            vertex(a[i + 1], n, uvA[i + 1], colour);
            if (!flip)
                for (std::uint32_t k : {0u, 3u, 2u, 0u, 2u, 1u})
                    m.triangles.push_back(base + k);
            else
                for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
                    m.triangles.push_back(base + k);
        }
    }
    engine::MeshPtr build(std::string name) {
        auto p = std::make_shared<engine::Mesh>(std::move(m));
        p->name = std::move(name);
        p->changed();
        return p;
    }
};

// Rows of points `across` metres right of the line, raised by `up`, at the sections.
std::vector<Vec3> row(const CentreLine& line, const std::vector<float>& at, float across,
                      float up) {
    std::vector<Vec3> out;
    for (float d : at)
        out.push_back(line.pointAt(d) + rightNear(line, d) * across + Vec3(0, up, 0));
    return out;
}

std::vector<Vec2> worldUv(const std::vector<Vec3>& pts) {
    std::vector<Vec2> out;
    for (const Vec3& p : pts)
        out.emplace_back(p.x / 10, p.z / 10);
    return out;
}

std::vector<Vec2> constantUv(size_t n) {
    return std::vector<Vec2>(n, Vec2(0));
}

} // namespace

std::vector<Stretch> without(Stretch whole, std::vector<Stretch> gaps) {
    std::sort(gaps.begin(), gaps.end(),
              [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
    std::vector<Stretch> out;
    float from = whole.from;
    for (const Stretch& g : gaps) {
        if (g.to <= from) continue;
        if (g.from >= whole.to) break;
        if (g.from > from) out.push_back({from, g.from});
        from = std::max(from, g.to);
    }
    if (from < whole.to) out.push_back({from, whole.to});
    return out;
}

engine::MeshPtr asphaltRibbon(const CentreLine& line, Stretch s, float width) {
    const auto at = sections(line, s);
    Builder b;
    const auto left = row(line, at, -width / 2, 0), right = row(line, at, width / 2, 0);
    std::vector<Vec2> uvL, uvR;
    for (float d : at) {
        uvL.emplace_back(0, d / 10);
        uvR.emplace_back(width / 10, d / 10);
    }
    b.strip(left, right, uvL, uvR, nullptr, false);
    return b.build("asphalt");
}

engine::MeshPtr kerbRibbon(const CentreLine& line, const std::vector<Stretch>& stretches,
                           float halfWidth, float pavement, int side, Vec4 paving, Vec4 kerb) {
    Builder b;
    const float sgn = static_cast<float>(side);
    for (const Stretch& s : stretches) {
        if (s.to - s.from < 0.5f) continue;
        const auto at = sections(line, s);
        const auto uv = constantUv(at.size());
        const auto edgeLow = row(line, at, sgn * halfWidth, 0);
        const auto edgeHigh = row(line, at, sgn * halfWidth, kKerbHeight);
        const auto kerbBack = row(line, at, sgn * (halfWidth + 0.25f), kKerbHeight);
        const auto outerHigh = row(line, at, sgn * (halfWidth + pavement), kKerbHeight);
        const auto outerLow = row(line, at, sgn * (halfWidth + pavement), -kLandBelowRoad);
        // Seen from the right side, rows going outwards wind one way; mirrored on the left.
        const bool flip = side < 0;
        b.strip(edgeLow, edgeHigh, uv, uv, &kerb, flip);     // the kerb's face
        b.strip(edgeHigh, kerbBack, uv, uv, &kerb, flip);    // the kerbstones' tops
        b.strip(kerbBack, outerHigh, uv, uv, &paving, flip); // the paving
        b.strip(outerHigh, outerLow, uv, uv, &kerb, flip);   // the back edge
        // The ends of each piece.
        for (size_t i : {size_t(0), at.size() - 1}) {
            const bool last = i != 0;
            std::vector<Vec3> lo{edgeLow[i], outerLow[i]}, hi{edgeHigh[i], outerHigh[i]};
            const auto two = constantUv(2);
            b.strip(lo, hi, two, two, &kerb, last == flip);
        }
    }
    return b.build(side > 0 ? "kerbRight" : "kerbLeft");
}

engine::MeshPtr landRibbon(const CentreLine& line, Stretch s, float street, float land,
                           float drop) {
    const auto at = sections(line, s);
    Builder b;
    const float y = -kLandBelowRoad;
    // Under the street the land dips well below the asphalt, so that where the road climbs
    // round a bend no slope of the land between two cross-sections rises through it.
    const auto left = row(line, at, -land, y), right = row(line, at, land, y);
    const auto kerbL = row(line, at, -street, y), kerbR = row(line, at, street, y);
    const auto middle = row(line, at, 0, -kLandUnderStreet);
    b.strip(left, kerbL, worldUv(left), worldUv(kerbL), nullptr, false);
    b.strip(kerbL, middle, worldUv(kerbL), worldUv(middle), nullptr, false);
    b.strip(middle, kerbR, worldUv(middle), worldUv(kerbR), nullptr, false);
    b.strip(kerbR, right, worldUv(kerbR), worldUv(right), nullptr, false);
    const auto leftLow = row(line, at, -land, y - drop), rightLow = row(line, at, land, y - drop);
    b.strip(leftLow, left, worldUv(leftLow), worldUv(left), nullptr, false);
    b.strip(right, rightLow, worldUv(right), worldUv(rightLow), nullptr, false);
    for (size_t i : {size_t(0), at.size() - 1}) {
        std::vector<Vec3> hi{left[i], right[i]}, lo{leftLow[i], rightLow[i]};
        b.strip(hi, lo, worldUv(hi), worldUv(lo), nullptr, i != 0);
    }
    return b.build("land");
}

} // namespace content::places
