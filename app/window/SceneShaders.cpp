/*
 * Holds the GLSL bodies of three vertex and fragment pairs: scene, sky and shadow. The shadow pair
 * lays down depth from the sun's side, and the scene pair looks its own points up in that depth
 * while shading. The sky pair needs no mesh and works out a view direction for each pixel. Within
 * a pair, the outputs of the vertex text must match the inputs of the fragment text by name and
 * type, or the program will not link.
 */
#include <app/window/SceneShaders.h>

namespace app::window::shaders {

// The shadow lookup point is pushed along the normal before projection, then moved from clip space
// to map space: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1. Dividing by w per vertex interpolates
// correctly only because the sun's view is orthographic. A zero normal stays zero, as normalising
// it is undefined. Texture v is scaled before it is flipped: 0.5 at scale 3 gives 1.5, then -0.5,
// which relies on a repeating texture.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec2 u_uvScale;
uniform mat4 u_shadowMatrix;
uniform float u_shadowOffset; // metres along the normal: keeps lit faces out of their own shadow

out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_shadow;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    // Meshes count v from the bottom of a picture; textures are uploaded top row first.
    vec2 uv = a_uv * u_uvScale;
    v_uv = vec2(uv.x, 1.0 - uv.y);
    v_color = a_color;
    vec3 n = length(v_normal) > 0.0 ? normalize(v_normal) : vec3(0.0);
    vec4 s = u_shadowMatrix * vec4(world.xyz + n * u_shadowOffset, 1.0);
    v_shadow = s.xyz / s.w * 0.5 + 0.5;
    gl_Position = u_viewProjection * world;
}
)";

// Light colours arrive linear, but the haze is mixed in after toScreen, so u_fog.rgb must be a
// screen colour. At density times distance 1 the haze is about 63%; alpha is left alone. A point
// light halfway to its range (the w component) gives a quarter of its strength, and at most four
// count. The shadow fade at map x 0.95 has an edge value of 0.9 and lets back about 26% of the
// light a full shadow would block. The flip for back faces depends on the front-face winding set
// in GL.
const char* const kSceneFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shadow;

uniform vec4 u_color;
uniform sampler2D u_texture;
uniform int u_lit;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor; // the lights' colours in linear light
uniform vec3 u_ambient;
uniform int u_pointCount;
uniform vec4 u_pointPositionRange[4];
uniform vec3 u_pointColor[4];
uniform vec3 u_cameraPosition;
uniform vec4 u_fog; // rgb colour, a: density
uniform sampler2DShadow u_shadowMap;
uniform vec2 u_shadowTexel; // x: one texel in map units; y: 1 with a shadow map, 0 without

layout(location = 0) out vec4 o_color;

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 toScreen(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

// How much of the sun reaches this point: 1 in the open, 0 in full shadow. Four taps half a
// texel apart, each blending four depth comparisons in the hardware's filter, soften the
// edges over two texels; the shadow fades out towards the edge of the map's square.
float sunlight() {
    if (u_shadowTexel.y < 0.5) return 1.0;
    vec3 s = v_shadow;
    if (s.z >= 1.0) return 1.0;
    vec2 edge = abs(s.xy * 2.0 - 1.0);
    float fade = smoothstep(0.85, 1.0, max(edge.x, edge.y));
    if (fade >= 1.0) return 1.0;
    float h = 0.5 * u_shadowTexel.x;
    float lit = texture(u_shadowMap, vec3(s.xy + vec2(-h, -h), s.z)) +
                texture(u_shadowMap, vec3(s.xy + vec2(h, -h), s.z)) +
                texture(u_shadowMap, vec3(s.xy + vec2(-h, h), s.z)) +
                texture(u_shadowMap, vec3(s.xy + vec2(h, h), s.z));
    return mix(lit * 0.25, 1.0, fade);
}

void main() {
    vec4 base = u_color * v_color * texture(u_texture, v_uv);
    vec3 colour = toLinear(base.rgb);
    if (u_lit == 1) {
        vec3 n = normalize(v_normal);
        // Faces seen from behind (double-sided materials) are lit from their visible side.
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, -u_sunDirection), 0.0);
        vec3 light = u_ambient;
        if (facing > 0.0) light += u_sunColor * facing * sunlight();
        for (int i = 0; i < 4; ++i) {
            if (i >= u_pointCount) break;
            vec3 toLight = u_pointPositionRange[i].xyz - v_worldPosition;
            float d = length(toLight);
            float fall = clamp(1.0 - d / u_pointPositionRange[i].w, 0.0, 1.0);
            light += u_pointColor[i] * fall * fall * max(dot(n, toLight / max(d, 1e-4)), 0.0);
        }
        colour *= light;
    }
    // The haze thickens with distance and takes the colour of the horizon, so far scenery
    // fades into the sky.
    float distance = length(v_worldPosition - u_cameraPosition);
    float thickness = u_fog.a * distance;
    float haze = 1.0 - exp(-thickness * thickness);
    o_color = vec4(mix(toScreen(colour), u_fog.rgb, clamp(haze, 0.0, 1.0)), base.a);
}
)";

// Needs three vertices and no attributes: ids 0, 1 and 2 give corners (-1,-1), (3,-1) and (-1,3),
// a triangle that overhangs the viewport. The direction runs from the near to the far plane
// through each corner and is normalised only per pixel, so that it interpolates linearly. Depth is
// exactly 1, so a GL_LESS test against a buffer cleared to 1 would reject it.
const char* const kSkyVertex = R"(
uniform mat4 u_inverseViewProjection;

out vec3 v_direction;

void main() {
    // One triangle over the whole viewport.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 near = u_inverseViewProjection * vec4(corner, -1.0, 1.0);
    v_direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// u_toSun must have unit length and point at the sun, against the light's travel, because its dot
// product is compared with cosines: the disc is full within about 1.6 degrees and gone by 2.1,
// with a wide glow round it. The power 0.6 leaves the horizon colour quickly: at d.y 0.5 the mix
// is already about 66% zenith. Straight down, the horizon dims to 85%.
const char* const kSkyFragment = R"(
in vec3 v_direction;

uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;

layout(location = 0) out vec4 o_color;

void main() {
    vec3 d = normalize(v_direction);
    float up = max(d.y, 0.0);
    vec3 sky = mix(u_horizon, u_zenith, pow(up, 0.6));
    // Below the horizon (seen past the edge of the world) the haze goes on.
    if (d.y < 0.0) sky = u_horizon * (1.0 + d.y * 0.15);
    float toward = max(dot(d, u_toSun), 0.0);
    vec3 sun = u_sunColor * (smoothstep(0.9993, 0.9996, toward) + 0.35 * pow(toward, 48.0));
    o_color = vec4(sky + sun, 1.0);
}
)";

// The matrix used here must be the one the scene program gets as u_shadowMatrix, or the compared
// depths do not belong together. Positions go in unshifted; the offset along the normal is applied
// only on lookup.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;

uniform mat4 u_model;
uniform mat4 u_viewProjection;

void main() {
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}
)";

// The depth comes from rasterisation, not from this output, whose constant merely gives any colour
// buffer a defined value.
const char* const kShadowFragment = R"(
layout(location = 0) out vec4 o_color;

void main() {
    o_color = vec4(1.0);
}
)";

} // namespace app::window::shaders
