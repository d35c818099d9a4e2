#pragma once
// A banner ad: a strip of a fixed size at an edge of the screen. Load a request into it and it
// fills in the background; show and hide it as often as needed without loading again.
// A new banner view is shown, as banners are: it appears once it has filled.

#include <packages/adsdk/AdLoad.h>
#include <packages/adsdk/AdSize.h>

#include <string>

namespace adsdk {

class AdRequest;

class BannerView {
public:
    // An empty unit identifier is allowed: the network fills such a request too.
    BannerView(std::string unitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    ~BannerView();

    void loadAd(const AdRequest& request);
    void show() { m_visible = true; }
    void hide() { m_visible = false; }

    bool visible() const { return m_visible; }
    bool isLoaded() const { return m_load.filled(); }
    const std::string& unitId() const { return m_unitId; }
    AdSize size() const { return m_size; }
    AdPosition position() const { return m_position; }

private:
    std::string m_unitId;
    AdSize m_size;
    AdPosition m_position;
    bool m_visible = true;
    AdLoad m_load;
};

} // namespace adsdk
