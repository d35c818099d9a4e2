/*
 * Opens a stereo float device whose callback pulls samples from the mixer, while submit feeds that
 * mixer new snapshots from the caller's side. Both take m_lock, so a long update holds up the
 * sound.
 */
#include <app/window/SdlAudioOutput.h>

#include <cstring>

namespace app::window {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& error) {
    constexpr int kRate = 48000;
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(kRate));
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 10 ms a block: short enough that a one-shot follows its frame closely.
    want.samples = 512;
    want.callback = &SdlAudioOutput::callback;
    // SDL keeps this raw pointer, so the object must stay at its address until the device is
    // closed.
    want.userdata = out.get();
    // No changes allowed: SDL converts to whatever the device really takes.
    out->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!out->m_device) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(out->m_device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing first stops the callback before the mixer and lock it uses are destroyed.
    if (m_device) SDL_CloseAudioDevice(m_device);
}

void SdlAudioOutput::setPaused(bool paused) {
    SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

bool SdlAudioOutput::paused() const {
    return SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PAUSED;
}

void SdlAudioOutput::submit(const engine::AudioMix& mix) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_mixer.update(mix);
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    std::memset(stream, 0, static_cast<size_t>(bytes));
    std::lock_guard<std::mutex> hold(out->m_lock);
    // Turns bytes into stereo frames of 8 bytes: 4096 bytes are 512 frames.
    out->m_mixer.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace app::window
