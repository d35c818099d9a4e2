// Preparing clips, and the library that lets clips of the same content share one prepared copy.

#include <engine/anim/CurveSampling.h>
#include <engine/anim/detail/PreparedClip.h>

#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace engine::anim {

namespace {

// Keyframes are compared and hashed as the bits they hold: two clips share a prepared copy only
// when every value is the same to the bit, so sharing never changes a pose.
static_assert(sizeof(Keyframe<Vec3>) == 4 * sizeof(float), "keyframes without padding");
static_assert(sizeof(Keyframe<Quat>) == 5 * sizeof(float), "keyframes without padding");

// Runs FNV-1a over the bytes fed to it, in order. Equal clips give equal values but unequal ones
// may collide, so a match only picks candidates for sameClip.
class Fingerprint {
public:
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            m_hash = (m_hash ^ p[i]) * 1099511628211ull; // FNV-1a
    }
    // The length goes in ahead of the characters so that neighbouring fields can't run together:
    // "ab" then "c" hashes other bytes than "a" then "bc". curve does the same with its keyframe
    // count.
    void text(std::string_view s) {
        number(s.size());
        bytes(s.data(), s.size());
    }
    template <class T>
    void number(T v) {
        bytes(&v, sizeof v);
    }
    template <class T>
    void curve(const std::vector<Keyframe<T>>& c) {
        number(c.size());
        bytes(c.data(), c.size() * sizeof(Keyframe<T>));
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

// Must cover no more than sameClip compares: a field hashed here but ignored there would keep
// clips that count as equal from finding each other.
std::uint64_t fingerprintOf(const AnimationClip& c) {
    Fingerprint f;
    f.text(c.name);
    f.number(c.length);
    f.number(c.wrapMode);
    f.number(c.layer);
    f.number(c.tracks.size());
    for (const AnimationTrack& t : c.tracks) {
        f.text(t.path);
        f.curve(t.position);
        f.curve(t.rotation);
        f.curve(t.scale);
    }
    return f.value();
}

template <class T>
bool sameCurve(const std::vector<Keyframe<T>>& a, const std::vector<Keyframe<T>>& b) {
    // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Keyframe<T>)) == 0);
}

bool sameClip(const AnimationClip& a, const AnimationClip& b) {
    // The length is compared by its bits, as it is hashed, so 0.0 and -0.0 count as different.
    if (a.name != b.name || std::memcmp(&a.length, &b.length, sizeof a.length) != 0 ||
        a.wrapMode != b.wrapMode || a.layer != b.layer || a.tracks.size() != b.tracks.size())
        return false;
    for (size_t i = 0; i < a.tracks.size(); ++i) {
        const AnimationTrack &x = a.tracks[i], &y = b.tracks[i];
        if (x.path != y.path || !sameCurve(x.position, y.position) ||
            !sameCurve(x.rotation, y.rotation) || !sameCurve(x.scale, y.scale))
            return false;
    }
    return true;
}

template <class T>
Curve kindOf(const std::vector<Keyframe<T>>& c) {
    if (c.empty()) return Curve::None;
    return c.size() == 1 ? Curve::Still : Curve::Moving;
}

PreparedTrack prepareTrack(const AnimationTrack& t) {
    PreparedTrack p;
    p.position = kindOf(t.position);
    p.rotation = kindOf(t.rotation);
    p.scale = kindOf(t.scale);
    // A curve of n keyframes gives n - 1 arcs, so a still or empty one gives none.
    p.arcs = arcsOf(t.rotation);
    return p;
}

// Lists the channels in track order, position, rotation, scale within each. Track 0 with a moving
// position and a still rotation, then track 1 with a moving scale, give {0, Position}, {0,
// StillRotation}, {1, Scale}.
std::vector<ChannelWrite> writesOf(const std::vector<PreparedTrack>& tracks) {
    using Kind = ChannelWrite::Kind;
    std::vector<ChannelWrite> writes;
    auto add = [&](size_t track, Curve curve, Kind moving, Kind still) {
        if (curve != Curve::None)
            writes.push_back(
                {static_cast<std::uint32_t>(track), curve == Curve::Moving ? moving : still});
    };
    for (size_t k = 0; k < tracks.size(); ++k) {
        add(k, tracks[k].position, Kind::Position, Kind::StillPosition);
        add(k, tracks[k].rotation, Kind::Rotation, Kind::StillRotation);
        add(k, tracks[k].scale, Kind::Scale, Kind::StillScale);
    }
    return writes;
}

// The prepared clips alive, by fingerprint. Entries of clips nobody holds any more are swept
// out as the library grows, so it stays about the size of what is loaded.
struct Library {
    std::mutex lock;
    std::unordered_multimap<std::uint64_t, std::weak_ptr<const PreparedClip>> byFingerprint;
    size_t sweepAt = 64;
    std::uint64_t lastSerial = 0;

    void sweep() {
        for (auto it = byFingerprint.begin(); it != byFingerprint.end();)
            it = it->second.expired() ? byFingerprint.erase(it) : std::next(it);
        // The threshold follows what survived: 10 clips left put the next sweep at 84 entries, so
        // the cost of sweeping is spread over many additions.
        sweepAt = 2 * byFingerprint.size() + 64;
    }
};

Library& library() {
    static Library l;
    return l;
}

} // namespace

std::shared_ptr<const PreparedClip> prepare(AnimationClip clip) {
    // Sorting comes before the fingerprint, so clips whose keyframes differ only in the order they
    // were listed, at distinct times, share one copy.
    sortKeyframes(clip);
    const std::uint64_t fingerprint = fingerprintOf(clip);
    Library& lib = library();
    // Held to the end, so two threads preparing the same content can't both miss and make a copy
    // each; it also guards the serial counter.
    std::lock_guard guard(lib.lock);
    auto [first, last] = lib.byFingerprint.equal_range(fingerprint);
    // lock() gives an owning pointer, or null for a clip already gone, so a match stays alive
    // while it is compared and returned.
    for (auto it = first; it != last; ++it)
        if (auto held = it->second.lock(); held && sameClip(held->clip, clip)) return held;

    auto made = std::make_shared<PreparedClip>();
    made->tracks.reserve(clip.tracks.size());
    for (const AnimationTrack& t : clip.tracks)
        made->tracks.push_back(prepareTrack(t));
    made->writes = writesOf(made->tracks);
    for (const ChannelWrite& w : made->writes)
        made->tracksByKind[static_cast<size_t>(w.kind)].push_back(w.track);
    // Moved only now, as the loops above still read the clip's tracks.
    made->clip = std::move(clip);
    // Incremented before use, so the first serial is 1 and 0 stays free to mark an empty pose
    // cache entry.
    made->serial = ++lib.lastSerial;
    if (lib.byFingerprint.size() >= lib.sweepAt) lib.sweep();
    // Stored as a weak_ptr: the library finds a clip but doesn't keep it alive.
    lib.byFingerprint.emplace(fingerprint, made);
    return made;
}

} // namespace engine::anim
