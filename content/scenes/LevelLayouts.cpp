#include <content/scenes/LevelLayout.h>

namespace content {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// The bus starts just above the road, so it settles onto its springs at once.
constexpr float kSpawnHeight = 0.05f;

// Placeholder roads until the levels get their real ones: a few straights and corners around the
// start, laid out differently in each scene so they can be told apart.
std::vector<LevelLayout> makeLayouts() {
    const Vec2 straight{10, 60};
    const Vec2 crossing{10, 10};
    return {
        {1,
         Vec4(0.36f, 0.56f, 0.30f, 1),
         400,
         Vec3(0, kSpawnHeight, -20),
         0,
         {{Vec3(0, 0.01f, 0), straight},
          {Vec3(0, 0.01f, 35), crossing},
          {Vec3(35, 0.01f, 35), straight, 90}}},
        {2,
         Vec4(0.42f, 0.58f, 0.28f, 1),
         400,
         Vec3(0, kSpawnHeight, -20),
         0,
         {{Vec3(0, 0.01f, 0), straight},
          {Vec3(0, 0.01f, 35), crossing},
          {Vec3(-35, 0.01f, 35), straight, 90}}},
        {3,
         Vec4(0.50f, 0.55f, 0.30f, 1),
         420,
         Vec3(-20, kSpawnHeight, 0),
         90,
         {{Vec3(0, 0.01f, 0), straight, 90},
          {Vec3(35, 0.01f, 0), crossing},
          {Vec3(35, 0.01f, 35), straight},
          {Vec3(35, 0.01f, -35), straight}}},
        {4,
         Vec4(0.30f, 0.50f, 0.32f, 1),
         420,
         Vec3(0, kSpawnHeight, -40),
         0,
         {{Vec3(0, 0.01f, 0), Vec2(10, 100)},
          {Vec3(0, 0.01f, 55), crossing},
          {Vec3(35, 0.01f, 55), straight, 90},
          {Vec3(-35, 0.01f, 55), straight, 90}}},
        {5,
         Vec4(0.62f, 0.56f, 0.38f, 1),
         450,
         Vec3(0, kSpawnHeight, -20),
         0,
         {{Vec3(0, 0.01f, 0), straight},
          {Vec3(0, 0.01f, 35), crossing},
          {Vec3(35, 0.01f, 35), straight, 90},
          {Vec3(70, 0.01f, 70), straight}}},
        {6,
         Vec4(0.40f, 0.52f, 0.40f, 1),
         450,
         Vec3(20, kSpawnHeight, 0),
         -90,
         {{Vec3(0, 0.01f, 0), straight, 90},
          {Vec3(-35, 0.01f, 0), crossing},
          {Vec3(-35, 0.01f, 35), straight},
          {Vec3(-70, 0.01f, 70), straight, 90}}},
        {7,
         Vec4(0.70f, 0.70f, 0.72f, 1),
         480,
         Vec3(0, kSpawnHeight, -20),
         0,
         {{Vec3(0, 0.01f, 0), straight},
          {Vec3(0, 0.01f, 35), crossing},
          {Vec3(0, 0.01f, 70), straight},
          {Vec3(35, 0.01f, 35), straight, 90},
          {Vec3(-35, 0.01f, 35), straight, 90}}},
        {8,
         Vec4(0.55f, 0.48f, 0.34f, 1),
         480,
         Vec3(0, kSpawnHeight, -20),
         0,
         {{Vec3(0, 0.01f, 0), straight},
          {Vec3(0, 0.01f, 35), crossing},
          {Vec3(35, 0.01f, 35), straight, 90},
          {Vec3(70, 0.01f, 0), straight},
          {Vec3(35, 0.01f, -35), straight, 90}}},
        {9,
         Vec4(0.33f, 0.46f, 0.36f, 1),
         500,
         Vec3(0, kSpawnHeight, -40),
         0,
         {{Vec3(0, 0.01f, 0), Vec2(10, 100)},
          {Vec3(0, 0.01f, 55), crossing},
          {Vec3(-35, 0.01f, 55), straight, 90},
          {Vec3(-70, 0.01f, 90), straight},
          {Vec3(35, 0.01f, 55), straight, 90}}},
        {10,
         Vec4(0.46f, 0.62f, 0.42f, 1),
         500,
         Vec3(0, kSpawnHeight, -20),
         0,
         {{Vec3(0, 0.01f, 0), straight},
          {Vec3(0, 0.01f, 35), crossing},
          {Vec3(35, 0.01f, 35), straight, 90},
          {Vec3(70, 0.01f, 70), straight},
          {Vec3(-35, 0.01f, 35), straight, 90},
          {Vec3(-70, 0.01f, 0), straight}}},
    };
}

} // namespace

const std::vector<LevelLayout>& levelLayouts() {
    static const std::vector<LevelLayout> layouts = makeLayouts();
    return layouts;
}

} // namespace content
