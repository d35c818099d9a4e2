#pragma once
// Banner sizes in density-independent pixels, and where on the screen a banner sits.

namespace adsdk {

struct AdSize {
    int width = 0;
    int height = 0;

    // The standard banner.
    static constexpr AdSize banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

} // namespace adsdk
