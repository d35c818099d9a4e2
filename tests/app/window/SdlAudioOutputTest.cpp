// The window's sound on an SDL audio device, here SDL's file-writing driver: the snapshot the
// game submits once a frame is mixed on SDL's audio thread into what the device plays.

#include <app/window/SdlAudioOutput.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace sdl_audio_output_test {

namespace {

namespace fs = std::filesystem;
using app::window::SdlAudioOutput;

engine::AudioClipPtr tone(float hz) {
    constexpr int kRate = 22050;
    std::vector<float> s(kRate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / kRate);
    return std::make_shared<engine::AudioClip>("tone", std::move(s), kRate);
}

TEST(SdlAudioOutputTest, TheSubmittedVoicesReachTheDevice) {
    const fs::path file =
        fs::temp_directory_path() / ("busline-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1); // as fast as SDL's thread goes, no real-time pace
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no disk audio: " << SDL_GetError();
    std::string error;
    auto out = SdlAudioOutput::open(error);
    ASSERT_TRUE(out) << error;
    // A loud looping tone from the first snapshot on.
    out->submit({0, 1, {{1, false, tone(440), 0, 1, 1, true}}});

    // A second of sound, stereo 32-bit floats (SDL converts nothing for this driver).
    const auto enough = static_cast<std::uintmax_t>(out->sampleRate()) * 2 * sizeof(float);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code ec;
    while (fs::file_size(file, ec) < enough && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    out.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    ASSERT_GE(fs::file_size(file, ec), enough) << "the device wrote too little";

    std::vector<float> samples(enough / sizeof(float));
    std::ifstream(file, std::ios::binary)
        .read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(enough));
    fs::remove(file, ec);
    // The second half, well after the snapshot: the tone at its full level on both sides.
    double left = 0, right = 0;
    int crossings = 0;
    const size_t from = samples.size() / 2;
    for (size_t i = from; i + 1 < samples.size(); i += 2) {
        left += samples[i] * samples[i];
        right += samples[i + 1] * samples[i + 1];
        if (i >= from + 2 && (samples[i - 2] < 0) != (samples[i] < 0)) ++crossings;
    }
    const double frames = static_cast<double>(samples.size() - from) / 2;
    EXPECT_NEAR(std::sqrt(left / frames), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(std::sqrt(right / frames), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(crossings, 440, 6); // half a second of a 440 Hz tone
}

} // namespace

} // namespace sdl_audio_output_test
