#include <app/window/SceneShaders.h>

namespace app::window::shaders {

const char* const kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec2 u_uvScale;

out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    // Meshes count v from the bottom of a picture; textures are uploaded top row first.
    vec2 uv = a_uv * u_uvScale;
    v_uv = vec2(uv.x, 1.0 - uv.y);
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

const char* const kSceneFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

uniform vec4 u_color;
uniform sampler2D u_texture;
uniform int u_lit;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform int u_pointCount;
uniform vec4 u_pointPositionRange[4];
uniform vec3 u_pointColor[4];
uniform vec3 u_cameraPosition;
uniform vec4 u_fog; // rgb colour, a: density

layout(location = 0) out vec4 o_color;

void main() {
    vec4 base = u_color * v_color * texture(u_texture, v_uv);
    if (u_lit == 1) {
        vec3 n = normalize(v_normal);
        // Faces seen from behind (double-sided materials) are lit from their visible side.
        if (!gl_FrontFacing) n = -n;
        vec3 light = u_ambient + u_sunColor * max(dot(n, -u_sunDirection), 0.0);
        for (int i = 0; i < 4; ++i) {
            if (i >= u_pointCount) break;
            vec3 toLight = u_pointPositionRange[i].xyz - v_worldPosition;
            float d = length(toLight);
            float fall = clamp(1.0 - d / u_pointPositionRange[i].w, 0.0, 1.0);
            light += u_pointColor[i] * fall * fall * max(dot(n, toLight / max(d, 1e-4)), 0.0);
        }
        base.rgb *= light;
    }
    // A light haze with distance gives the far scenery depth.
    float distance = length(v_worldPosition - u_cameraPosition);
    float haze = 1.0 - exp(-u_fog.a * distance);
    base.rgb = mix(base.rgb, u_fog.rgb, clamp(haze, 0.0, 1.0));
    o_color = base;
}
)";

} // namespace app::window::shaders
