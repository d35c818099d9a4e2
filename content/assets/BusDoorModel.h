#pragma once
// The bus's front door: two leaves in the right side ahead of the front wheels, hinged at the
// opening's front and rear edges, that swing out to stand across the kerb when open.
//
//     engine::Animation& door = content::assets::addBusDoor(busModel);
//     door.play("open");   // 0.8 s, then it stays open
//     door.play("close");  // 0.8 s, then it stays shut
//
// The door is an object "frontDoor" of the model with the leaves "doorLeafFront" and
// "doorLeafRear" below it; it starts shut. Only looks: no collider.

#include <engine/anim/Animation.h>
#include <engine/core/Core.h>

namespace content::assets {

// Where the opening is along the bus (z, front is +z), for the body that leaves it.
inline constexpr float kDoorRear = 4.35f, kDoorFront = 5.35f;

namespace door_clips {
inline constexpr const char* kOpen = "open";
inline constexpr const char* kClose = "close";
} // namespace door_clips

// How far a leaf turns out about its hinge when open, in degrees.
inline constexpr float kDoorOpenAngle = 85;

engine::Animation& addBusDoor(engine::Object& busModel);

} // namespace content::assets
