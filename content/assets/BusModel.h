#pragma once
// The bus as the player sees it: a yellow city bus with a white roof, glass all round, seats
// inside, lights, bumpers and four wheels. It is only looks; the vehicle's own objects (its
// colliders, tags and controller) stay as they are. Its front door ("frontDoor", see
// BusDoorModel.h) is in the right side ahead of the front wheels.
//
// Each wheel is a pivot ("wheel_FL", "wheel_FR", "wheel_RL", "wheel_RR", front/rear,
// left/right) with a "tyre" child: turn the pivot about its y axis to steer and the tyre about
// its x axis to roll. Front is +z, the ground is y = 0 in the bus's space.

#include <engine/core/Core.h>
#include <engine/render/Mesh.h>

#include <array>
#include <initializer_list>

namespace content::assets {

struct BusWheels {
    std::array<engine::Object*, 4> pivots{}; // FL, FR, RL, RR
    std::array<engine::Object*, 4> tyres{};
};

// Adds the model as a child "busModel" of `parent` (the vehicle's root or any part of it),
// lined up with the vehicle's root; the renderers of `hide` (the placeholder shapes it
// replaces, if any) are switched off.
BusWheels addBusModel(engine::Object& parent, std::initializer_list<engine::Object*> hide = {});

// The parts, for other vehicles and for tests.
engine::MeshPtr busBodyMesh();
engine::MeshPtr busGlassMesh();
engine::MeshPtr wheelMesh();

} // namespace content::assets
