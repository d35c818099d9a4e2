// The car stages' two immediate-mode screens: the title menu (the real "title" scene) and the
// sound overlay of a play scene (a small scene of its own), pressed through the pointer as a
// player presses them.

#include "GameFixture.h"

#include <content/assets/SynthClips.h>
#include <engine/audio/AudioSource.h>
#include <game/data/Scenes.h>
#include <game/menus/mainMenuScript.h>
#include <game/menus/restart.h>

#include <algorithm>

namespace gametest::car_menus_test {
namespace {

using engine::AudioSource;
using engine::Rect;
using engine::Vec2;

class CarMenus : public GameTest {
protected:
    void screen(int w, int h) { e.input().setScreenSize(w, h); }
    // A press and release of the mouse at a point in screen GUI pixels (origin top left).
    void press(Vec2 gui) { guiClick(gui); }
    void press(const Rect& r) { press(Vec2(r.x + r.width / 2, r.y + r.height / 2)); }
    // Points just inside each corner of `r`, and just outside each of its sides.
    static std::vector<Vec2> inside(const Rect& r) {
        const float d = 0.75f;
        return {{r.x + d, r.y + d},
                {r.x + r.width - d, r.y + d},
                {r.x + d, r.y + r.height - d},
                {r.x + r.width - d, r.y + r.height - d}};
    }
    static std::vector<Vec2> outside(const Rect& r) {
        const float d = 1.5f, mx = r.x + r.width / 2, my = r.y + r.height / 2;
        return {{r.x - d, my}, {r.x + r.width + d, my}, {mx, r.y - d}, {mx, r.y + r.height + d}};
    }
    AudioSource& source(std::string_view name) {
        return *object(name)->getComponent<AudioSource>();
    }
    static int clicksOn(const AudioSource& s) { return static_cast<int>(s.oneShots().size()); }
};

class Title : public CarMenus {
protected:
    void openTitle(int w = 1280, int h = 720) {
        screen(w, h);
        loadLevelScene(game::scenes::kCarTitle);
        frames(1);
    }
    game::mainMenuScript& menu() { return only<game::mainMenuScript>(); }
    // The sound switch at (48, 260, 130, 70) of the 480 by 320 layout.
    void pressSoundSwitch() {
        const float sx = static_cast<float>(engine::Screen::width()) / 480,
                    sy = static_cast<float>(engine::Screen::height()) / 320;
        press(Rect{48 * sx, 260 * sy, 130 * sx, 60 * sy});
    }
};

TEST_F(Title, TheStartButtonCoversItsStretchedRectangle) {
    openTitle(960, 640);
    const Rect start{0, 380, 210, 160};
    // The sound switch, drawn later, lies over the start button's bottom right corner and
    // takes presses there; just above it the start button still has them.
    std::vector<Vec2> points = inside(start);
    points[3].y = 519;
    for (Vec2 p : points) {
        // A fresh title each time, since a click leads on to the stage board.
        openTitle(960, 640);
        const int before = clicksOn(source("mainMenu"));
        press(p);
        EXPECT_EQ(clicksOn(source("mainMenu")), before + 1) << "at " << p.x << ", " << p.y;
    }
    openTitle(960, 640);
    for (Vec2 p : outside(start)) {
        const int before = clicksOn(source("mainMenu"));
        press(p);
        EXPECT_EQ(clicksOn(source("mainMenu")), before) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(Title, SoundOffStopsEverySourceAndOnRestartsOnlyTheMusic) {
    openTitle();
    AudioSource& music = source("mainMenu");
    AudioSource& other = source("buttonSound");
    other.play();
    ASSERT_TRUE(music.isPlaying());
    ASSERT_EQ(menu().allAudioSources.size(), 2u);

    pressSoundSwitch();
    EXPECT_FALSE(menu().ses);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    EXPECT_EQ(menu().soundStyle->normal.background, menu().soundmute);

    pressSoundSwitch();
    EXPECT_TRUE(menu().ses);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    EXPECT_EQ(menu().soundStyle->normal.background, menu().sound);
    EXPECT_FALSE(e.prefs().hasKey("sound")) << "the switch is never stored";
}

TEST_F(Title, StartStillClicksWithSoundOff) {
    openTitle();
    pressSoundSwitch();
    ASSERT_FALSE(menu().ses);
    AudioSource& music = source("mainMenu");
    const int before = clicksOn(music);
    press(Rect{0, 427.5f, 280, 180}); // the start button on 1280 by 720
    EXPECT_EQ(clicksOn(music), before + 1);
}

TEST_F(Title, StartLeadsToTheStageBoardOnceTheClickHasSounded) {
    openTitle();
    press(Rect{0, 427.5f, 280, 180});
    EXPECT_EQ(e.activeScene().name(), "title");
    seconds(1);
    EXPECT_EQ(e.activeScene().name(), "stageboard");
}

class Overlay : public CarMenus {
protected:
    // A play scene's overlay with its looping source, and two more sources, one of them still.
    void build(int w, int h) {
        screen(w, h);
        e.createScene();
        auto& tune = e.createObject("tune").addComponent<AudioSource>();
        tune.clip = content::assets::menuMusic();
        tune.play();
        auto& still = e.createObject("still").addComponent<AudioSource>();
        still.clip = content::assets::engineHum();
        engine::Object& o = e.createObject("restart");
        auto& own = o.addComponent<AudioSource>();
        own.clip = content::assets::menuMusic();
        overlay = &o.addComponent<game::restart>();
        overlay->sound = std::make_shared<engine::Texture>(4, 4);
        overlay->soundmute = std::make_shared<engine::Texture>(4, 4);
        overlay->soundStyle = std::make_shared<engine::GUIStyle>();
        frames(2);
    }
    void pressSwitch() {
        const float sx = static_cast<float>(engine::Screen::width()) / 480,
                    sy = static_cast<float>(engine::Screen::height()) / 320;
        press(Rect{346 * sx, 10 * sy, 115 * sx, 43 * sy});
    }
    game::restart* overlay = nullptr;
};

TEST_F(Overlay, ItsSwitchCoversItsStretchedRectangle) {
    build(1920, 1080);
    const Rect sw{1384, 33.75f, 460, 145.125f};
    bool expected = true;
    for (Vec2 p : inside(sw)) {
        press(p);
        expected = !expected;
        EXPECT_EQ(overlay->ses, expected) << "at " << p.x << ", " << p.y;
    }
    for (Vec2 p : outside(sw)) {
        press(p);
        EXPECT_EQ(overlay->ses, expected) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(Overlay, OnStartsEveryCollectedSourceEvenThoseThatWereStill) {
    build(1280, 720);
    AudioSource& own = source("restart");
    EXPECT_TRUE(own.loop);
    EXPECT_TRUE(own.isPlaying());
    ASSERT_EQ(overlay->allAudioSources.size(), 3u);
    // A source made after the overlay is not the switch's.
    auto& later = e.createObject("later").addComponent<AudioSource>();
    later.clip = content::assets::engineHum();
    later.play();

    pressSwitch();
    EXPECT_FALSE(overlay->ses);
    EXPECT_EQ(overlay->soundStyle->normal.background, overlay->soundmute);
    for (const char* name : {"tune", "still", "restart"})
        EXPECT_FALSE(source(name).isPlaying()) << name;
    EXPECT_TRUE(later.isPlaying());

    pressSwitch();
    EXPECT_TRUE(overlay->ses);
    EXPECT_EQ(overlay->soundStyle->normal.background, overlay->sound);
    for (const char* name : {"tune", "still", "restart"})
        EXPECT_TRUE(source(name).isPlaying()) << name;
}

} // namespace
} // namespace gametest::car_menus_test
