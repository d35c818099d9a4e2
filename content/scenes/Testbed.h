#pragma once
// A small scene for trying out the engine and the headless runner: a counter button, buttons
// that freeze and unfreeze the game, buttons that cannot be clicked, loose bodies and a boom
// gate ("barrier") that raises its boom once with the clip "open".

namespace engine {
class Scene;
}

namespace content {

inline constexpr int kTestbedIndex = 30;
inline constexpr const char* kTestbedName = "testbed";

void buildTestbed(engine::Scene& scene);

} // namespace content
