#pragma once
// The level-selection screen's pages: shows the first of its two pages of level buttons, turns
// them with the next and previous buttons, and goes home. Its buttons reach it through the UI
// toolkit's click listener, which hands over the clicked object; the buttons are told apart by
// name. It also asks for the banner as the screen opens.

#include <engine/core/Core.h>

namespace game {

class LevelControl : public engine::Behaviour {
public:
    engine::Ref<engine::Object> previousbutton;
    engine::Ref<engine::Object> nextButton;
    engine::Ref<engine::Object> homeButton;
    engine::Ref<engine::Object> Panel1;
    engine::Ref<engine::Object> Panel2;
    engine::Ref<engine::Object> adController;

    void start() override;

    // The clicked button, by its name: next shows page 2, previous page 1, home the main menu.
    void myClick(engine::Object* GO);

    void reflect(engine::FieldVisitor& v) override {
        v("previousbutton", previousbutton);
        v("nextButton", nextButton);
        v("homeButton", homeButton);
        v("Panel1", Panel1);
        v("Panel2", Panel2);
        v("adController", adController);
    }

private:
    void listenTo(const engine::Ref<engine::Object>& button);
};

} // namespace game
