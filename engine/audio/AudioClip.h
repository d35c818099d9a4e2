#pragma once
// A sound: mono samples at a sample rate, and its length in seconds. A clip may carry a length
// and no samples (a silent stand-in that still times like the real one).

#include <engine/core/Field.h>

#include <memory>
#include <vector>

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds) : m_length(lengthSeconds) {
        name = std::move(clipName);
    }
    AudioClip(std::string clipName, std::vector<float> samples, int sampleRate)
        : m_samples(std::move(samples)), m_rate(sampleRate),
          m_length(static_cast<float>(m_samples.size()) / static_cast<float>(sampleRate)) {
        name = std::move(clipName);
    }

    float length() const { return m_length; }
    int sampleRate() const { return m_rate; }
    const std::vector<float>& samples() const { return m_samples; }

private:
    std::vector<float> m_samples;
    int m_rate = 44100;
    float m_length = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace engine
