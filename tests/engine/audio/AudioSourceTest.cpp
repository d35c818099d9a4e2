// Sound sources as the game meets them: a clip's playing state ends with the clip, loops go on,
// playback runs in real time whatever the game's time scale, and the listener volume outlives
// scene loads.

#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>

#include <gtest/gtest.h>

namespace audio_source_test {

namespace {

using namespace engine;

struct Sources : ::testing::Test {
    Engine e;
    Scene& scene = e.createScene("audio");
    AudioSource& source = scene.createObject("speaker").addComponent<AudioSource>();
    AudioClipPtr chime = std::make_shared<AudioClip>("chime", 0.5f);
};

TEST_F(Sources, ANonLoopingClipStopsPlayingWhenItRunsOut) {
    source.clip = chime;
    source.play();
    EXPECT_TRUE(source.isPlaying());
    e.run(0.45);
    EXPECT_TRUE(source.isPlaying());
    e.run(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sources, PlaybackRunsInRealTimeAtThePitch) {
    source.clip = chime;
    Time::setTimeScale(0); // a frozen game still plays its sounds
    source.pitch = 2;
    source.play();
    e.run(0.2);
    EXPECT_TRUE(source.isPlaying());
    e.run(0.1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sources, ALoopKeepsPlayingUntilStopped) {
    source.clip = chime;
    source.loop = true;
    source.play();
    e.run(2);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Sources, OneShotsPlayBesideTheClipAndDoNotCountAsPlaying) {
    source.playOneShot(chime);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShots().size(), 1u);
    e.run(0.6);
    EXPECT_TRUE(source.oneShots().empty());
}

TEST_F(Sources, PlayOnAwakeStartsWithTheObjectAndSwitchingItOffStops) {
    Object& o = scene.createObject("music");
    o.setActive(false);
    auto& music = o.addComponent<AudioSource>();
    music.clip = chime;
    music.loop = true;
    music.playOnAwake = true;
    EXPECT_FALSE(music.isPlaying());
    o.setActive(true);
    EXPECT_TRUE(music.isPlaying());
    o.setActive(false);
    EXPECT_FALSE(music.isPlaying());
}

TEST(ListenerVolume, OutlivesSceneLoads) {
    Engine e;
    e.registerScene(0, "a", [](Scene&) {});
    e.registerScene(1, "b", [](Scene&) {});
    e.loadSceneNow(0);
    AudioListener::setVolume(0);
    e.requestLoad(1);
    e.step(1.0 / 60);
    EXPECT_EQ(e.activeScene().name(), "b");
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

} // namespace

} // namespace audio_source_test
