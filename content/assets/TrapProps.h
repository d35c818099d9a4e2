#pragma once
// The trap props of the level scenes, made in code: their moving parts and their clips.
//
// Each build function puts the prop's parts below `prop` (named as its clips address them) and an
// animation with the prop's clips on `prop` itself; the scene adds the trap component beside it,
// which loops the clips from the first frame (DT_01 to DT_05) or springs them (DT_06):
//
//     Object& trap = scene.createObject("DT_01_1");
//     content::assets::buildSwingingLog(scene, trap);
//     trap.addComponent<game::DT_01>();
//
//   prop              component  clips (layer)                     parts
//   swinging log      DT_01      "arm" (1), "trunk" (0)            arm, arm/trunk
//   stake rows        DT_02      "stake1a" (0), "stake1b" (1)      stakesA, stakesB
//   rolling trunk     DT_03      "trunk2"                          trunk2
//   spinning blade    DT_04      "blade_col1" (1), "blade1" (0)    bladeCollider, blade
//   pendulum blade    DT_05      "blade2"                          pendulum
//   spike bed         tag "spikes", sprung by a DT_06 zone: "spikes" (once)   spikeBed
//
// Where a trap plays two clips, they are on layers of their own, so both keep playing. The
// looping clips leave their wrap mode to the component (which the trap sets to loop); "spikes"
// plays once and the spike bed does not play it by itself. Moving parts are solid (a collider
// on a kinematic body, pushing what they meet) unless `solid` is false. Props stand on y = 0 and
// reach across the road along x.

#include <engine/anim/Animation.h>
#include <engine/core/Core.h>

namespace content::assets {

engine::Animation& buildSwingingLog(engine::Scene& scene, engine::Object& prop, bool solid = true);
engine::Animation& buildStakeRows(engine::Scene& scene, engine::Object& prop, bool solid = true);
engine::Animation& buildRollingTrunk(engine::Scene& scene, engine::Object& prop, bool solid = true);
engine::Animation& buildSpinningBlade(engine::Scene& scene, engine::Object& prop,
                                      bool solid = true);
engine::Animation& buildPendulumBlade(engine::Scene& scene, engine::Object& prop,
                                      bool solid = true);
// `spikes` is the object the scene tags "spikes".
engine::Animation& buildSpikeBed(engine::Scene& scene, engine::Object& spikes, bool solid = true);

// The clips alone, for props of other shapes with parts of the same names.
namespace trap_clips {
engine::AnimationClip arm();
engine::AnimationClip trunk();
engine::AnimationClip stake1a();
engine::AnimationClip stake1b();
engine::AnimationClip trunk2();
engine::AnimationClip bladeCol1();
engine::AnimationClip blade1();
engine::AnimationClip blade2();
engine::AnimationClip spikes();
} // namespace trap_clips

} // namespace content::assets
