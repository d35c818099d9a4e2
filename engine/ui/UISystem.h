#pragma once
// The retained interface at run time: which elements are drawn, in which order, where the
// pointer is, and which button a press and release clicks.

#include <engine/core/System.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/UIRect.h>

#include <map>
#include <vector>

namespace engine {

class UISystem final : public System {
public:
    // One element in drawing order (back to front): the object, its rectangle in GUI pixels
    // and the canvas scale, with whichever of its parts it has.
    struct Element {
        Object* object;
        Rect rect;
        float scale;
        Image* image;
        Text* text;
        Button* button;
        Slider* slider;
    };

    // Everything the retained interface draws now, back to front.
    std::vector<Element> drawList() const;
    std::vector<Element> drawList(int screenWidth, int screenHeight) const;
    // The topmost element that catches the pointer at `gui` (GUI pixels); null if none.
    Object* hitTest(Vec2 gui) const;

    // A click on `button` at the next input step, whatever lies in front of it (the runner).
    void queueClick(Button& button) { m_queued.emplace_back(&button); }

    void inputLatched() override;
    void sceneUnloading(Scene&) override;

private:
    // What one pointer (the mouse, or one finger) is pressing or dragging. Every pointer has its
    // own, so a finger can tap a button while another holds a pedal.
    struct Press {
        Ref<Button> button;
        Ref<Slider> slider;
    };
    void press(int pointer, Vec2 gui);
    void drag(int pointer, Vec2 gui);
    void release(int pointer, Vec2 gui, bool click);

    std::vector<Ref<Button>> m_queued;
    std::map<int, Press> m_presses;
};

} // namespace engine
