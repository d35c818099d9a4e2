/*
 * Applies the stored scenery variant to the scene's three scenery objects in awake. The value is
 * read only there, so a variant stored later has no effect on a scene that is already running.
 */
#include <game/data/PrefKeys.h>
#include <game/data/StoredValues.h>
#include <game/menus/Show.h>
#include <game/stage/EnvironmentControl.h>

namespace game {

void EnvironmentControl::reflect(engine::FieldVisitor& v) {
    v("terrainObject", terrainObject);
    v("waterObject", waterObject);
    v("mountains", mountains);
}

void EnvironmentControl::awake() {
    // Switched in the order mountains, terrain, water.
    switch (engine::Prefs::getInt(keys::kStartLevels)) {
    // Each listed variant sets all three objects, the hidden ones too, so the result does not
    // depend on how the scene had them.
    case values::kSceneryMountainsTerrain:
        show(mountains, true);
        show(terrainObject, true);
        show(waterObject, false);
        break;
    case values::kSceneryMountainsTerrainWater:
        show(mountains, true);
        show(terrainObject, true);
        show(waterObject, true);
        break;
    case values::kSceneryWaterOnly:
        show(mountains, false);
        show(terrainObject, false);
        show(waterObject, true);
        break;
    default: // as the scene was made
        break;
    }
}

} // namespace game
