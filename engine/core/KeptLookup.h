#pragma once
// What a lookup found, kept until the engine's objects change (Engine::lookupsVersion): for a
// component that asks the same question every frame, as a stop's door asks for every stop and
// each passenger for the bus.
//
//     const auto& stops = m_stops.get(engine, [&] { return engine.findObjectsOfType<Stop>(); });

#include <engine/core/Engine.h>

#include <cstdint>
#include <utility>

namespace engine {

template <class T>
class KeptLookup {
public:
    // The kept answer, or a fresh one from `find` the first time and whenever objects or
    // components came, went, were renamed or retagged, or turned active or inactive since.
    template <class Find>
    const T& get(const Engine& engine, Find&& find) {
        m_lookedAgain = !m_known || engine.lookupsVersion() != m_version;
        if (m_lookedAgain) {
            m_value = std::forward<Find>(find)();
            m_version = engine.lookupsVersion();
            m_known = true;
        }
        return m_value;
    }
    // Whether the last get() asked `find` rather than answering from what it kept.
    bool lookedAgain() const { return m_lookedAgain; }

private:
    T m_value{};
    std::uint64_t m_version = 0;
    bool m_known = false;
    bool m_lookedAgain = false;
};

} // namespace engine
