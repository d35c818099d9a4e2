/*
 * Draws a frame's 3D scene with OpenGL: a depth map from the sun first, then for each camera the
 * sky, solid items, transparent items and particles. One scene program serves items and particles,
 * so shared uniforms are set once per frame and the rest per camera or per draw. The item lists
 * sorted in draw are reused by the shadow pass and every camera. The passes also share GL state
 * such as the bound program, depth mask and scissor, so each one must set or restore what the next
 * relies on. init must succeed before draw is called.
 */
#include <app/window/SceneRenderer.h>
#include <app/window/SceneShaders.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

namespace app::window {

using engine::Vec3;
using engine::Vec4;

namespace {

// The haze thickens as the square of the distance: clear round the bus, half-way into the
// horizon's colour at about 280 m.
constexpr float kHazeDensity = 0.003f;
// The sun's depth map: its size in texels and how far in front of the first camera it
// reaches (the bus, the street round it and the traffic near it).
constexpr int kShadowMapSize = 1024;
constexpr float kShadowDistance = 45;
// Slope-scaled depth bias of the shadow map, and how far (in texels) a lit point is moved
// along its normal before it looks itself up: together they keep surfaces from shadowing
// themselves in stripes without lifting the shadows off the ground under what casts them.
constexpr float kShadowSlopeBias = 2.0f, kShadowConstantBias = 2.0f;
constexpr float kShadowNormalOffset = 1.5f;
// The sky's horizon is the camera's background colour lightened towards a pale haze.
const Vec3 kHaze(0.90f, 0.92f, 0.95f);
constexpr float kHorizonHaze = 0.55f;

// Light colours are given as they look; the shader adds light up in linear light.
Vec3 linear(const Vec3& c) {
    // Negative channels are raised to 0 first, as a fractional power of a negative number is
    // undefined. A channel of 0.5 becomes about 0.22.
    return glm::pow(glm::max(c, Vec3(0)), Vec3(2.2f));
}

// Any other shader name counts as lit, which decides both the shading and whether the item casts a
// shadow.
bool isLit(const engine::Material& m) {
    return m.shader != "Unlit" && m.shader != "UnlitAlpha";
}

bool isTransparent(const engine::Material& m) {
    // Queues above the alpha-test range draw after everything solid, as with any renderer.
    return m.renderQueue > 2500;
}

// Makes the round sprite for particles without a texture. The pixels are white and only alpha
// varies, so the particle's colour and tint show unchanged.
engine::TexturePtr makeSoftDot() {
    constexpr int kSize = 64;
    auto t = std::make_shared<engine::Texture>(kSize, kSize, Vec4(1, 1, 1, 0));
    t->repeat = false;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Half a pixel is added to sample at pixel centres, which makes the dot symmetric:
            // columns 0 and 63 give -0.984 and +0.984.
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = engine::math::clamp01(1 - r);
            // Smoothstep flattens the falloff at the centre and the rim. Half-way out, a is 0.5
            // and alpha is 0.25 * 2 = 0.5; beyond the circle the clamp leaves 0, so the square's
            // corners do not show.
            t->setPixel(x, y, Vec4(1, 1, 1, a * a * (3 - 2 * a)));
        }
    t->changed();
    return t;
}

} // namespace

// Deleting GL objects needs their context to be current, so this has to run while the window still
// exists.
SceneRenderer::~SceneRenderer() {
    if (m_particleVbo) glDeleteBuffers(1, &m_particleVbo);
    if (m_particleVao) glDeleteVertexArrays(1, &m_particleVao);
    if (m_emptyVao) glDeleteVertexArrays(1, &m_emptyVao);
    if (m_shadowFramebuffer) glDeleteFramebuffers(1, &m_shadowFramebuffer);
    if (m_shadowTexture) glDeleteTextures(1, &m_shadowTexture);
}

