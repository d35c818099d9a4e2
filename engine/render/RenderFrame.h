#pragma once
// Everything one frame needs drawn, collected from the scene so a back end never walks the
// objects itself: the cameras in drawing order, the visible renderers with their world
// matrices, the particles as billboards, the lights, and the flat layer painted over it all.

#include <engine/math/Math.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>
#include <engine/render/PaintList.h>

#include <vector>

namespace engine {

struct CameraView {
    Mat4 view{1};       // OpenGL-style: looks down -z
    Mat4 projection{1}; // with the camera's near and far clipping planes
    Vec3 position{0};
    Rect viewport;          // pixels, from the bottom left of the screen
    bool clearColor = true; // false: only depth is cleared (an overlay camera)
    Vec4 background{0, 0, 0, 1};
};

struct DrawItem {
    MeshPtr mesh;
    MaterialPtr material;
    Mat4 world{1};
};

struct Billboard {
    Vec3 position{0};
    float size = 1;
    Vec4 color{1};
};

// The live particles of one emitter, drawn with its renderer's material (none: soft dots).
struct BillboardSet {
    MaterialPtr material;
    std::vector<Billboard> billboards;
};

struct PointLight {
    Vec3 position{0};
    Vec3 color{1};
    float range = 10;
};

struct Lighting {
    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0}; // the way the light travels
    Vec3 sunColor{1};            // colour times intensity
    Vec3 ambient{0.45f, 0.47f, 0.52f};
    std::vector<PointLight> points; // the first few enabled point lights
};

struct RenderFrame {
    int width = 0, height = 0;       // screen pixels
    std::vector<CameraView> cameras; // in increasing depth
    std::vector<DrawItem> items;     // every renderer to draw, in scene order
    std::vector<BillboardSet> particles;
    Lighting lighting;
    PaintList overlay; // GUI pixels, back to front, over every camera

    void clear();
};

} // namespace engine
