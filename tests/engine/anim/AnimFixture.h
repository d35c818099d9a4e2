#pragma once
// What the animation tests share: a bare engine stepped in frames of 1/64 s (exact in binary,
// so clip times add up without drift), a small rig to animate, and clip builders.
//
// The rig is "person" with a child "body", which has a child "arm".

#include <engine/anim/Animation.h>
#include <engine/core/Core.h>

#include <gtest/gtest.h>

#include <string>

namespace animtest {

inline constexpr double kFrame = 1.0 / 64;

// A clip moving one object of the rig along x from `from` to `to` over its length.
inline engine::AnimationClip slide(std::string name, std::string path, float from, float to,
                                   float length = 1,
                                   engine::WrapMode mode = engine::WrapMode::Default) {
    engine::AnimationClip c{.name = std::move(name), .length = length, .wrapMode = mode};
    c.tracks.push_back(
        {.path = std::move(path), .position = {{0, {from, 0, 0}}, {length, {to, 0, 0}}}});
    return c;
}

class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        e.createScene();
        person = &e.createObject("person");
        body = &e.createObject("body", person);
        arm = &e.createObject("arm", body);
        anim = &person->addComponent<engine::Animation>();
        anim->playAutomatically = false;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Plays the clip and runs the frame that shows its first pose; its clock runs from here.
    void played(std::string_view name) {
        ASSERT_TRUE(anim->play(name)) << name;
        frames(1);
    }
    float x(engine::Object* o) const { return o->transform().localPosition().x; }

    engine::Engine e{{.standardSystems = false}};
    engine::Object* person = nullptr;
    engine::Object* body = nullptr;
    engine::Object* arm = nullptr;
    engine::Animation* anim = nullptr;
};

} // namespace animtest
