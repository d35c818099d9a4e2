#include <content/BuildList.h>
#include <content/scenes/Testbed.h>
#include <engine/core/Core.h>

namespace content {

void registerBuildList(engine::Engine& engine) {
    // Scene 0 is where the game starts.
    engine.registerScene(0, "start", [](engine::Scene&) {});
    engine.registerScene(kTestbedIndex, kTestbedName, buildTestbed);
}

} // namespace content
