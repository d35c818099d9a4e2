/*
 * Builds the bus stop and tree meshes, supplies the materials that go with them, and attaches a
 * mesh and material to a scene object. The meshes and the prop material are function-local
 * statics, made on first use and shared from then on, while the stop zone material is new on each
 * call. showProp goes through showMesh with the shared material.
 */
#include <content/assets/MeshBuilder.h>
#include <content/assets/StreetProps.h>
#include <engine/render/MeshRenderer.h>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kSteel{0.55f, 0.57f, 0.60f, 1};
const Vec4 kSignBlue{0.10f, 0.32f, 0.70f, 1};
const Vec4 kSignWhite{0.95f, 0.95f, 0.95f, 1};
const Vec4 kRoofGrey{0.30f, 0.32f, 0.35f, 1};
const Vec4 kWood{0.52f, 0.36f, 0.20f, 1};
const Vec4 kPropBark{0.36f, 0.25f, 0.16f, 1};
const Vec4 kLeaves{0.22f, 0.48f, 0.20f, 1};
const Vec4 kLeavesLight{0.30f, 0.58f, 0.24f, 1};

} // namespace

engine::MeshPtr busStopMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        // The sign on its pole at the road side: a blue plate with a white bus on it.
        b.cylinderY({0.9f, 0, 2.2f}, 0.05f, 2.6f, 8, kSteel);
        b.box({0.9f, 2.75f, 2.2f}, {0.06f, 0.6f, 0.6f}, kSignBlue);
        for (float s : {-1.0f, 1.0f}) {
            // The plate is 0.06 thick, so an offset of 0.035 puts a 0.01 thick shape exactly on
            // its face, once for each side.
            b.box({0.9f + s * 0.035f, 2.78f, 2.2f}, {0.01f, 0.2f, 0.36f}, kSignWhite);
            b.box({0.9f + s * 0.035f, 2.64f, 2.08f}, {0.01f, 0.06f, 0.06f}, kSignWhite);
            b.box({0.9f + s * 0.035f, 2.64f, 2.32f}, {0.01f, 0.06f, 0.06f}, kSignWhite);
        }
        // The shelter: four posts, a roof, a back wall and a bench.
        for (float x : {-0.7f, 0.5f})
            for (float z : {-1.6f, 1.6f})
                b.box({x, 1.2f, z}, {0.08f, 2.4f, 0.08f}, kSteel);
        b.box({-0.1f, 2.45f, 0}, {1.6f, 0.1f, 3.6f}, kRoofGrey);
        // The wall stands on the -x side only, which leaves the shelter open towards the road.
        b.box({-0.72f, 1.3f, 0}, {0.04f, 1.8f, 3.2f}, Vec4(0.62f, 0.70f, 0.76f, 1));
        b.box({-0.4f, 0.45f, 0}, {0.45f, 0.06f, 2.6f}, kWood);
        for (float z : {-1.1f, 1.1f})
            b.box({-0.4f, 0.22f, z}, {0.4f, 0.44f, 0.06f}, kSteel);
        return b.build("busStop");
    }();
    return m;
}

engine::MeshPtr treeMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        // The trunk ends at 2.2, inside the lowest block, which starts at 2.0. The blocks overlap
        // one another too, so no gap shows between them.
        b.cylinderY(Vec3(0), 0.18f, 2.2f, 8, kPropBark);
        // A crown of stacked blocks, each turned a little, lighter at the top.
        b.box({0, 2.6f, 0}, {2.4f, 1.2f, 2.4f}, kLeaves);
        b.box({0, 3.5f, 0}, {1.8f, 1.0f, 1.8f}, kLeaves);
        b.box({0, 4.3f, 0}, {1.1f, 0.8f, 1.1f}, kLeavesLight);
        return b.build("tree");
    }();
    return m;
}

// Every prop draws with this one object, so changing its colour or settings changes them all.
engine::MaterialPtr propMaterial() {
    static const engine::MaterialPtr m = [] {
        auto p = std::make_shared<engine::Material>("Lit", Vec4(1));
        p->name = "props";
        return p;
    }();
    return m;
}

// Made anew for each caller, so one zone can be recoloured or faded without touching the others.
engine::MaterialPtr stopZoneMaterial() {
    auto m = std::make_shared<engine::Material>("UnlitAlpha", Vec4(1.0f, 0.82f, 0.10f, 0.35f));
    m->name = "stopZone";
    m->doubleSided = true;
    return m;
}

// Both pointers are taken by value and moved into the components. The components are added without
// checking for existing ones, so call this on an object that has no mesh yet.
void showMesh(engine::Object& object, engine::MeshPtr mesh, engine::MaterialPtr material) {
    object.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    object.addComponent<engine::MeshRenderer>().setMaterial(std::move(material));
}

void showProp(engine::Object& object, engine::MeshPtr mesh) {
    showMesh(object, std::move(mesh), propMaterial());
}

} // namespace content::assets
