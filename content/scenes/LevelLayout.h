#pragma once
// What makes one level scene different from the others: its ground, its roads and where the
// bus starts. Everything else of a level scene is the same in all ten.

#include <engine/math/Math.h>

#include <vector>

namespace content {

struct RoadPiece {
    engine::Vec3 centre{0};
    engine::Vec2 size{10, 40}; // width across, length along
    float yaw = 0;             // degrees; 0 runs along +z
};

struct LevelLayout {
    int sceneNumber = 1; // "scene1" to "scene10"
    engine::Vec4 groundColour{0.35f, 0.55f, 0.30f, 1};
    float groundSize = 400;
    engine::Vec3 spawnPosition{0, 0.5f, 0};
    float spawnYaw = 0;
    std::vector<RoadPiece> roads;
};

// The ten level scenes, scene 1 first.
const std::vector<LevelLayout>& levelLayouts();

} // namespace content
