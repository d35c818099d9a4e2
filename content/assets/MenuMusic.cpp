#include <content/assets/Synth.h>
#include <content/assets/SynthClips.h>

#include <algorithm>
#include <map>
#include <utility>

namespace content::assets {

using namespace synth;

namespace {

constexpr float kBeat = 60.0f / 112.0f; // seconds per beat
constexpr int kBars = 8;

struct Note {
    float beat;   // start, in beats from the top of the loop
    float length; // beats
    int pitch;    // MIDI note
};

float softWave(float phase) {
    return std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase);
}
float roundWave(float phase) {
    return std::sin(phase) + 0.15f * std::sin(3 * phase);
}
float pureWave(float phase) {
    return std::sin(phase);
}

// One instrument of the loop. A note's samples depend only on its pitch, its length and the
// time since it began, and the bass and the arpeggio play the same few notes bar after bar: each
// note is made once and added wherever it plays. Its wave and the pluck are made once too, as
// far as the longest note reaches, and every note reads them. The samples are the same numbers
// as working each note out where it plays.
class Voice {
public:
    Voice(float (*shape)(float), float volume, float decay)
        : m_shape(shape), m_volume(volume), m_decay(decay) {}

    void play(std::vector<float>& s, const Note& n) {
        const std::vector<float>& note = made(n.pitch, n.length);
        const auto first = static_cast<size_t>(samplesFor(n.beat * kBeat));
        if (first >= s.size()) return;
        const size_t count = std::min(note.size(), s.size() - first);
        for (size_t i = 0; i < count; ++i)
            s[first + i] += note[i];
    }

private:
    // The note's samples; the envelope keeps its ends soft so notes do not click.
    const std::vector<float>& made(int pitch, float length) {
        std::vector<float>& note = m_notes[{pitch, length}];
        if (!note.empty()) return note;
        const float seconds = length * kBeat;
        const int count = samplesFor(seconds);
        std::vector<float>& wave = m_waves[pitch];
        const float hz = noteHz(pitch);
        for (int i = static_cast<int>(wave.size()); i < count; ++i)
            wave.push_back(m_shape(kTau * hz * timeOf(i)));
        for (int i = static_cast<int>(m_pluck.size()); i < count; ++i)
            m_pluck.push_back(pluck(timeOf(i), 0.008f, m_decay));
        note.resize(static_cast<size_t>(count));
        for (size_t i = 0; i < note.size(); ++i) {
            const float t = timeOf(static_cast<int>(i));
            const float release = engine::math::clamp01((seconds - t) / 0.03f);
            note[i] = m_volume * m_pluck[i] * release * wave[i];
        }
        return note;
    }

    float (*m_shape)(float);
    float m_volume, m_decay;
    std::map<std::pair<int, float>, std::vector<float>> m_notes; // by MIDI note and beats
    std::map<int, std::vector<float>> m_waves;                   // by MIDI note
    std::vector<float> m_pluck;
};

std::vector<float> makeMenuMusic() {
    std::vector<float> s(static_cast<size_t>(samplesFor(kBars * 4 * kBeat)));
    // C, A minor, F, G; twice round.
    const int roots[] = {48, 45, 41, 43, 48, 45, 41, 43};
    const int thirds[] = {4, 3, 4, 4, 4, 3, 4, 4};
    Voice bass(roundWave, 0.35f, 3.0f), arpeggio(softWave, 0.12f, 5.0f),
        tune(pureWave, 0.28f, 1.2f);
    for (int bar = 0; bar < kBars; ++bar) {
        const float b0 = static_cast<float>(bar * 4);
        const int root = roots[bar];
        const int third = thirds[bar];
        // Bass on the beats, an octave jump on the off-beat of three.
        for (float beat : {0.0f, 1.0f, 2.0f, 2.5f, 3.0f})
            bass.play(s, {b0 + beat, 0.45f, beat == 2.5f ? root + 12 : root});
        // The chord as a running arpeggio in eighths.
        const int chord[] = {root + 12, root + 12 + third, root + 19, root + 24};
        for (int k = 0; k < 8; ++k)
            arpeggio.play(s, {b0 + 0.5f * static_cast<float>(k), 0.5f, chord[(k % 4)]});
    }
    // The tune over the top.
    const Note melody[] = {
        {0, 1, 72},        {1, 0.5f, 74},  {1.5f, 0.5f, 76},  {2, 1.5f, 79},     {3.5f, 0.5f, 76},
        {4, 1, 76},        {5, 1, 72},     {6, 2, 69},        {8, 1, 69},        {9, 0.5f, 72},
        {9.5f, 0.5f, 74},  {10, 1.5f, 77}, {11.5f, 0.5f, 76}, {12, 1, 74},       {13, 1, 71},
        {14, 2, 67},       {16, 1, 72},    {17, 0.5f, 76},    {17.5f, 0.5f, 79}, {18, 1.5f, 84},
        {19.5f, 0.5f, 81}, {20, 1, 81},    {21, 1, 76},       {22, 2, 72},       {24, 1, 77},
        {25, 1, 76},       {26, 1, 74},    {27, 1, 71},       {28, 3, 72},
    };
    for (const Note& n : melody)
        tune.play(s, n);
    normalise(s, 0.45f);
    return s;
}

} // namespace

engine::AudioClipPtr menuMusic() {
    static const engine::AudioClipPtr c =
        std::make_shared<engine::AudioClip>("menuMusic", makeMenuMusic(), kRate);
    return c;
}

} // namespace content::assets
