#pragma once
// A part of the engine that joins the frame loop: physics, the retained interface, audio,
// rendering. Systems are called in the order they were added.

namespace engine {

class Scene;
class Engine;

class System {
public:
    virtual ~System() = default;

    virtual void sceneCreated(Scene&) {}
    // Before the scene's objects are removed.
    virtual void sceneUnloading(Scene&) {}
    // After fixedUpdate on all components: one physics step and its reports.
    virtual void fixedStep(float /*dt*/) {}
    // After this frame's input was latched (retained-interface clicks).
    virtual void inputLatched() {}
    // After lateUpdate.
    virtual void lateFrame() {}
    // Drawing, before the immediate-mode GUI passes.
    virtual void render() {}
    // After the GUI passes.
    virtual void afterGUI() {}
    // After objects were removed and any scene load happened.
    virtual void endOfFrame() {}
};

} // namespace engine
