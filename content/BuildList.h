#pragma once
// The game's scenes, in build order, registered with an engine.

namespace engine {
class Engine;
}

namespace content {

void registerBuildList(engine::Engine& engine);

} // namespace content
