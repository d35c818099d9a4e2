/*
 * Draws a number as line strokes on a painter. Each digit is looked up as a few polylines in a
 * unit-high box, scaled and moved to its place in the row, and all of them go to the painter in a
 * single stroke() call.
 */
#include <content/assets/Numerals.h>

#include <string>

namespace content::assets {

using engine::Vec2;
using Lines = std::vector<std::vector<Vec2>>;

namespace {

// A digit's width for a height of 1.
constexpr float kDigitWidth = 0.6f;
// Also a fraction of the height, and counted only between digits.
constexpr float kDigitGap = 0.16f;

// Makes one unbroken stroke of the two, with a straight piece from the last point of a to the
// first of b.
std::vector<Vec2> join(std::vector<Vec2> a, const std::vector<Vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The strokes of a digit in a box 0.6 wide and 1 tall, y down.
Lines digitStrokes(int d) {
    switch (d) {
    case 0:
        return {arc({0.3f, 0.5f}, {0.27f, 0.47f}, 0, 360, 32)};
    case 1:
        return {{{0.12f, 0.22f}, {0.34f, 0.03f}, {0.34f, 0.97f}}, {{0.12f, 0.97f}, {0.54f, 0.97f}}};
    case 2:
        return {join(arc({0.3f, 0.29f}, {0.26f, 0.26f}, 165, -35, 16),
                     {{0.04f, 0.97f}, {0.57f, 0.97f}})};
    case 3:
        return {arc({0.3f, 0.27f}, {0.24f, 0.24f}, 155, -90, 16),
                arc({0.3f, 0.74f}, {0.27f, 0.23f}, 90, -155, 16)};
    case 4:
        // One stroke: up the stem, down the slant to the left, then back across the stem.
        return {{{0.46f, 0.97f}, {0.46f, 0.03f}, {0.03f, 0.7f}, {0.58f, 0.7f}}};
    case 5:
        return {join({{0.54f, 0.03f}, {0.1f, 0.03f}, {0.07f, 0.46f}},
                     arc({0.3f, 0.68f}, {0.27f, 0.29f}, 125, -150, 18))};
    case 6:
        return {join({{0.52f, 0.08f}, {0.34f, 0.03f}, {0.14f, 0.16f}, {0.04f, 0.45f}},
                     arc({0.3f, 0.7f}, {0.26f, 0.27f}, 175, -185, 24))};
    case 7:
        return {{{0.03f, 0.03f}, {0.57f, 0.03f}, {0.2f, 0.97f}}};
    case 8:
        return {arc({0.3f, 0.26f}, {0.22f, 0.23f}, 0, 360, 24),
                arc({0.3f, 0.73f}, {0.26f, 0.24f}, 0, 360, 24)};
    // The 9, the one digit without a case of its own.
    default:
        return {join(arc({0.3f, 0.3f}, {0.26f, 0.27f}, -5, 355, 24),
                     {{0.56f, 0.6f}, {0.46f, 0.86f}, {0.26f, 0.97f}, {0.08f, 0.9f}})};
    }
}

} // namespace

void paintNumber(TexturePainter& painter, int number, Vec2 centre, float height, float strokeWidth,
                 engine::Vec4 colour) {
    // The number must not be negative, as the minus sign would be taken for a digit.
    const std::string digits = std::to_string(number);
    const float count = static_cast<float>(digits.size());
    // For 42 at height 100 this is (1.2 + 0.16) * 100 = 136, so the digits start 68 left of the
    // centre and 8 right of it.
    const float width = (count * kDigitWidth + (count - 1) * kDigitGap) * height;
    Lines all;
    for (size_t i = 0; i < digits.size(); ++i) {
        const Vec2 origin(centre.x - width / 2 +
                              static_cast<float>(i) * (kDigitWidth + kDigitGap) * height,
                          centre.y - height / 2);
        for (auto line : digitStrokes(digits[i] - '0')) {
            for (Vec2& p : line)
                p = origin + p * height;
            all.push_back(std::move(line));
        }
    }
    // The stroke width goes in as given and does not scale with the height.
    painter.stroke(all, strokeWidth, colour);
}

} // namespace content::assets
