#include <content/assets/Sounds.h>
#include <engine/math/Math.h>

#include <cmath>

namespace content::assets {

namespace {

engine::AudioClipPtr makePickUpChime() {
    constexpr int kRate = 22050;
    constexpr float kNoteSeconds = 0.18f;
    constexpr float kNotes[] = {659.25f, 987.77f}; // E5, then B5
    std::vector<float> samples;
    for (float hz : kNotes) {
        const int n = static_cast<int>(kNoteSeconds * kRate);
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            // A quick decay keeps the notes from clicking into each other.
            const float envelope = std::exp(-t * 14.0f);
            samples.push_back(0.4f * envelope * std::sin(2 * engine::math::kPi * hz * t));
        }
    }
    return std::make_shared<engine::AudioClip>("pickup", std::move(samples), kRate);
}

} // namespace

// Made once and shared, as the other sounds are: every level has its stops and pick-ups chime.
engine::AudioClipPtr pickUpChime() {
    static const engine::AudioClipPtr clip = makePickUpChime();
    return clip;
}

} // namespace content::assets
