#pragma once
// The simulated ad network: one per process, shared by every banner view and interstitial.
// Nothing leaves the machine. Loads take `latency` seconds of unscaled (real) time, measured on
// the running engine's clock, so a frozen game still receives its ads; with `fill` off no
// request ever fills. The window draws the visible banner and the covering interstitial as
// placeholders; headless runs close a shown interstitial at once (`autoClose`).

#include <packages/adsdk/Platform.h>

#include <optional>
#include <string>
#include <vector>

namespace adsdk {

class BannerView;

// The state of the game's banner: the most recently created banner view.
enum class BannerState { None, Shown, Hidden };

class Network {
public:
    static constexpr double kDefaultLatency = 1.0;

    // --- Settings (the runner's command line, tests) ------------------------------------------
    void setLatency(double seconds) { m_latency = seconds < 0 ? 0 : seconds; }
    double latency() const { return m_latency; }
    void setFill(bool fill) { m_fill = fill; }
    bool fill() const { return m_fill; }
    void setAutoClose(bool autoClose) { m_autoClose = autoClose; }
    bool autoClose() const { return m_autoClose; }
    // The platform requests are made for: the build's, unless a test overrides it.
    Platform platform() const { return m_platformOverride.value_or(buildPlatform()); }
    void overridePlatform(std::optional<Platform> platform) { m_platformOverride = platform; }

    // Back to the settings above at their defaults, with nothing counted and no interstitial on
    // screen. Banner views that still exist stay known.
    void reset();

    // --- What happened ----------------------------------------------------------------------
    int requestsMade() const { return m_requests; }
    int interstitialsShown() const { return m_interstitialsShown; }
    BannerState gameBannerState() const;

    // --- For the window -------------------------------------------------------------------
    // The game's banner when it is shown and has filled; null otherwise.
    const BannerView* visibleBanner() const;
    // Whether an interstitial covers the screen, and with which unit.
    bool interstitialShowing() const { return m_showing.has_value(); }
    const std::string& showingUnitId() const;
    // The player closed it.
    void closeInterstitial() { m_showing.reset(); }

    // --- For the ads themselves ---------------------------------------------------------
    // Unscaled seconds of the running engine (0 when none runs).
    double now() const;
    void countRequest() { ++m_requests; }
    void bannerCreated(BannerView& banner) { m_banners.push_back(&banner); }
    void bannerDestroyed(BannerView& banner);
    void interstitialShown(const std::string& unitId);

private:
    double m_latency = kDefaultLatency;
    bool m_fill = true;
    bool m_autoClose = false;
    std::optional<Platform> m_platformOverride;
    int m_requests = 0;
    int m_interstitialsShown = 0;
    std::vector<BannerView*> m_banners; // creation order
    std::optional<std::string> m_showing;
};

Network& network();

} // namespace adsdk
