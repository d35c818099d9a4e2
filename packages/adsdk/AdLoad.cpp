#include <packages/adsdk/AdLoad.h>
#include <packages/adsdk/Network.h>

namespace adsdk {

namespace {
// Frame times add up with rounding errors; a load due "now" counts as done.
constexpr double kClockEpsilon = 1e-9;
} // namespace

AdLoad AdLoad::start(const AdRequest&) {
    AdLoad load;
    load.m_started = true;
    load.m_fills = network().fill();
    load.m_readyAt = network().now() + network().latency();
    network().countRequest();
    return load;
}

bool AdLoad::filled() const {
    return m_started && m_fills && network().now() + kClockEpsilon >= m_readyAt;
}

} // namespace adsdk
