/*
 * Owns an offscreen colour and depth target for the scene and a shader pass that copies it,
 * smoothed, to the framebuffer that was bound before. A frame runs begin(), the scene's drawing,
 * then finish(); init() must have succeeded first, and finish() relies on the size and framebuffer
 * that begin() stored. begin() calls resize() only when the size changes, and the outcome is kept
 * in m_complete for the frames that follow.
 */
#include <app/window/EdgeSmoother.h>

namespace app::window {

namespace {

// The corners come from gl_VertexID alone, so no vertex buffer is needed. Ids 0, 1 and 2 give
// (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3) in clip space. The part inside
// the screen has v_uv running from 0 to 1.
const char* const kVertex = R"(
out vec2 v_uv;

void main() {
    // One triangle over the whole screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The four diagonal neighbours tell whether a pixel lies on an edge (their contrast) and
// which way the edge runs; an edge pixel is blended from two or four taps along it. Where a
// wider blend would take in a colour from beyond the edge (its brightness out of the range
// round the pixel), the narrower one stands.
const char* const kFragment = R"(
in vec2 v_uv;

uniform sampler2D u_picture;
uniform vec2 u_texel;

layout(location = 0) out vec4 o_color;

const float kEdgeContrast = 0.125; // of the brightest neighbour
const float kLeastContrast = 0.04; // below this nothing is an edge, however dark
const float kReduce = 1.0 / 128.0;
const float kSpan = 8.0; // texels, at most

float brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    // Whole pixels are fetched as they are, without filtering (much the cheaper on a CPU).
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(u_picture, 0) - 1;
    vec3 centre = texelFetch(u_picture, at, 0).rgb;
    float m = brightness(centre);
    float nw = brightness(texelFetch(u_picture, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float ne = brightness(texelFetch(u_picture, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float sw = brightness(texelFetch(u_picture, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float se = brightness(texelFetch(u_picture, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float low = min(m, min(min(nw, ne), min(sw, se)));
    float high = max(m, max(max(nw, ne), max(sw, se)));
    if (high - low < max(kLeastContrast, high * kEdgeContrast)) {
        o_color = vec4(centre, 1.0);
        return;
    }
    // The edge runs square to the brightness gradient.
    vec2 gradient = vec2((ne + se) - (nw + sw), (nw + ne) - (sw + se));
    vec2 along = vec2(-gradient.y, gradient.x);
    float reduce = max((nw + ne + sw + se) * 0.25 * 0.125, kReduce);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + reduce);
    along = clamp(along * scale, vec2(-kSpan), vec2(kSpan)) * u_texel;
    vec3 near = 0.5 * (texture(u_picture, v_uv + along * (1.0 / 3.0 - 0.5)).rgb +
                       texture(u_picture, v_uv + along * (2.0 / 3.0 - 0.5)).rgb);
    vec3 wide = near * 0.5 + 0.25 * (texture(u_picture, v_uv - along * 0.5).rgb +
                                     texture(u_picture, v_uv + along * 0.5).rgb);
    float w = brightness(wide);
    o_color = vec4(w < low || w > high ? near : wide, 1.0);
}
)";

} // namespace

// Needs the GL context current. The names stay zero until init() has got past the shader build, so
// zero ones are skipped.
EdgeSmoother::~EdgeSmoother() {
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_colour) glDeleteTextures(1, &m_colour);
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
}

bool EdgeSmoother::init(const std::string& header, std::string& error) {
    // Built before any GL object is generated, so a shader failure leaves nothing else to release.
    if (!m_program.build(header, kVertex, kFragment, error)) return false;
    m_texel = m_program.uniform("u_texel");
    m_picture = m_program.uniform("u_picture");
    glGenVertexArrays(1, &m_vao);
    glGenFramebuffers(1, &m_framebuffer);
    glGenTextures(1, &m_colour);
    glGenRenderbuffers(1, &m_depth);
    return true;
}

bool EdgeSmoother::resize(int width, int height) {
    // The size is stored whether or not the framebuffer turns out complete, so begin() does not
    // retry a failing size on every frame.
    m_width = width;
    m_height = height;
    glBindTexture(GL_TEXTURE_2D, m_colour);
    // Allocates level 0 only. The default minifying filter expects mipmaps, and without the
    // GL_LINEAR set below the texture would count as incomplete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear, for the taps between pixels along an edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The outer taps reach up to 4 texels from a pixel (half of kSpan). With the default repeat
    // they would fetch colours from the opposite border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    // What no camera covers starts black, as a fresh window does.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // glClear obeys the scissor box, so a leftover one would keep part of the new picture
    // undefined.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    // Tests the framebuffer bound just above, which stays bound on return; begin() binds the right
    // one afterwards.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool EdgeSmoother::begin(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Must come before resize(), which binds m_framebuffer and would make that look like the
    // screen.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_screen);
    if (width != m_width || height != m_height) m_complete = resize(width, height);
    // After a failed resize() this puts drawing back where it was.
    glBindFramebuffer(GL_FRAMEBUFFER, m_complete ? m_framebuffer : static_cast<GLuint>(m_screen));
    return m_complete;
}

void EdgeSmoother::finish() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screen));
    // The scene may have left a smaller viewport, and any of the tests below could drop part of
    // the triangle. They are left off, so later drawing must enable what it needs.
    glViewport(0, 0, m_width, m_height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_program.use();
    glUniform1i(m_picture, 0);
    // One texel in texture coordinates, for instance 1/1280 by 1/720; it turns the shader's blend
    // direction from texels into v_uv units.
    glUniform2f(m_texel, 1.0f / static_cast<float>(m_width), 1.0f / static_cast<float>(m_height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_colour);
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace app::window
