/*
 * Gathers the active scene objects into one frame and hands it to the back end. Render must run
 * before afterGUI, because it clears the frame, overlay included, and sets the size the painters
 * receive. Cameras and mesh renderers share one set of physics corrections, so what is seen and
 * where it is seen from stay in step; particles and lights use their positions as they are.
 */
#include <engine/core/Core.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleEmitter.h>
#include <engine/render/RenderSystem.h>

namespace engine {

namespace {

constexpr size_t kMaxPointLights = 4;

// The rigid moves from where physics left its bodies to where they are drawn this frame.
class DrawnPoses {
public:
    // Without a physics system the list stays empty, and matrices pass through unchanged.
    DrawnPoses() {
        if (PhysicsSystem* physics = PhysicsSystem::current()) physics->drawnCorrections(m_moves);
    }
    // A world matrix as drawn: moved with the nearest body it belongs to (itself or above).
    Mat4 drawn(const Transform& t, const Mat4& world) const {
        if (m_moves.empty()) return world;
        // Walks up from the object itself, so a child without a listed body takes the move of its
        // closest listed ancestor, and just that one move.
        for (const Transform* p = &t; p; p = p->parent())
            for (const auto& [body, move] : m_moves)
                if (body == p) return move * world;
        return world;
    }

private:
    std::vector<std::pair<const Transform*, Mat4>> m_moves;
};

const MaterialPtr& fallbackMaterial() {
    static const MaterialPtr m = std::make_shared<Material>("Lit", Vec4(0.8f, 0.8f, 0.8f, 1));
    return m;
}

void collectCameras(RenderFrame& frame, int w, int h, const DrawnPoses& poses) {
    for (Camera* c : Camera::allEnabled()) {
        CameraView v;
        // A camera riding on a body moves with it as drawn.
        const Mat4 world = poses.drawn(c->transform(), c->transform().localToWorldMatrix());
        // Recovers the move alone: (move * world) * inverse(world) = move, or the identity if no
        // body applies.
        const Mat4 move = world * glm::inverse(c->transform().localToWorldMatrix());
        // Moving the camera by move turns its view, the inverse of its pose, into view *
        // inverse(move).
        v.view = c->viewMatrix() * glm::inverse(move);
        v.projection = c->projectionMatrix(c->aspect(w, h));
        v.position = Vec3(move * Vec4(c->transform().position(), 1));
        v.viewport = c->pixelRect(w, h);
        v.clearColor = c->clearColor;
        v.background = c->backgroundColor;
        // A viewport without area shows nothing, and its camera is left out.
        if (v.viewport.width > 0 && v.viewport.height > 0) frame.cameras.push_back(v);
    }
}

void collectRenderers(RenderFrame& frame, const DrawnPoses& poses) {
    for (MeshRenderer* r : Engine::current().active<MeshRenderer>()) {
        auto* filter = r->gameObject().getComponent<MeshFilter>();
        // The mesh comes from a filter on the same object; without one, or without triangles,
        // there is nothing to draw.
        if (!filter || !filter->mesh || filter->mesh->triangles.empty()) continue;
        MaterialPtr m = r->material();
        frame.items.push_back({filter->mesh, m ? m : fallbackMaterial(),
                               poses.drawn(r->transform(), r->transform().localToWorldMatrix())});
    }
}

void collectParticles(RenderFrame& frame) {
    for (ParticleEmitter* e : Engine::current().active<ParticleEmitter>()) {
        ParticleRenderer* r = e->renderer();
        if (!r || !r->enabled() || e->particles().empty()) continue;
        // A null material is passed on as it is, unlike for meshes, where the fallback replaces
        // it.
        BillboardSet set{r->material(), {}};
        set.billboards.reserve(e->particles().size());
        for (const auto& p : e->particles()) {
            // Particles fade out over their life.
            float left = p.life > 0 ? 1 - p.age / p.life : 0;
            Vec4 c = e->color;
            // Scales the emitter's own alpha: at age 0.5 of a life of 2, 0.75 of it is left.
            c.a *= math::clamp01(left);
            set.billboards.push_back({p.position, e->size, c});
        }
        frame.particles.push_back(std::move(set));
    }
}

void collectLights(RenderFrame& frame) {
    Lighting& l = frame.lighting;
    for (Light* light : Engine::current().active<Light>()) {
        const Vec3 colour = Vec3(light->color) * light->intensity;
        if (light->type == Light::Type::Directional) {
            // The first directional light listed is the sun; later ones are skipped rather than
            // falling through to the point lights.
            if (l.hasSun) continue;
            l.hasSun = true;
            l.sunDirection = light->transform().forward();
            l.sunColor = colour;
        } else if (l.points.size() < kMaxPointLights) {
            l.points.push_back({light->transform().position(), colour, light->range});
        }
    }
}

} // namespace

void RenderSystem::collectScene(RenderFrame& frame, int w, int h) {
    frame.width = w;
    frame.height = h;
    const DrawnPoses poses;
    collectCameras(frame, w, h, poses);
    collectRenderers(frame, poses);
    collectParticles(frame);
    collectLights(frame);
}

void RenderSystem::render() {
    m_frame.clear();
    collectScene(m_frame, Screen::width(), Screen::height());
}

void RenderSystem::afterGUI() {
    // The painters run in list order, so a later one covers an earlier one, and all must finish
    // before the frame is drawn.
    for (auto& paint : m_painters)
        paint(m_frame.overlay, m_frame.width, m_frame.height);
    m_backend.draw(m_frame);
}

} // namespace engine
