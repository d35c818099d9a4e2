/*
 * Holds the state the ads share: settings, counters, the list of live banners and the interstitial
 * on screen. Banners add and remove themselves, and the last one created stands for the game's
 * banner.
 */
#include <engine/core/Engine.h>
#include <packages/adsdk/BannerView.h>
#include <packages/adsdk/Network.h>

#include <algorithm>

namespace adsdk {

Network& network() {
    static Network n;
    return n;
}

void Network::reset() {
    m_latency = kDefaultLatency;
    m_fill = true;
    m_autoClose = false;
    m_platformOverride.reset();
    m_requests = 0;
    m_interstitialsShown = 0;
    m_showing.reset();
}

BannerState Network::gameBannerState() const {
    if (m_banners.empty()) return BannerState::None;
    return m_banners.back()->visible() ? BannerState::Shown : BannerState::Hidden;
}

const BannerView* Network::visibleBanner() const {
    if (m_banners.empty()) return nullptr;
    const BannerView* b = m_banners.back();
    return b->visible() && b->isLoaded() ? b : nullptr;
}

const std::string& Network::showingUnitId() const {
    static const std::string none;
    return m_showing ? *m_showing : none;
}

double Network::now() const {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

void Network::bannerDestroyed(BannerView& banner) {
    // Erases by address, so banners may go in any order; when the newest goes, the one created
    // before it becomes the game's banner.
    m_banners.erase(std::remove(m_banners.begin(), m_banners.end(), &banner), m_banners.end());
}

void Network::interstitialShown(const std::string& unitId) {
    ++m_interstitialsShown;
    if (!m_autoClose) m_showing = unitId;
}

} // namespace adsdk
