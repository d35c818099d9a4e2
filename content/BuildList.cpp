/*
 * Ties each scene index and name to the function that fills that scene; registration passes the
 * builders along without calling them here.
 */
#include <content/BuildList.h>
#include <content/scenes/CarTitle.h>
#include <content/scenes/LevelScene.h>
#include <content/scenes/LevelSelection.h>
#include <content/scenes/MainMenu.h>
#include <content/scenes/StageBoard.h>
#include <content/scenes/Testbed.h>
#include <engine/core/Core.h>
#include <game/data/Scenes.h>

namespace content {

void registerBuildList(engine::Engine& engine) {
    namespace scenes = game::scenes;
    // Scene 0 is where the game starts.
    engine.registerScene(scenes::kMainMenu, std::string(scenes::kMainMenuName), buildMainMenu);
    engine.registerScene(scenes::kLevelSelection, std::string(scenes::kLevelSelectionName),
                         buildLevelSelection);
    for (const LevelLayout& layout : levelLayouts()) {
        // The index and name follow the layout's own number, not its place in the list, so
        // reordering layouts renumbers nothing.
        const int n = layout.sceneNumber;
        // The lambda holds a reference to the layout, not a copy, so the list's elements must
        // outlive any later call of the builder.
        engine.registerScene(scenes::levelSceneIndex(n), std::string(scenes::levelSceneName(n)),
                             [&layout](engine::Scene& s) { buildLevelScene(s, layout); });
    }
    // The car stages come after the bus levels.
    engine.registerScene(scenes::kCarTitle, std::string(scenes::kCarTitleName), buildCarTitle);
    engine.registerScene(scenes::kStageBoard, std::string(scenes::kStageBoardName),
                         buildStageBoard);
    engine.registerScene(kTestbedIndex, kTestbedName, buildTestbed);
}

} // namespace content
