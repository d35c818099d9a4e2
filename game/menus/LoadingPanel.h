#pragma once
// The loading screen: as its object becomes active it starts loading the scene of the stored
// current level in the background, hides the screen it covers and shows the progress on its
// slider every frame. The same panel serves the main menu, which stores 404 to open the
// level-selection screen.

#include <engine/core/Core.h>
#include <engine/ui/Button.h>

#include <memory>

namespace game {

class LoadingPanel : public engine::Behaviour {
public:
    // The load started when the panel opened. It is the engine's and has no field form.
    std::shared_ptr<engine::AsyncOperation> asscene;
    engine::Ref<engine::Slider> loadingslider;
    engine::Ref<engine::Object> levelPanel;

    // Only on the change from inactive to active: opening an open panel starts nothing.
    void onEnable() override;
    void update() override;

    // The build index for the stored current level: its level scene for 1 to 20, the
    // level-selection screen for 404, the first level scene for anything else.
    int selectScenetoLoad() const;

    void reflect(engine::FieldVisitor& v) override {
        v("loadingslider", loadingslider);
        v("levelPanel", levelPanel);
    }
};

} // namespace game
