#pragma once
// The passengers waiting at the stops: a body of a few boxes and its two clips, made in code.
//
// A passenger is an object whose children are its parts, named as below and each placed at the
// joint it turns about (a leg at its hip, an arm at its shoulder, the head at the neck), so the
// clips swing the parts about their joints. The passenger faces +z and stands on y = 0.
//
//     Object& civ = scene.createObject("civ_1");
//     content::assets::buildPassengerBody(scene, civ, content::assets::passengerLook(1));
//     content::assets::addPassengerAnimation(civ); // "idle" (the default) and "walk"
//     civ.addComponent<game::MOveCivi>();          // cross-fades between them
//
// Both clips loop on their own, whatever the component's wrap mode, and both move the same
// parts, so a cross-fade either way ends in the other's pose. Neither moves the passenger
// object itself: that is the walker's to move.

#include <engine/anim/Animation.h>
#include <engine/core/Core.h>

namespace content::assets {

namespace passenger_parts {
inline constexpr const char* kTorso = "torso";
inline constexpr const char* kHead = "head";
inline constexpr const char* kLeftArm = "leftArm";
inline constexpr const char* kRightArm = "rightArm";
inline constexpr const char* kLeftLeg = "leftLeg";
inline constexpr const char* kRightLeg = "rightLeg";
} // namespace passenger_parts

// Where the joints are, in metres above the ground and out from the middle.
struct PassengerRig {
    float hipHeight = 0.9f;
    float shoulderHeight = 1.45f;
    float hipHalfWidth = 0.11f;
    float shoulderHalfWidth = 0.27f;

    bool operator==(const PassengerRig&) const = default;
};

struct PassengerLook {
    engine::Vec4 skin{0.87f, 0.68f, 0.54f, 1};
    engine::Vec4 hair{0.20f, 0.14f, 0.10f, 1};
    engine::Vec4 shirt{0.25f, 0.45f, 0.75f, 1};
    engine::Vec4 trousers{0.18f, 0.20f, 0.26f, 1};
    engine::Vec4 shoes{0.10f, 0.10f, 0.10f, 1};

    bool operator==(const PassengerLook&) const = default;
};

// One of a small wardrobe of looks, by any number (so a stop's passengers can differ).
PassengerLook passengerLook(int n);

// The six parts below `passenger`, each with its mesh in the props' material. Passengers of one
// look on one rig share their meshes (nothing changes a passenger's mesh once made).
void buildPassengerBody(engine::Scene& scene, engine::Object& passenger,
                        const PassengerLook& look = {}, const PassengerRig& rig = {});

// "idle": standing, breathing, looking about now and then; 4 s.
engine::AnimationClip passengerIdleClip(const PassengerRig& rig = {});
// "walk": legs and arms swinging, the body bobbing once a step; two steps per cycle.
engine::AnimationClip passengerWalkClip(const PassengerRig& rig = {}, float stepsPerSecond = 1.6f);

// An animation on `passenger` with "idle" (the default clip) and "walk", the clips made once for
// passengers on the same rig.
engine::Animation& addPassengerAnimation(engine::Object& passenger, const PassengerRig& rig = {});

} // namespace content::assets
