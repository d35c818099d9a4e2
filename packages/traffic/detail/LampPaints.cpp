/*
 * Makes a lit and a dark material for each lamp colour once and hands out shared pointers to them,
 * so a change to one material shows on every lamp that uses it.
 */
#include <packages/traffic/detail/LampPaints.h>

#include <array>

namespace traffic::detail {

namespace {

struct Paints {
    std::array<engine::MaterialPtr, 3> lit, dark;
    Paints() {
        // In the order of Signal (green, amber, red), because lampPaint() indexes by the enum's
        // value.
        const engine::Vec4 colours[3] = {
            {0.15f, 0.95f, 0.35f, 1}, {1.0f, 0.7f, 0.1f, 1}, {1.0f, 0.12f, 0.1f, 1}};
        const char* names[3] = {"lampGreen", "lampAmber", "lampRed"};
        for (size_t i = 0; i < 3; ++i) {
            lit[i] = std::make_shared<engine::Material>("Unlit", colours[i]);
            lit[i]->name = names[i];
            // A dark lamp still shows its glass colour, faintly.
            dark[i] = std::make_shared<engine::Material>(
                "Lit", engine::Vec4(engine::Vec3(colours[i]) * 0.18f, 1));
            dark[i]->name = std::string(names[i]) + "Off";
        }
    }
};

} // namespace

engine::MaterialPtr lampPaint(Signal colour, bool lit) {
    // Built on the first call, then kept for the whole run.
    static const Paints paints;
    const auto i = static_cast<size_t>(colour);
    return lit ? paints.lit[i] : paints.dark[i];
}

} // namespace traffic::detail
