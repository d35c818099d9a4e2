/*
 * Paints test ads over the game from the ad network's current state. paintAds asks the network
 * what is showing and appends to the paint list, the banner first and the interstitial after it,
 * so the interstitial lies on top. Both painters work in screen pixels, use density to scale fixed
 * sizes, and keep nothing between calls.
 */
#include <app/window/AdPainter.h>
#include <packages/adsdk/BannerView.h>
#include <packages/adsdk/Network.h>

#include <algorithm>

namespace app::window {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

namespace {

// Ad sizes are in density-independent pixels; a phone's short side is about 360 of them.
float density(int width, int height) {
    // A 1280 by 720 screen gives 2. The floor of 1 keeps ads from shrinking on small windows: a
    // short side of 300 gives 1 instead of 0.83.
    return std::max(1.0f, static_cast<float>(std::min(width, height)) / 360.0f);
}

void paintBanner(engine::PaintList& paint, const adsdk::BannerView& banner, int width, int height) {
    const float d = density(width, height);
    // The width is capped at the screen but the height is not: at density 2, a banner 400 units
    // wide wants 800 pixels and gets 720 on a screen that wide.
    const float w =
        std::min(static_cast<float>(banner.size().width) * d, static_cast<float>(width));
    const float h = static_cast<float>(banner.size().height) * d;
    const float y =
        banner.position() == adsdk::AdPosition::Top ? 0 : static_cast<float>(height) - h;
    const Rect r{(static_cast<float>(width) - w) * 0.5f, y, w, h};
    paint.box(r, Vec4(0.97f, 0.97f, 0.95f, 1));
    paint.box({r.x, r.y + h - d, r.width, d}, Vec4(0.75f, 0.75f, 0.72f, 1));
    // The badge and title are laid out in fractions of the banner's height, so they scale with it:
    // a height of 100 makes the badge 36 tall and 50.4 wide.
    const float badge = h * 0.36f;
    paint.box({r.x + h * 0.15f, r.y + h * 0.15f, badge * 1.4f, badge}, Vec4(0.95f, 0.66f, 0.1f, 1),
              badge * 0.2f);
    paint.text({r.x + h * 0.15f, r.y + h * 0.15f, badge * 1.4f, badge}, "Ad", badge * 0.7f, Vec4(1),
               Vec2(0.5f));
    // At a height of 100 the badge ends 65.4 from the left edge and the title starts at 77.6; its
    // width leaves 20 free on the right.
    auto& title = paint.text(
        {r.x + h * 0.2f + badge * 1.6f, r.y, r.width - h * 0.4f - badge * 1.6f, h},
        "Test banner - Your ad here", h * 0.32f, Vec4(0.2f, 0.22f, 0.25f, 1), Vec2(0, 0.5f));
    title.bold = true;
}

void paintInterstitial(engine::PaintList& paint, const std::string& unit, int width, int height) {
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const float d = density(width, height);
    paint.box({0, 0, W, H}, Vec4(0.06f, 0.07f, 0.10f, 0.97f));
    const Rect card{W * 0.18f, H * 0.16f, W * 0.64f, H * 0.68f};
    paint.box(card, Vec4(0.96f, 0.96f, 0.94f, 1), 14 * d);
    // The header keeps the card's round top corners and meets its body square.
    const Vec4 blue(0.16f, 0.45f, 0.85f, 1);
    paint.box({card.x, card.y, card.width, card.height * 0.45f}, blue, 14 * d);
    // Starts one corner radius lower and ends level with the box above, so it fills in only that
    // box's lower round corners.
    paint.box({card.x, card.y + 14 * d, card.width, card.height * 0.45f - 14 * d}, blue);
    auto& title = paint.text({card.x, card.y, card.width, card.height * 0.45f}, "Test Ad",
                             card.height * 0.14f, Vec4(1), Vec2(0.5f));
    title.bold = true;
    paint.text({card.x, card.y + card.height * 0.5f, card.width, card.height * 0.16f},
               "Interstitial placeholder", card.height * 0.07f, Vec4(0.15f, 0.16f, 0.2f, 1));
    if (!unit.empty())
        paint.text({card.x, card.y + card.height * 0.64f, card.width, card.height * 0.1f}, unit,
                   card.height * 0.045f, Vec4(0.4f, 0.42f, 0.46f, 1));
    paint.text({card.x, card.y + card.height * 0.8f, card.width, card.height * 0.12f},
               "Click anywhere or press Back to close", card.height * 0.055f,
               Vec4(0.3f, 0.32f, 0.36f, 1));
    // The close mark players look for in the corner.
    const float c = 18 * d;
    // Placed 1.6 sides from the right edge and one side wide, it leaves a gap of 0.6, the same as
    // above it.
    const Rect close{W - c * 1.6f, c * 0.6f, c, c};
    // A radius of half the side turns the square into a circle.
    paint.box(close, Vec4(1, 1, 1, 0.9f), c * 0.5f);
    paint.text(close, "\u2715", c * 0.6f, Vec4(0.1f, 0.1f, 0.12f, 1));
}

} // namespace

void paintAds(engine::PaintList& paint, int width, int height) {
    const adsdk::Network& ads = adsdk::network();
    if (const adsdk::BannerView* banner = ads.visibleBanner())
        paintBanner(paint, *banner, width, height);
    if (ads.interstitialShowing()) paintInterstitial(paint, ads.showingUnitId(), width, height);
}

} // namespace app::window
