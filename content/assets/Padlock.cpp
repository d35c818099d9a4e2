/*
 * Assembles a padlock from plain boxes in three colours, about 1.14 tall from the body's foot to
 * the top of the arch.
 */
#include <content/assets/MeshBuilder.h>
#include <content/assets/Padlock.h>

#include <cmath>

namespace content::assets {

engine::MeshPtr padlock() {
    const engine::Vec4 gold{0.98f, 0.78f, 0.22f, 1}, steel{0.78f, 0.80f, 0.84f, 1},
        hole{0.10f, 0.08f, 0.06f, 1};
    MeshBuilder b;
    b.box({0, -0.2f, 0}, {0.9f, 0.7f, 0.3f}, gold);
    // The shackle: an arch of short bars over the body.
    constexpr int kBars = 9;
    for (int i = 0; i < kBars; ++i) {
        // The half step centres the bars in their shares of the half circle: 10 degrees, 30, and
        // so on to 170, with the fifth at the very top.
        const float a = 3.14159265f * (static_cast<float>(i) + 0.5f) / kBars;
        b.box({0.3f * std::cos(a), 0.15f + 0.36f * std::sin(a), 0}, {0.16f, 0.16f, 0.14f}, steel);
    }
    b.box({-0.3f, 0.2f, 0}, {0.14f, 0.2f, 0.14f}, steel);
    b.box({0.3f, 0.2f, 0}, {0.14f, 0.2f, 0.14f}, steel);
    // Reaches from z = -0.18 to -0.14, so it stands 0.03 proud of the body's face at -0.15 and is
    // not hidden inside it.
    b.box({0, -0.15f, -0.16f}, {0.14f, 0.14f, 0.04f}, hole);
    b.box({0, -0.3f, -0.16f}, {0.06f, 0.2f, 0.04f}, hole);
    return b.build("padlock");
}

} // namespace content::assets
