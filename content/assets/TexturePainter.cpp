/*
 * Rasterises soft-edged shapes into a buffer of straight-alpha colours held row by row. A shape
 * method supplies a bounding box, a colour function and a coverage function; `fill` evaluates them
 * at texel centres and blends the result over what is already there, so the order of calls is the
 * stacking order. Shape methods return the painter for chaining, `texture` turns the buffer into
 * an engine texture, and `later` wraps the same steps in a closure that the texture runs on
 * demand.
 */
#include <content/assets/TexturePainter.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::assets {

using engine::Vec2;
using engine::Vec4;

namespace {

// Projects p onto the line through a and b and clamps to the ends, which is what rounds stroke
// ends. For a (0,0), b (4,0), p (5,3), t is 20/16, clamped to 1, so the distance is measured to b:
// about 3.16. A zero-length segment measures to a instead of dividing by zero.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return glm::length(p - (a + ab * t));
}

// Coverage of a texel whose centre lies `inside` texels within an edge (negative: outside).
float edgeCoverage(float inside) {
    // A ramp one texel wide, centred on the edge: 0.5 outside gives 0, on the edge 0.5, and 0.2
    // inside 0.7.
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

auto same(Vec4 colour) {
    return [colour](Vec2) { return colour; };
}

} // namespace

TexturePainter::TexturePainter(int width, int height, Vec4 background)
    : m_width(width), m_height(height),
      m_texels(static_cast<size_t>(width) * static_cast<size_t>(height), background) {}

TexturePainter::Span TexturePainter::spanOf(Vec4 bounds) const {
    // Both ends are inclusive, hence the -1 on width and height: x bounds 3.2 to 7.5 give columns
    // 2 to 9 on a picture wide enough.
    return {std::max(0, static_cast<int>(std::floor(bounds.x)) - 1),
            std::max(0, static_cast<int>(std::floor(bounds.y)) - 1),
            std::min(m_width - 1, static_cast<int>(std::ceil(bounds.z)) + 1),
            std::min(m_height - 1, static_cast<int>(std::ceil(bounds.w)) + 1)};
}

template <class ColourAt, class Cover>
void TexturePainter::fill(Vec4 bounds, ColourAt colourAt, Cover cover) {
    const auto [x0, y0, x1, y1] = spanOf(bounds);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float coverage = cover(p);
            if (coverage <= 0) continue;
            const Vec4 colour = colourAt(p);
            const float a = coverage * colour.a;
            Vec4& t = m_texels[static_cast<size_t>(y) * static_cast<size_t>(m_width) +
                               static_cast<size_t>(x)];
            // Straight-alpha "over", channel by channel: (colour a + under alpha (1 - a)) / outA.
            const float rest = 1 - a;
            // Half-transparent colour over an opaque texel gives outA 1 and an even mix. Over a
            // fully transparent texel outA is 0.5 and the division restores the pure colour, so no
            // dark fringe comes from the empty background.
            const float outA = a + t.a * rest;
            if (outA > 0) {
                const auto over = [&](float c, float under) {
                    return (c * a + under * t.a * rest) / outA;
                };
                t = Vec4(over(colour.r, t.r), over(colour.g, t.g), over(colour.b, t.b), outA);
            } else {
                // Nothing visible above or below: dividing by outA would give NaN.
                t = Vec4(0, 0, 0, outA);
            }
        }
}

// `r` is x, y, width, height, while `fill` takes two corners. The gradient position is clamped
// because `fill` also visits texels just outside the rectangle.
TexturePainter& TexturePainter::roundedRect(Vec4 r, float radius, Vec4 top, Vec4 bottom) {
    const Vec2 centre(r.x + r.z / 2, r.y + r.w / 2), half(r.z / 2, r.w / 2);
    // At most half the shorter side: a 100 by 40 rectangle with radius 50 gets 20, a pill shape.
    radius = std::min({radius, half.x, half.y});
    fill(
        {r.x, r.y, r.x + r.z, r.y + r.w},
        [&](Vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - r.y) / r.w, 0.0f, 1.0f)); },
        [&](Vec2 p) {
            // Signed distance to the rounded box.
            Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
            // The first term measures outside the corner circles' centres, the second inside them.
            // With half (50,20) and radius 10, the middle has q (-40,-10), so d = 0 - 10 - 10 =
            // -20, its depth below the nearest edge.
            float d =
                glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            return edgeCoverage(-d);
        });
    return *this;
}

TexturePainter& TexturePainter::circle(Vec2 c, float radius, Vec4 colour) {
    fill({c.x - radius, c.y - radius, c.x + radius, c.y + radius}, same(colour),
         [&](Vec2 p) { return edgeCoverage(radius - glm::length(p - c)); });
    return *this;
}