bool SceneRenderer::initShadowMap() {
    glGenTextures(1, &m_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparing depth texture blends four comparisons (soft edges).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling then returns the result of comparing a reference depth with the stored one, 1 where
    // the reference is nearer or equal, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
    // The framebuffer has depth and no colour attachment, so drawing to and reading from colour
    // are switched off; some GL versions call it incomplete otherwise.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool SceneRenderer::init(const std::string& header, std::string& error) {
    // The chain stops at the first part that does not build, so the error describes that part.
    if (!m_program.build(header, shaders::kSceneVertex, shaders::kSceneFragment, error) ||
        !m_skyProgram.build(header, shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !m_shadowProgram.build(header, shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !m_edges.init(header, error))
        return false;
    const auto& p = m_program;
    // These values are matched to the struct's fields by position: a uniform added or moved here
    // needs the same change in the struct.
    m_u = {p.uniform("u_model"),        p.uniform("u_viewProjection"),
           p.uniform("u_normalMatrix"), p.uniform("u_uvScale"),
           p.uniform("u_color"),        p.uniform("u_texture"),
           p.uniform("u_lit"),          p.uniform("u_sunDirection"),
           p.uniform("u_sunColor"),     p.uniform("u_ambient"),
           p.uniform("u_pointCount"),   p.uniform("u_pointPositionRange"),
           p.uniform("u_pointColor"),   p.uniform("u_cameraPosition"),
           p.uniform("u_fog"),          p.uniform("u_shadowMatrix"),
           p.uniform("u_shadowMap"),    p.uniform("u_shadowTexel"),
           p.uniform("u_shadowOffset")};
    const auto& k = m_skyProgram;
    m_sky = {k.uniform("u_inverseViewProjection"), k.uniform("u_zenith"), k.uniform("u_horizon"),
             k.uniform("u_toSun"), k.uniform("u_sunColor")};
    m_shadowModel = m_shadowProgram.uniform("u_model");
    m_shadowViewProjection = m_shadowProgram.uniform("u_viewProjection");
    if (!initShadowMap()) {
        error = "the shadow map's framebuffer is not complete";
        return false;
    }
    // The sky has no vertex attributes, but a core profile still refuses to draw without a vertex
    // array bound.
    glGenVertexArrays(1, &m_emptyVao);

    glGenVertexArrays(1, &m_particleVao);
    glGenBuffers(1, &m_particleVbo);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    // A vertex array records the buffer bound when its attributes are described, so both binds
    // must come before this call.
    setVertexLayout();
    glBindVertexArray(0);
    m_softDot = makeSoftDot();
    return true;
}

void SceneRenderer::draw(const engine::RenderFrame& frame, MeshCache& meshes,
                         TextureCache& textures) {
    m_drawCalls = 0;
    // glClear ignores the viewport but obeys the scissor, so this is what confines a camera's
    // clear to its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    if (frame.cameras.empty()) {
        // Nothing looks at the scene (a menu of only interface): a black screen under it.
        glScissor(0, 0, frame.width, frame.height);
        glViewport(0, 0, frame.width, frame.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Queues are the same for every camera; only the transparent order depends on where it is.
    m_opaque.clear();
    m_transparent.clear();
    for (size_t i = 0; i < frame.items.size(); ++i)
        (isTransparent(*frame.items[i].material) ? m_transparent : m_opaque).push_back(i);
    // Orders by queue, then groups items that share a material and a mesh. The last two compare
    // addresses, so the order among materials has no meaning of its own; full ties keep the
    // frame's order.
    std::stable_sort(m_opaque.begin(), m_opaque.end(), [&](size_t a, size_t b) {
        const auto& x = frame.items[a];
        const auto& y = frame.items[b];
        if (x.material->renderQueue != y.material->renderQueue)
            return x.material->renderQueue < y.material->renderQueue;
        if (x.material != y.material) return x.material < y.material;
        return x.mesh < y.mesh;
    });

    const bool smooth =
        m_smoothEdges && !frame.cameras.empty() && m_edges.begin(frame.width, frame.height);
    GLint target = 0;
    // Read after m_edges.begin, so that the shadow pass goes back to whichever framebuffer is
    // bound at that point, not simply to 0.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    m_target = static_cast<GLuint>(target);
    drawShadowMap(frame, meshes);

    // glUniform calls act on the program in use, and the shadow pass may have left its own, so
    // this has to follow it.
    m_program.use();
    glUniform1i(m_u.texture, 0);
    glUniform1i(m_u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(m_u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(m_shadowView.viewProjection));
    // The second component is a switch, not a size: 0 tells the shader that no shadow map was
    // drawn this frame.
    glUniform2f(m_u.shadowTexel, 1.0f / kShadowMapSize, m_shadowed ? 1.0f : 0.0f);
    // Converts the offset from texels to world units: if a texel covers 0.04, points move by 0.06.
    glUniform1f(m_u.shadowOffset, m_shadowed ? m_shadowView.texelWorld * kShadowNormalOffset : 0);
    const auto& l = frame.lighting;
    // Without a sun the direction is just a valid placeholder, since the black colour cancels its
    // light.
    const Vec3 sun = l.hasSun ? l.sunDirection : Vec3(0, -1, 0);
    const Vec3 sunColor = l.hasSun ? l.sunColor : Vec3(0);
    // Without a sun the ambient term alone would leave shapes flat; lift it a little.
    const Vec3 ambient = l.hasSun ? l.ambient : l.ambient * 1.6f;
    const Vec3 sunLight = linear(sunColor), ambientLight = linear(ambient);
    glUniform3fv(m_u.sunDirection, 1, glm::value_ptr(sun));
    glUniform3fv(m_u.sunColor, 1, glm::value_ptr(sunLight));
    glUniform3fv(m_u.ambient, 1, glm::value_ptr(ambientLight));
    Vec4 positions[4];
    Vec3 colours[4];
    // The first four point lights in the frame's order are used and any others are ignored.
    const int points = static_cast<int>(std::min<size_t>(l.points.size(), 4));
    for (int i = 0; i < points; ++i) {
        const auto& p = l.points[static_cast<size_t>(i)];
        // Position and range share one vector; a range of zero or less is raised to 0.001, so w
        // stays positive.
        positions[i] = Vec4(p.position, std::max(p.range, 1e-3f));
        colours[i] = linear(p.color);
    }
    glUniform1i(m_u.pointCount, points);
    if (points > 0) {
        glUniform4fv(m_u.pointPositionRange, points, glm::value_ptr(positions[0]));
        glUniform3fv(m_u.pointColor, points, glm::value_ptr(colours[0]));
    }

    for (const auto& camera : frame.cameras)
        drawCamera(camera, frame, meshes, textures);
    if (smooth) {
        m_edges.finish();
        ++m_drawCalls;
    }

    // Leaves neutral state for whatever draws next. Depth writes matter most: with the mask off, a
    // later depth clear would do nothing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void SceneRenderer::drawCamera(const engine::CameraView& camera, const engine::RenderFrame& frame,
                               MeshCache& meshes, TextureCache& textures) {
    const auto& r = camera.viewport;
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.width)),
                  h = static_cast<GLsizei>(std::lround(r.height));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The previous camera may have ended with particles, which turn depth writes off, and glClear
    // respects that mask.
    glDepthMask(GL_TRUE);
    // Under a sun a clearing camera shows the sky, whose horizon the haze takes the colour
    // of; without one (an interface's backdrop) its plain background colour.
    const Vec3 background(camera.background);
    const bool sky = camera.clearColor && frame.lighting.hasSun;
    // The zenith is the plain background and the horizon lies 55% of the way to the haze: a red of
    // 0.3 becomes 0.3 * 0.45 + 0.9 * 0.55 = 0.63.
    const Sky colours{background, glm::mix(background, kHaze, kHorizonHaze)};
    if (camera.clearColor) {
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Keeps the picture of the cameras before it but drops their depth, so this camera's items
        // land on top.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (sky) drawSky(camera, frame, colours);

    const engine::Mat4 viewProjection = camera.projection * camera.view;
    // Relies on the scene program being in use, which is why drawSky switches back to it before
    // returning.
    glUniformMatrix4fv(m_u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(m_u.cameraPosition, 1, glm::value_ptr(camera.position));
    // The haze colour travels in rgb and its density in w. Matching the sky's horizon lets distant
    // items fade into it without an edge.
    const Vec4 fog(sky ? colours.horizon : background, kHazeDensity);
    glUniform4fv(m_u.fog, 1, glm::value_ptr(fog));

    // Comes after the sky, which turns the depth test off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (size_t i : m_opaque)
        drawItem(frame.items[i], meshes, textures);

    // Far to near, so nearer glass and smoke blend over what lies behind.
    std::vector<std::pair<float, size_t>> order;
    order.reserve(m_transparent.size());
    for (size_t i : m_transparent) {
        const auto& item = frame.items[i];
        // The fourth column of the world matrix is the item's origin, so sorting goes by that
        // point and not by the nearest surface.
        const Vec3 at(item.world[3]);
        // The squared distance sorts the same way as the distance and saves a square root.
        const float d = glm::dot(at - camera.position, at - camera.position);
        order.emplace_back(d, i);
    }
    // The queue outranks distance: an item in queue 3000 is drawn before one in 3100 even when it
    // is nearer. Equal keys keep the frame's order.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const int qa = frame.items[a.second].material->renderQueue;
        const int qb = frame.items[b.second].material->renderQueue;
        if (qa != qb) return qa < qb;
        return a.first > b.first;
    });
    for (const auto& [d, i] : order)
        drawItem(frame.items[i], meshes, textures);

    // Particles come after every transparent item, whatever their distances.
    drawParticles(camera, frame, textures);
}

// Fills the depth map from the sun's side, fitted to the first camera that clears its colour;
// every camera then uses that one map. It needs m_opaque already built and m_target already read.
void SceneRenderer::drawShadowMap(const engine::RenderFrame& frame, MeshCache& meshes) {
    m_shadowed = false;
    const engine::CameraView* view = nullptr;
    for (const auto& c : frame.cameras)
        if (c.clearColor) {
            view = &c;
            break;
        }
    // The last element of a projection matrix is 0 for perspective and 1 for orthographic, so
    // orthographic cameras get no shadows. Returning here leaves m_shadowed false, which draw
    // passes on to the shader.
    if (!m_shadows || !frame.lighting.hasSun || !view || view->projection[3][3] != 0) return;
    m_shadowView = fitShadow(view->view, view->projection, frame.lighting.sunDirection,
                             kShadowDistance, kShadowMapSize);
    m_shadowed = true;

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    // The scissor still holds some earlier rectangle, which would cut both the clear and the
    // casters.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides cast: open shapes (signs, props' panels) shade the ground too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the sun, further for faces seen at a steep angle, where a
    // single texel spans more depth.
    glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
    m_shadowProgram.use();
    glUniformMatrix4fv(m_shadowViewProjection, 1, GL_FALSE,
                       glm::value_ptr(m_shadowView.viewProjection));
    for (size_t i : m_opaque) {
        const auto& item = frame.items[i];
        // Unlit items cast nothing, and neither do transparent ones, which are not in this list.
        if (!isLit(*item.material)) continue;
        const GpuMesh& gpu = meshes.get(item.mesh);
        if (gpu.indexCount == 0 || !reachesShadowMap(gpu, item.world)) continue;
        glUniformMatrix4fv(m_shadowModel, 1, GL_FALSE, glm::value_ptr(item.world));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Puts back the framebuffer and scissor test that the cameras draw with; drawCamera sets its
    // own viewport and scissor rectangle.
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    glEnable(GL_SCISSOR_TEST);
}

// Tests the mesh's bounding sphere against the map's box, one axis at a time. It may keep a mesh
// that just misses a corner, which costs a draw but loses no shadow.
bool SceneRenderer::reachesShadowMap(const GpuMesh& mesh, const engine::Mat4& world) const {
    // The map's box is an orthographic view: in its clip space the box is -1..1 on every
    // axis and a sphere stays a sphere scaled by the box's axes (the scale of each row).
    const engine::Mat4 toMap = m_shadowView.viewProjection * world;
    const Vec4 c = toMap * Vec4(mesh.centre, 1);
    for (int axis = 0; axis < 3; ++axis) {
        // GLM indexes the column first, so a row is gathered across three columns. With a row
        // length of 0.02, a radius of 5 reaches 0.1: a centre at 1.05 is kept, since 0.95 is
        // inside, and one at 1.2 is rejected.
        const Vec3 row(toMap[0][axis], toMap[1][axis], toMap[2][axis]);
        const float reach = mesh.radius * glm::length(row);
        if (c[axis] - reach > 1 || c[axis] + reach < -1) return false;
    }
    return true;
}

void SceneRenderer::drawSky(const engine::CameraView& camera, const engine::RenderFrame& frame,
                            const Sky& sky) {
    // The light's direction points away from the sun, so it is negated. It must not be zero, as
    // that cannot be normalised.
    const Vec3 toSun = -glm::normalize(frame.lighting.sunDirection);
    // The disc takes the light's hue at a brightness that reads as the sun.
    const Vec3 light = frame.lighting.sunColor;
    // The floor of 0.001 avoids dividing by zero for a black light. A light of (2, 1.6, 1) scales
    // to (1, 0.8, 0.5), and the mix, 60% hue and 40% white, gives (1, 0.88, 0.7).
    const float peak = std::max({light.r, light.g, light.b, 1e-3f});
    const Vec3 sunColour = glm::mix(Vec3(1), light / peak, 0.6f);
    // Leads from clip space back to the world, the way from a point on the screen to the direction
    // seen there.
    const engine::Mat4 inverse = glm::inverse(camera.projection * camera.view);
    m_skyProgram.use();
    glUniformMatrix4fv(m_sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(m_sky.zenith, 1, glm::value_ptr(sky.zenith));
    glUniform3fv(m_sky.horizon, 1, glm::value_ptr(sky.horizon));
    glUniform3fv(m_sky.toSun, 1, glm::value_ptr(toSun));
    glUniform3fv(m_sky.sunColor, 1, glm::value_ptr(sunColour));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The sky must leave the freshly cleared depth untouched, so that every item passes in front
    // of it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_emptyVao);
    // One triangle with no vertex data: the vertex shader has to derive the corners from the
    // vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_drawCalls;
    glDepthMask(GL_TRUE);
    m_program.use();
}

void SceneRenderer::drawItem(const engine::DrawItem& item, MeshCache& meshes,
                             TextureCache& textures) {
    const engine::Material& m = *item.material;
    const GpuMesh& gpu = meshes.get(item.mesh);
    if (gpu.indexCount == 0) return;

    // Which side is the front matters to double-sided faces too: their lighting turns round
    // on the back. A mirroring scale turns the winding round.
    glFrontFace(glm::determinant(glm::mat3(item.world)) < 0 ? GL_CCW : GL_CW);
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    if (m.blend) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
        // colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // Set for every item, since the mask left by the one before would otherwise carry over.
    glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);

    // The inverse transpose keeps normals perpendicular under uneven scaling: a stretch of 2 along
    // x shrinks the normal's x to half.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
    glUniformMatrix4fv(m_u.model, 1, GL_FALSE, glm::value_ptr(item.world));
    glUniformMatrix3fv(m_u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform2fv(m_u.uvScale, 1, glm::value_ptr(m.textureScale));
    glUniform4fv(m_u.color, 1, glm::value_ptr(m.color));
    glUniform1i(m_u.lit, isLit(m) ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures.get(m.mainTexture));
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
}

// Draws billboards as camera-facing squares with the scene program, reusing the camera and haze
// uniforms that drawCamera has set.
void SceneRenderer::drawParticles(const engine::CameraView& camera,
                                  const engine::RenderFrame& frame, TextureCache& textures) {
    if (frame.particles.empty()) return;
    // The first two rows of the view's rotation are the camera's right and up axes in world space;
    // building the squares on them makes them face the camera.
    const Vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    const Vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
    const engine::Mat4 identity(1);
    // The corners are computed in world space already, so the model matrix must be neutral and not
    // the last item's.
    glUniformMatrix4fv(m_u.model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(m_u.normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::mat3(1)));
    glUniform2f(m_u.uvScale, 1, 1);
    glUniform1i(m_u.lit, 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are still hidden by solid items, but do not write depth, so overlapping squares
    // cannot cut holes in one another.
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);

    // Emitters are drawn in the frame's order and are not sorted against one another.
    for (const auto& set : frame.particles) {
        // Far to near within the emitter.
        std::vector<const engine::Billboard*> order;
        for (const auto& b : set.billboards)
            order.push_back(&b);
        std::sort(order.begin(), order.end(), [&](auto* a, auto* b) {
            return glm::dot(a->position - camera.position, a->position - camera.position) >
                   glm::dot(b->position - camera.position, b->position - camera.position);
        });
        m_particleData.clear();
        for (const engine::Billboard* b : order) {
            const Vec3 rx = right * (b->size * 0.5f), uy = up * (b->size * 0.5f);
            const Vec3 corners[4] = {b->position - rx - uy, b->position + rx - uy,
                                     b->position + rx + uy, b->position - rx + uy};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles share the diagonal from corner 0 to corner 2, so a billboard takes six
            // vertices.
            for (int k : {0, 1, 2, 0, 2, 3}) {
                const Vec3& p = corners[k];
                // A vertex is 12 floats: position, normal, texture coordinates, colour. This order
                // must agree with setVertexLayout and the count with kFloatsPerVertex.
                m_particleData.insert(m_particleData.end(),
                                      {p.x, p.y, p.z, 0, 0, 1, uvs[k][0], uvs[k][1], b->color.r,
                                       b->color.g, b->color.b, b->color.a});
            }
        }
        const engine::Material* m = set.material.get();
        const Vec4 tint = m ? m->color : Vec4(1);
        // A set with no material is drawn with a white tint; with no material or no texture it
        // uses the soft dot.
        const engine::TexturePtr& tex = m && m->mainTexture ? m->mainTexture : m_softDot;
        glUniform4fv(m_u.color, 1, glm::value_ptr(tint));
        glBindTexture(GL_TEXTURE_2D, textures.get(tex));
        // Replaces the buffer's whole storage for each emitter, so it can grow as needed and
        // earlier draws keep the data they were issued with.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m_particleData.size() * sizeof(float)),
                     m_particleData.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0,
                     static_cast<GLsizei>(m_particleData.size() / kFloatsPerVertex));
        ++m_drawCalls;
    }
}

} // namespace app::window
