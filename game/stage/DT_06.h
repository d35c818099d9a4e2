#pragma once
// The spike trap's trigger zone: whatever enters it, the first object tagged "spikes" plays its
// clip "spikes" from the start, on every entry. With no such object (or no animation on it)
// nothing happens.

#include <engine/core/Core.h>

namespace game {

class DT_06 : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
