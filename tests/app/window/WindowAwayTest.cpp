// The window's frame loop while the player is away, the way a desktop and a phone tell it:
// the window minimised, another window given the focus, the app sent to the background. No
// frames run and the sound card is paused meanwhile; on return the game goes on from where
// it was with an ordinary frame, however long the player was gone. The loop runs on a clock
// of the test's own, on which every frame takes a sixtieth of a second. Runs on SDL's
// offscreen video and its silent audio driver, so it needs no display or sound card.

#include <app/window/FrameLoop.h>
#include <app/window/SdlAudioOutput.h>
#include <app/window/Window.h>
#include <app/window/WindowSystem.h>
#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioOutputSystem.h>
#include <engine/core/Core.h>

#include <SDL.h>
#include <gtest/gtest.h>

namespace window_away_test {

namespace {

using namespace app::window;

constexpr double kFrame = 1.0 / 60;

struct TestClock final : FrameClock {
    double t = 1000;
    double now() override { return t; }
    void sleep(double seconds) override { t += seconds; }
};

// The game's work of a frame: a sixtieth of a second on the test's clock.
struct FrameWork : engine::Behaviour {
    TestClock* clock = nullptr;
    void update() override { clock->t += kFrame; }
};

struct Away {
    const char* how;
    std::vector<Uint32> leave, back; // window events, or application events
};

[[maybe_unused]] void PrintTo(const Away& a, std::ostream* os) {
    *os << a.how;
}

class WindowAwayTest : public ::testing::TestWithParam<Away> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
            GTEST_SKIP() << "no offscreen video or silent audio: " << SDL_GetError();
        std::string error;
        window = Window::open({"test", 160, 90, false}, error);
        if (!window) GTEST_SKIP() << "no GL context: " << error;
        audio = SdlAudioOutput::open(error);
        ASSERT_TRUE(audio) << error;
        engine = std::make_unique<engine::Engine>();
        engine::Scene& scene = engine->createScene();
        scene.createObject("work").addComponent<FrameWork>().clock = &clock;
        system = &engine->addSystem(std::make_unique<WindowSystem>(*window, *engine));
        engine->addSystem(std::make_unique<engine::AudioOutputSystem>(*audio));
        loop = std::make_unique<FrameLoop>(*engine, *system, audio.get(), clock);
    }
    void TearDown() override {
        loop.reset();
        engine.reset();
        audio.reset();
        window.reset();
        SDL_Quit();
    }

    void push(Uint32 what) {
        SDL_Event e{};
        if (what >= SDL_WINDOWEVENT_NONE && what <= SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = window->id();
            e.window.event = static_cast<Uint8>(what);
        } else {
            e.type = what;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    long long frames() const { return engine->time().frameCount; }
    double gameTime() const { return engine->time().time; }

    TestClock clock;
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlAudioOutput> audio;
    std::unique_ptr<engine::Engine> engine;
    WindowSystem* system = nullptr;
    std::unique_ptr<FrameLoop> loop;
};

TEST_P(WindowAwayTest, NoFramesRunAndTheSoundPausesUntilThePlayerIsBack) {
    for (int i = 0; i < 10; ++i)
        loop->turn();
    EXPECT_NEAR(loop->nextFrameTime(), kFrame, 1e-9);
    EXPECT_FALSE(audio->paused());

    // The events arrive during a frame, which ends as usual.
    for (Uint32 e : GetParam().leave)
        push(e);
    loop->turn();
    const long long leftAt = frames();
    const double timeLeft = gameTime();
    for (int i = 0; i < 3; ++i) {
        clock.t += 20; // a minute away in all
        loop->turn();
        EXPECT_TRUE(loop->away());
        EXPECT_EQ(frames(), leftAt) << "a frame ran while the player was away";
        EXPECT_TRUE(audio->paused());
    }

    for (Uint32 e : GetParam().back)
        push(e);
    loop->turn(); // the loop wakes to the events and reads them
    loop->turn(); // the first frame back
    EXPECT_FALSE(loop->away());
    EXPECT_FALSE(audio->paused());
    ASSERT_EQ(frames(), leftAt + 1);
    EXPECT_NEAR(engine->time().unscaledDeltaTime, kFrame, 1e-6);
    EXPECT_NEAR(gameTime(), timeLeft + kFrame, 1e-6) << "the game's clock saw the time away";
    loop->turn();
    EXPECT_NEAR(engine->time().unscaledDeltaTime, kFrame, 1e-6);
    EXPECT_NEAR(gameTime(), timeLeft + 2 * kFrame, 1e-6);
    // The game was told nothing.
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_EQ(engine->listenerVolume(), 1.0f);
}

TEST_P(WindowAwayTest, ClosingTheWindowWhileAwayEndsTheGame) {
    loop->turn();
    for (Uint32 e : GetParam().leave)
        push(e);
    loop->turn();
    loop->turn();
    ASSERT_TRUE(loop->away());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop->turn();
    EXPECT_TRUE(engine->quitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WindowAwayTest,
    ::testing::Values(
        Away{"minimised",
             {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
             {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}},
        Away{"another window has the focus",
             {SDL_WINDOWEVENT_FOCUS_LOST},
             {SDL_WINDOWEVENT_FOCUS_GAINED}},
        // As X11 without a window manager tells it: shown again, with no focus given back.
        Away{"hidden",
             {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
             {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}},
        Away{"the app in the background",
             {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND},
             {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.how; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

} // namespace

} // namespace window_away_test
