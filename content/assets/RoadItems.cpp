/*
 * Assembles small road objects from coloured boxes, cylinders, cones and quads. Each function
 * fills a local MeshBuilder inside a lambda that initialises a function-local static, so the mesh
 * is built on the first call and later calls hand back the same one. A change made through one
 * returned pointer therefore reaches every user of that mesh.
 */
#include <content/assets/MeshBuilder.h>
#include <content/assets/RoadItems.h>

namespace content::assets {

using engine::Vec3;
using engine::Vec4;

namespace {
const Vec4 kItemWhite{0.96f, 0.96f, 0.96f, 1};
const Vec4 kItemRed{0.85f, 0.10f, 0.10f, 1};
const Vec4 kGold{1.0f, 0.80f, 0.15f, 1};
const Vec4 kItemBlack{0.08f, 0.08f, 0.09f, 1};
const Vec4 kItemYellow{0.98f, 0.82f, 0.10f, 1};
} // namespace

engine::MeshPtr healthPackMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        b.box({0, 0.5f, 0}, {1.0f, 0.8f, 0.6f}, kItemWhite);
        // The body is 0.6 deep, so its faces lie at z = -0.3 and 0.3. Bars 0.02 thick centred on
        // 0.31 start at the face and stand out to 0.32, which keeps the cross from flickering
        // against the white.
        for (float z : {-0.31f, 0.31f}) {
            b.box({0, 0.5f, z}, {0.6f, 0.18f, 0.02f}, kItemRed);
            b.box({0, 0.5f, z}, {0.18f, 0.6f, 0.02f}, kItemRed);
        }
        b.box({0, 0.95f, 0}, {0.4f, 0.1f, 0.1f}, kItemBlack);
        return b.build("healthpack");
    }();
    return m;
}

engine::MeshPtr fuelPackMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        b.box({0, 0.55f, 0}, {0.45f, 0.9f, 0.75f}, kItemRed);
        b.box({0, 1.05f, 0.15f}, {0.12f, 0.1f, 0.4f}, kItemBlack);
        b.cylinderY({0, 1.0f, -0.25f}, 0.07f, 0.18f, 8, kItemYellow);
        // The can's side is at x = 0.225 and this panel reaches 0.24, so it shows. Only the +x
        // side has one.
        b.box({0.23f, 0.55f, 0}, {0.02f, 0.5f, 0.5f}, kItemYellow);
        return b.build("fuelpack");
    }();
    return m;
}

engine::MeshPtr oilBarrelMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        b.cylinderY(Vec3(0), 0.42f, 1.25f, 14, Vec4(0.12f, 0.20f, 0.45f, 1));
        for (float y : {0.3f, 0.9f})
            b.cylinderY({0, y, 0}, 0.44f, 0.06f, 14, kItemBlack);
        // The radii step from 0.42 for the drum to 0.43 here and 0.44 for the rings, so no two
        // surfaces coincide.
        b.cylinderY({0, 0.55f, 0}, 0.43f, 0.2f, 14, kItemYellow);
        return b.build("oilbarrel");
    }();
    return m;
}

engine::MeshPtr explosiveMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        const Vec4 wood{0.55f, 0.38f, 0.20f, 1};
        b.box({0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}, wood);
        for (float s : {-1.0f, 1.0f}) {
            b.box({0, 0.5f, s * 0.51f}, {0.7f, 0.3f, 0.02f}, kItemRed);
            b.box({s * 0.51f, 0.5f, 0}, {0.02f, 0.3f, 0.7f}, kItemRed);
        }
        for (float y : {0.08f, 0.92f})
            b.box({0, y, 0}, {1.04f, 0.12f, 1.04f}, wood * 0.7f);
        return b.build("explosive");
    }();
    return m;
}

engine::MeshPtr coinMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        b.cylinderX({0, 1.0f, 0}, 0.45f, 0.1f, 18, kGold, kGold * 1.05f);
        // Thicker than the coin (0.14 against 0.1), so the smaller disc shows on both faces.
        b.cylinderX({0, 1.0f, 0}, 0.3f, 0.14f, 18, kGold * 0.85f, kGold * 0.85f);
        return b.build("coin");
    }();
    return m;
}

engine::MeshPtr explosionMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        const Vec4 fire{1.0f, 0.55f, 0.10f, 1}, flame{1.0f, 0.85f, 0.25f, 1};
        const Vec4 smoke{0.25f, 0.24f, 0.23f, 1};
        b.cone({0, 0, 0}, 2.6f, 3.5f, 9, fire);
        b.cone({0.4f, 0.3f, -0.3f}, 1.6f, 4.8f, 7, flame);
        // Spans y = 3.4 to 5.0, which hides the tip of the wider cone at 3.5.
        b.box({0, 4.2f, 0}, {3.2f, 1.6f, 3.2f}, smoke);
        b.box({0.6f, 5.4f, 0.4f}, {2.2f, 1.2f, 2.2f}, smoke * 1.3f);
        return b.build("explosion");
    }();
    return m;
}

engine::MeshPtr guideArrowMesh() {
    static const engine::MeshPtr m = [] {
        MeshBuilder b;
        const Vec4 green{0.15f, 0.85f, 0.30f, 1};
        b.box({0, 0, -0.4f}, {0.5f, 0.25f, 1.4f}, green);
        // The head: a flat wedge pointing along +z.
        b.quad({-0.7f, 0.13f, 0.3f}, {0.7f, 0.13f, 0.3f}, {0, 0.13f, 1.3f}, {0, 0.13f, 1.3f},
               green);
        // The back corners run in the opposite order to the top face, which turns the winding over
        // for the underside.
        b.quad({0.7f, -0.13f, 0.3f}, {-0.7f, -0.13f, 0.3f}, {0, -0.13f, 1.3f}, {0, -0.13f, 1.3f},
               green * 0.7f);
        b.quad({-0.7f, -0.13f, 0.3f}, {-0.7f, 0.13f, 0.3f}, {0, 0.13f, 1.3f}, {0, -0.13f, 1.3f},
               green * 0.8f);
        b.quad({0.7f, 0.13f, 0.3f}, {0.7f, -0.13f, 0.3f}, {0, -0.13f, 1.3f}, {0, 0.13f, 1.3f},
               green * 0.8f);
        // Closes the open back of the wedge, where the shaft ends at z = 0.3.
        b.box({0, 0, 0.3f}, {1.4f, 0.26f, 0.04f}, green * 0.7f);
        return b.build("guideArrow");
    }();
    return m;
}

} // namespace content::assets