TexturePainter& TexturePainter::polygon(const std::vector<Vec2>& corners, Vec4 colour) {
    if (corners.size() < 3) return *this;
    Vec4 bounds(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (Vec2 c : corners)
        bounds = {std::min(bounds.x, c.x), std::min(bounds.y, c.y), std::max(bounds.z, c.x),
                  std::max(bounds.w, c.y)};
    fill(bounds, same(colour), [&](Vec2 p) {
        // Even-odd inside test, softened by the distance to the nearest edge.
        bool inside = false;
        float nearest = std::numeric_limits<float>::max();
        // j trails i and starts at the last corner, so the outline closes itself.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            Vec2 a = corners[i], b = corners[j];
            // A horizontal edge fails the first test, so the division never meets a zero height.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            nearest = std::min(nearest, segmentDistance(p, a, b));
        }
        return edgeCoverage(inside ? nearest : -nearest);
    });
    return *this;
}

TexturePainter& TexturePainter::stroke(const std::vector<std::vector<Vec2>>& lines, float width,
                                       Vec4 colour) {
    Vec4 bounds(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (const auto& line : lines)
        for (Vec2 c : line)
            bounds = {std::min(bounds.x, c.x - width), std::min(bounds.y, c.y - width),
                      std::max(bounds.z, c.x + width), std::max(bounds.w, c.y + width)};
    // The nearest of all segments decides, so joints and crossings are not painted twice. Each
    // segment measures only the texels near it: one farther than `reach` from every segment is
    // not covered at all, and a steering wheel's rim is a hundred segments round a big square.
    const Span span = spanOf(bounds);
    // A stroke wholly off the picture ends here; the sizes below would otherwise be zero or
    // negative before the cast to size_t.
    if (span.x1 < span.x0 || span.y1 < span.y0) return *this;
    const int across = span.x1 - span.x0 + 1;
    std::vector<float> nearest(static_cast<size_t>(across) *
                                   static_cast<size_t>(span.y1 - span.y0 + 1),
                               std::numeric_limits<float>::max());
    // Coverage reaches zero half a texel beyond the stroke's edge, so this leaves half a texel
    // spare: width 6 fades out at 3.5 and reach is 4.
    const float reach = width / 2 + 1;
    // Written as i + 1 so an empty line cannot wrap around. A line of one point has no segment and
    // paints nothing; the same point twice paints a dot.
    for (const auto& line : lines)
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Vec2 a = line[i], b = line[i + 1];
            const Vec2 low = glm::min(a, b) - reach, high = glm::max(a, b) + reach;
            const int x0 = std::max(span.x0, static_cast<int>(std::floor(low.x)));
            const int y0 = std::max(span.y0, static_cast<int>(std::floor(low.y)));
            const int x1 = std::min(span.x1, static_cast<int>(std::ceil(high.x)));
            const int y1 = std::min(span.y1, static_cast<int>(std::ceil(high.y)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float& d =
                        nearest[static_cast<size_t>(y - span.y0) * static_cast<size_t>(across) +
                                static_cast<size_t>(x - span.x0)];
                    d = std::min(d, segmentDistance(Vec2(static_cast<float>(x) + 0.5f,
                                                         static_cast<float>(y) + 0.5f),
                                                    a, b));
                }
        }
    // Must get the same `bounds` as `span` came from: the lookup indexes `nearest` relative to
    // that span. Truncating the centre, 7.5 to 7, recovers the texel.
    fill(bounds, same(colour), [&](Vec2 p) {
        const auto x = static_cast<size_t>(static_cast<int>(p.x) - span.x0);
        const auto y = static_cast<size_t>(static_cast<int>(p.y) - span.y0);
        return edgeCoverage(width / 2 - nearest[y * static_cast<size_t>(across) + x]);
    });
    return *this;
}

// Leaves the painter's texels as they are, so painting can go on and a further call makes a
// separate texture.
engine::TexturePtr TexturePainter::texture(std::string name) const {
    auto t = std::make_shared<engine::Texture>(m_width, m_height, Vec4(0));
    t->name = std::move(name);
    t->repeat = false;
    t->setPixels(m_texels);
    return t;
}

// `paint` is kept in the closure and may run long after this returns, so whatever it captures by
// reference must still be alive then.
engine::TexturePtr TexturePainter::later(int width, int height, std::string name,
                                         std::function<void(TexturePainter&)> paint) {
    auto t =
        std::make_shared<engine::Texture>(width, height, [width, height, paint = std::move(paint)] {
            TexturePainter p(width, height);
            paint(p);
            return std::move(p.texture({})->pixels());
        });
    t->name = std::move(name);
    t->repeat = false;
    return t;
}

// Gives steps + 1 points, both ends included; `steps` must be at least 1. From 0 to 90 degrees in
// 2 steps with radius 10, the offsets are (10,0), (7.07,-7.07) and (0,-10): the sine is negated
// because y runs down.
std::vector<Vec2> arc(Vec2 centre, Vec2 radius, float a0, float a1, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            glm::radians(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps));
        points.push_back(centre + Vec2(radius.x * std::cos(a), -radius.y * std::sin(a)));
    }
    return points;
}

} // namespace content::assets
