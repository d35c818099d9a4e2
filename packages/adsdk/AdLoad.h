#pragma once
// One load of an ad: when it has filled, if it ever does. The network decides both when the
// load starts; the ad reads the network's clock to see whether the time has come, so loading
// goes on "in the background" without threads or callbacks.

namespace adsdk {

class AdRequest;

class AdLoad {
public:
    AdLoad() = default;
    // Starts a load of `request` on the network, with its latency and fill.
    static AdLoad start(const AdRequest& request);

    bool started() const { return m_started; }
    // True once the network's latency has passed, unless the network did not fill it.
    bool filled() const;

private:
    bool m_started = false;
    bool m_fills = false;
    double m_readyAt = 0; // network clock
};

} // namespace adsdk
