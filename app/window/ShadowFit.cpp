#include <app/window/ShadowFit.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace app::window {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

namespace {

// Casters up to this far towards the sun beyond the covered sphere (tall buildings, the
// bus's roof when the sun is low) still reach the map.
constexpr float kCasterReach = 80;

} // namespace

ShadowView fitShadow(const Mat4& view, const Mat4& projection, const Vec3& sunDirection,
                     float distance, int mapSize) {
    // The camera's near plane, fields of view and aspect, read back from its projection.
    const float tanY = 1 / projection[1][1];
    const float tanX = 1 / projection[0][0];
    const float nearPlane = projection[3][2] / (projection[2][2] - 1);
    const float farPlane = std::max(distance, nearPlane + 1);

    // The bounding sphere of the slice, in view space: its centre lies on the view axis where
    // it is as far from the near corners as from the far ones.
    const float k2 = tanX * tanX + tanY * tanY;
    const float n = nearPlane, f = farPlane;
    float z = 0.5f * (n + f) * (1 + k2);
    z = std::min(z, f);
    const float radius =
        std::sqrt(std::max((f - z) * (f - z) + f * f * k2, (z - n) * (z - n) + n * n * k2));
    const Mat4 cameraToWorld = glm::inverse(view);
    const Vec3 centre = Vec3(cameraToWorld * Vec4(0, 0, -z, 1));

    // The light looks along the sun with a fixed up, so turning the camera does not turn it.
    const Vec3 dir = glm::normalize(sunDirection);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 lightView = glm::lookAt(Vec3(0), dir, up);

    // The centre snapped to the texel grid of the map, in the light's own plane.
    const float texel = 2 * radius / static_cast<float>(mapSize);
    Vec3 c = Vec3(lightView * Vec4(centre, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Mat4 ortho = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                  -c.z - radius - kCasterReach, -c.z + radius);
    return {ortho * lightView, texel};
}

} // namespace app::window
