// Starting the window on a machine without a sound card: the game plays silently and says so
// in one line, without the sound driver's own complaints filling the terminal.

#include "XvfbRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace window_sound_test {

namespace {

using namespace windowtest;

TEST(WindowSoundTest, WithoutASoundCardOneLineSaysSoundIsOff) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb or xdotool is not installed (tools/setup)";
    // ALSA is asked for a card no machine has, so the test sees a machine without sound
    // whether or not this one has a card.
    const std::string cmd =
        std::string("env SDL_AUDIODRIVER=alsa ALSA_CARD=busline-no-such-card ") + BUSLINE_EXE +
        " --memory-settings --scene testbed --frames 3";
    Outcome r = onVirtualDisplay(cmd);
    ASSERT_EQ(r.status, 0) << r.output;
    if (r.output.find("audio:") == std::string::npos)
        GTEST_SKIP() << "ALSA opened a device here after all:\n" << r.output;
    std::istringstream lines(r.output);
    std::string line;
    int aboutSound = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << "the driver's own line: " << line;
        if (line.find("audio:") != std::string::npos) {
            ++aboutSound;
            EXPECT_NE(line.find("sound is off"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(aboutSound, 1) << r.output;
}

} // namespace

} // namespace window_sound_test
