#pragma once
// Draws a group of scenery pieces as one: on the first frame it merges the meshes of every
// mesh filter on its object and below into one mesh on its own filter, each piece carried into
// world coordinates, and hides the pieces. The merged mesh is drawn through this object's own
// transform and material, so an object away from the origin shows it displaced by its place.
// Without a mesh filter of its own it leaves the pieces as they are.

#include <engine/core/Core.h>

namespace game {

class ExampleClass : public engine::Behaviour {
public:
    void start() override;
};

} // namespace game
