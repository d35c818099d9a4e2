/*
 * Adds up timings as they arrive and turns them into sorted lists on request. Components are
 * totalled per ClassInfo and systems per System object, keyed by address, with a slot for each
 * hook; the phases share one fixed array. Names are copied at the first timing, so building a
 * report never follows those addresses.
 */
#include <engine/core/ClassInfo.h>
#include <engine/core/FrameProfile.h>
#include <engine/core/System.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

constexpr const char* kComponentHookNames[4] = {"fixedUpdate", "update", "lateUpdate", "onGUI"};
// Indexed by SystemHook, so the order must follow the enum: Render is 3 and picks "render". A hook
// added there without a name here would leave a null pointer for entries() to append.
constexpr const char* kSystemHookNames[FrameProfile::kHooks] = {
    "fixedStep", "inputLatched", "lateFrame", "render", "afterGUI", "endOfFrame"};
constexpr const char* kPhaseNames[FrameProfile::kPhases] = {"starts", "timed routines",
                                                            "removals and loads"};

// "engine::PhysicsSystem" -> "PhysicsSystem".
std::string className(const System& s) {
    int status = 0;
    // The demangler returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> full(
        abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status), std::free);
    return detail::shortTypeName(status == 0 && full ? full.get() : typeid(s).name());
}

void mostFirst(std::vector<FrameProfile::Entry>& v) {
    std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.seconds > b.seconds; });
}

// Gives one entry per hook that was called: fixedStep timed at 0.002 and 0.003 becomes one entry
// of 0.005 seconds and 2 calls.
template <class Map>
std::vector<FrameProfile::Entry> entries(const Map& m, const char* const* hooks) {
    std::vector<FrameProfile::Entry> out;
    for (auto& [key, split] : m)
        for (size_t h = 0; h < split.seconds.size(); ++h)
            if (split.calls[h] > 0)
                out.push_back({split.name + "." + hooks[h], split.seconds[h], split.calls[h]});
    mostFirst(out);
    return out;
}

} // namespace

// Leaves m_on as it is, so profiling that is on carries on from zero.
void FrameProfile::reset() {
    m_frames = 0;
    m_frameSeconds = 0;
    m_components.clear();
    m_systems.clear();
    m_phases = {};
}

void FrameProfile::addComponent(const ClassInfo& c, int hookList, double seconds) {
    auto& split = m_components[&c];
    if (split.name.empty()) split.name = c.name;
    split.seconds[static_cast<size_t>(hookList)] += seconds;
    ++split.calls[static_cast<size_t>(hookList)];
}

void FrameProfile::addSystem(const System& s, int hook, double seconds) {
    auto& split = m_systems[&s];
    if (split.name.empty()) split.name = className(s);
    split.seconds[static_cast<size_t>(hook)] += seconds;
    ++split.calls[static_cast<size_t>(hook)];
}

void FrameProfile::addPhase(int phase, double seconds) {
    m_phases[static_cast<size_t>(phase)] += seconds;
}

std::vector<FrameProfile::Entry> FrameProfile::components() const {
    return entries(m_components, kComponentHookNames);
}

std::vector<FrameProfile::Entry> FrameProfile::systems() const {
    return entries(m_systems, kSystemHookNames);
}

std::vector<FrameProfile::Entry> FrameProfile::phases() const {
    std::vector<Entry> out;
    // Phases keep no call count, so the frame count is given instead, and a phase that took no
    // time is still listed.
    for (size_t p = 0; p < m_phases.size(); ++p)
        out.push_back({kPhaseNames[p], m_phases[p], m_frames});
    mostFirst(out);
    return out;
}

} // namespace engine
