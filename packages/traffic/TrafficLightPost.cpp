/*
 * Assembles a light from box parts: pole, head and three lamps are added to one new object, and
 * the TrafficLight on that object gets references to the lamps' renderers. The caller may still
 * change timings on the returned light, since the clock is only set in its start().
 */
#include <packages/traffic/TrafficLightPost.h>
#include <packages/traffic/detail/LampPaints.h>
#include <packages/traffic/detail/Shapes.h>

namespace traffic {

using engine::Vec3;

namespace {

// A post a driver sees over a car's roof from a few lengths back.
constexpr float kPoleHeight = 3.2f;
constexpr float kLampPitch = 0.34f; // metres between lamp centres
const Vec3 kHeadSize{0.42f, 1.12f, 0.3f};
const Vec3 kLampSize{0.26f, 0.26f, 0.05f};

} // namespace

TrafficLight& buildTrafficLight(engine::Scene& scene, std::string name, const Vec3& position,
                                const Vec3& facing) {
    engine::Object& post = scene.createObject(std::move(name));
    // Dropping the height keeps the post upright. A facing straight up or down leaves nothing to
    // look along, so kForward stands in.
    Vec3 flat(facing.x, 0, facing.z);
    post.transform().setPositionAndRotation(
        position,
        engine::math::lookRotation(glm::length(flat) > 0 ? flat : engine::math::kForward));

    // Built on the first call and shared by every later post.
    static const auto pole = detail::boxMesh({0.16f, kPoleHeight, 0.16f}, "lightPole");
    static const auto head = detail::boxMesh(kHeadSize, "lightHead");
    static const auto lamp = detail::boxMesh(kLampSize, "lightLamp");
    static const auto grey = detail::paint({0.45f, 0.46f, 0.48f, 1}, "lightPoleGrey");
    static const auto black = detail::paint({0.06f, 0.06f, 0.07f, 1}, "lightHeadBlack");
    detail::addPart(post, "pole", {0, kPoleHeight / 2, 0}, pole, grey);
    const float headY = kPoleHeight + kHeadSize.y / 2;
    detail::addPart(post, "head", {0, headY, 0}, head, black);

    auto& light = post.addComponent<TrafficLight>();
    // 0.15 + 0.025 = 0.175, which sets each lamp's back against the head's front face.
    const float front = kHeadSize.z / 2 + kLampSize.z / 2;
    const std::pair<engine::Ref<engine::Renderer>*, Signal> lamps[] = {
        {&light.redLamp, Signal::Red},
        {&light.amberLamp, Signal::Amber},
        {&light.greenLamp, Signal::Green}};
    // Red sits at 4.10, amber at 3.76 (the head's centre) and green at 3.42.
    float y = headY + kLampPitch;
    for (auto [ref, colour] : lamps) {
        // Indexed by the Signal's value, so in enum order, not in the top-down order of the loop.
        static const char* names[] = {"greenLamp", "amberLamp", "redLamp"};
        engine::Object& o = detail::addPart(post, names[static_cast<int>(colour)], {0, y, front},
                                            lamp, detail::lampPaint(colour, false));
        *ref = o.getComponent<engine::Renderer>();
        y -= kLampPitch;
    }
    return light;
}

} // namespace traffic
