// The systems every running game has: they join the frame loop of each new engine.

#include <engine/audio/AudioSystem.h>
#include <engine/core/Engine.h>
#include <engine/gui/GuiSystem.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/ui/UISystem.h>

namespace engine::detail {

void installStandardSystems(Engine& engine) {
    engine.addSystem(std::make_unique<PhysicsSystem>());
    engine.addSystem(std::make_unique<UISystem>());
    engine.addSystem(std::make_unique<AudioSystem>());
    engine.addSystem(std::make_unique<GuiSystem>());
}

} // namespace engine::detail
