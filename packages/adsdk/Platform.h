#pragma once
// The platform the ad network serves: the game picks its ad unit identifiers by it. It is a
// setting of the build (BUSLINE_AD_PLATFORM); desktop and headless builds are "other".

namespace adsdk {

enum class Platform { Android, IOS, Other };

constexpr Platform buildPlatform() {
#if defined(BUSLINE_AD_PLATFORM_android)
    return Platform::Android;
#elif defined(BUSLINE_AD_PLATFORM_ios)
    return Platform::IOS;
#else
    return Platform::Other;
#endif
}

} // namespace adsdk
