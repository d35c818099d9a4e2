#pragma once
// A painted sky or horizon for a camera: a textured quad, named "Backdrop" and carried by the
// camera, that exactly fills the camera's view `distance` units in front of it. It is rebuilt
// when the distance, its place or its turn changes (so a moving camera rebuilds it), and keeps
// its last good shape while the distance lies outside the camera's clipping range, saying so
// in the error log every frame. A change of picture shows without a rebuild.

#include <engine/core/Core.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>

#include <array>
#include <string_view>

namespace game {

class Backdrop : public engine::Behaviour {
public:
    // Unlit, alpha-blended, drawn after the opaque scene without writing depth. Its colour is
    // the tint (alpha the opacity), its texture the picture (alpha the transparency).
    static constexpr std::string_view SHADER_CODE = "shader \"UnlitAlpha\" {\n"
                                                    "    color _Color = (1, 1, 1, 1);\n"
                                                    "    texture _MainTex;\n"
                                                    "    queue transparent;\n"
                                                    "    zwrite off;\n"
                                                    "    blend alpha;\n"
                                                    "}\n";

    engine::TexturePtr image;
    float distance = 500; // world units in front of the camera

    void start() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override {
        v("image", image);
        v("distance", distance);
    }

    engine::Object* Quad() const { return backdrop.get(); }
    const engine::MeshPtr& QuadMesh() const { return mesh; }

private:
    std::array<engine::Vec3, 4> cornerVertices() const;

    engine::Ref<engine::Object> backdrop;
    engine::MeshPtr mesh;
    float prevDistance = 0;
    engine::Vec3 prevRotation{0};
    engine::Vec3 prevPosition{0};

    // Found on the first frame: the camera beside this component and the quad's renderer.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::MeshRenderer> m_renderer;
};

} // namespace game
