#pragma once
// Hides the traffic's route markers (the objects tagged "PD") when the level starts: their
// particles are switched off at their renderers; the markers themselves stay.

#include <engine/core/Core.h>

namespace game {

class ByeByePDs : public engine::Behaviour {
public:
    void start() override;
};

} // namespace game
