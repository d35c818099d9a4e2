#pragma once
// What the parts of the engine's own code share: the engine that is current, the slack in
// comparing times, and taking one pointer out of a list.

#include <engine/core/Engine.h>

#include <algorithm>

namespace engine::detail {

// The engine that Engine::current() answers; each frame, load and copy makes its engine current
// while it runs. Making one current also points the game's clock at its time, which components
// read many times a frame without going through the engine.
class CurrentEngine {
public:
    CurrentEngine& operator=(Engine* engine);
    operator Engine*() const { return m_engine; }

private:
    Engine* m_engine = nullptr;
};
extern CurrentEngine g_current;
constexpr double kTimeEpsilon = 1e-6;

template <class V, class T>
void eraseValue(V& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

} // namespace engine::detail
