/*
 * Keeps each banner's address registered with the network from construction to destruction; a new
 * load replaces the old one, filled or not.
 */
#include <packages/adsdk/BannerView.h>
#include <packages/adsdk/Network.h>

namespace adsdk {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : m_unitId(std::move(unitId)), m_size(size), m_position(position) {
    network().bannerCreated(*this);
}

BannerView::~BannerView() {
    network().bannerDestroyed(*this);
}

void BannerView::loadAd(const AdRequest& request) {
    m_load = AdLoad::start(request);
}

} // namespace adsdk
