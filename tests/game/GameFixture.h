#pragma once
// A running game for the tests: an engine with the game's build list, frames of a fixed
// length, and the lookups a player would make by eye (texts, panels, buttons).
//
// Frames last 1/64 s, which binary floats hold exactly, so "2 s of game time" is exactly
// 128 running frames and sums of frame times never drift.

#include "ProcessState.h"

#include <content/BuildList.h>
#include <content/car/DrivingRig.h>
#include <engine/core/Core.h>
#include <engine/gui/GUIUtility.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/UISystem.h>
#include <game/ads/AdmobBanner.h>
#include <game/ads/AdsController.h>
#include <game/ads/Interstitial.h>
#include <game/bus/GamemangerScript.h>
#include <game/bus/PickpointCounter.h>
#include <packages/adsdk/Network.h>
#include <packages/vehicle/GlobalSettings.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace gametest {

inline constexpr double kFrame = 1.0 / 64;
inline constexpr int kFramesPerSecond = 64;

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        resetProcessState();
        content::registerBuildList(e);
    }
    ~GameTest() override { resetProcessState(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e.step(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * kFramesPerSecond + 0.5)); }

    // The object of that name: the first active one in creation order, else the first.
    engine::Object* object(std::string_view name) const {
        engine::Object* first = nullptr;
        for (engine::Object* o : e.allObjects()) {
            if (o->name() != name) continue;
            if (o->activeInHierarchy()) return o;
            if (!first) first = o;
        }
        return first;
    }
    int countNamed(std::string_view name) const {
        int n = 0;
        for (engine::Object* o : e.allObjects())
            n += o->name() == name ? 1 : 0;
        return n;
    }
    bool active(std::string_view name) const {
        engine::Object* o = object(name);
        return o && o->activeInHierarchy();
    }
    std::string text(std::string_view name) const {
        engine::Object* o = object(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text " + std::string(name) + ">";
    }
    // A press and release on the button, delivered in the next frame (which this runs).
    void click(std::string_view name) {
        engine::Object* o = object(name);
        ASSERT_NE(o, nullptr) << name;
        auto* b = o->getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << name;
        e.system<engine::UISystem>()->queueClick(*b);
        frames(1);
    }

    game::GamemangerScript& manager() const {
        auto* m = e.findObjectOfType<game::GamemangerScript>();
        if (!m) throw std::logic_error("no level manager in the scene");
        return *m;
    }
    // A level scene as the player reaches it: loaded, then its first frame (the starts).
    void loadLevelScene(int buildIndex) {
        ASSERT_TRUE(e.loadSceneNow(buildIndex));
        frames(1);
    }
    void tapToStart() { click("btn_taptostart"); }

    // The back key pressed in one frame and released in the next.
    void backKey() {
        e.input().key(engine::Key::Escape, true);
        frames(1);
        e.input().key(engine::Key::Escape, false);
        frames(1);
    }
    // A press and release of the mouse at a point in screen GUI pixels (origin top left), each
    // followed by a frame of `frameLength` seconds.
    void guiClick(engine::Vec2 gui, double frameLength = kFrame) {
        e.input().mouseMove(engine::GUIUtility::guiPixelsToTouch(gui));
        e.input().mouseButton(0, true);
        e.step(frameLength);
        e.input().mouseButton(0, false);
        e.step(frameLength);
    }

    // The one component of that type the scene is expected to hold.
    template <class T>
    T& only() const {
        auto* c = e.findObjectOfType<T>();
        if (!c) throw std::logic_error("not in the scene");
        return *c;
    }

    int logCount(std::string_view text) { return e.log().count(text); }
    float timeScale() const { return engine::Time::timeScale(); }

    engine::Engine e;
};

} // namespace gametest
