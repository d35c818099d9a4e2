#pragma once
// The scenery switch of a level scene: when the scene is created it shows or hides the
// mountains, the terrain and the water by the scenery variant the stage board stored under
// "StartLevels" (0 or missing: all three; 1: no water; 2: water only; any other value leaves
// them as the scene has them). Set once per scene load.

#include <engine/core/Core.h>

namespace game {

class EnvironmentControl : public engine::Behaviour {
public:
    engine::Ref<engine::Object> terrainObject;
    engine::Ref<engine::Object> waterObject;
    engine::Ref<engine::Object> mountains;

    void awake() override;
    void reflect(engine::FieldVisitor& v) override;
};

} // namespace game
