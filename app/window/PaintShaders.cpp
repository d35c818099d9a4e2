/*
 * GLSL for the flat layer: the vertex stage places GUI pixels on the screen, and the fragment
 * stage picks solid, text or textured by the mode each vertex carries.
 */
#include <app/window/PaintShaders.h>

namespace app::window::shaders {

// The y axis is flipped for GL: on a screen of 800 by 600, (0, 0) becomes (-1, 1) and (800, 600)
// becomes (1, -1).
const char* const kPaintVertex = R"(
layout(location = 0) in vec2 a_position; // GUI pixels, origin top left
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;    // from the box's centre, before any rotation
layout(location = 4) in vec3 a_shape;    // half width, half height, corner radius
layout(location = 5) in float a_mode;    // 0 solid, 1 text, 2 textured

uniform vec2 u_screen;

out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec3 v_shape;
out float v_mode;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_mode = a_mode;
    vec2 ndc = a_position / u_screen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// `roundedBox` is negative inside the outline and 0 on it, where coverage is one half. Text has
// its edge at a distance value of 0.5, and `fwidth` fits the soft band to the size on screen.
const char* const kPaintFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec3 v_shape;
in float v_mode;

uniform sampler2D u_image;
uniform sampler2D u_font;

layout(location = 0) out vec4 o_color;

float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - radius;
}

void main() {
    if (v_mode > 0.5 && v_mode < 1.5) {
        float d = texture(u_font, v_uv).r;
        float w = max(fwidth(d) * 0.7, 1e-3);
        o_color = vec4(v_color.rgb, v_color.a * smoothstep(0.5 - w, 0.5 + w, d));
        return;
    }
    vec4 c = v_color;
    if (v_mode > 1.5) c *= texture(u_image, v_uv);
    if (v_shape.z > 0.0) {
        // Coverage of the rounded outline, smoothed over one pixel.
        float d = roundedBox(v_local, v_shape.xy, v_shape.z);
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    o_color = c;
}
)";

} // namespace app::window::shaders
