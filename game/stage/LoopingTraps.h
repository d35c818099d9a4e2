#pragma once
// The trap props of the level scenes whose animations loop from their first frame: each sets
// its own animation's wrap mode to loop and plays its clips by name, one after the other. Every
// play stops the clips playing on the same layer, so of two clips on one layer the second is the
// one that keeps playing; on layers of their own both play.
//
//     DT_01  "arm", then "trunk"          DT_04  "blade_col1", then "blade1"
//     DT_02  "stake1a", then "stake1b"    DT_05  "blade2"
//     DT_03  "trunk2"
//
// A prop without an animation component does nothing.

#include <engine/core/Core.h>

namespace game {

class DT_01 : public engine::Behaviour {
public:
    void start() override;
};

class DT_02 : public engine::Behaviour {
public:
    void start() override;
};

class DT_03 : public engine::Behaviour {
public:
    void start() override;
};

class DT_04 : public engine::Behaviour {
public:
    void start() override;
};

class DT_05 : public engine::Behaviour {
public:
    void start() override;
};

} // namespace game
