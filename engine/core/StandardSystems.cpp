// The systems every running game has: they join the frame loop of each new engine.

#include <engine/core/Engine.h>

namespace engine::detail {

void installStandardSystems(Engine& /*engine*/) {}

} // namespace engine::detail
