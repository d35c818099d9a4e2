/*
 * Makes the body, arm and leg of a person as three separate meshes coloured from an outfit, and
 * keeps a fixed table of outfits to pick from. Arms and legs hang down from their origin and the
 * body rises from its own, so each can be placed at a joint and turned there.
 */
#include <content/assets/MeshBuilder.h>
#include <content/assets/People.h>

#include <array>

namespace content::assets {

using engine::Vec4;

engine::MeshPtr personBodyMesh(const Outfit& o) {
    MeshBuilder b;
    b.box({0, 0.3f, 0}, {0.42f, 0.62f, 0.24f}, o.top);
    b.box({0, 0.65f, 0}, {0.12f, 0.1f, 0.12f}, o.skin);
    b.box({0, 0.82f, 0}, {0.24f, 0.26f, 0.24f}, o.skin);
    b.box({0, 0.97f, -0.02f}, {0.26f, 0.08f, 0.27f}, o.hair);
    // Hair down the back of the head, which leaves the face on the +z side.
    b.box({0, 0.86f, -0.12f}, {0.26f, 0.2f, 0.04f}, o.hair);
    return b.build("personBody");
}

engine::MeshPtr personArmMesh(const Outfit& o) {
    MeshBuilder b;
    b.box({0, -0.25f, 0}, {0.11f, 0.5f, 0.12f}, o.top);
    // The hand starts where the sleeve ends, at -0.5, and reaches -0.62.
    b.box({0, -0.56f, 0}, {0.09f, 0.12f, 0.1f}, o.skin);
    return b.build("personArm");
}

engine::MeshPtr personLegMesh(const Outfit& o) {
    MeshBuilder b;
    b.box({0, -0.42f, 0}, {0.15f, 0.84f, 0.16f}, o.trousers);
    // The shoe overlaps the trouser leg by 0.02 and ends 0.9 below the origin, with the toe
    // towards +z. Its colour is the same for every outfit.
    b.box({0, -0.86f, 0.05f}, {0.16f, 0.08f, 0.26f}, Vec4(0.1f, 0.08f, 0.07f, 1));
    return b.build("personLeg");
}

const Outfit& outfit(int i) {
    static const std::array<Outfit, 6> outfits = {{
        {{0.20f, 0.40f, 0.72f, 1},
         {0.20f, 0.20f, 0.26f, 1},
         {0.87f, 0.70f, 0.55f, 1},
         {0.25f, 0.18f, 0.12f, 1}},
        {{0.80f, 0.25f, 0.22f, 1},
         {0.30f, 0.28f, 0.24f, 1},
         {0.62f, 0.45f, 0.32f, 1},
         {0.10f, 0.08f, 0.06f, 1}},
        {{0.95f, 0.78f, 0.20f, 1},
         {0.18f, 0.30f, 0.50f, 1},
         {0.93f, 0.78f, 0.64f, 1},
         {0.70f, 0.55f, 0.25f, 1}},
        {{0.25f, 0.60f, 0.35f, 1},
         {0.15f, 0.15f, 0.15f, 1},
         {0.45f, 0.32f, 0.22f, 1},
         {0.05f, 0.05f, 0.05f, 1}},
        {{0.60f, 0.30f, 0.65f, 1},
         {0.40f, 0.40f, 0.42f, 1},
         {0.87f, 0.70f, 0.55f, 1},
         {0.55f, 0.55f, 0.55f, 1}},
        {{0.92f, 0.92f, 0.90f, 1},
         {0.25f, 0.22f, 0.40f, 1},
         {0.75f, 0.58f, 0.42f, 1},
         {0.35f, 0.20f, 0.10f, 1}},
    }};
    // Numbers past the end wrap round, so 8 gives entry 2. A negative one turns into a large
    // unsigned value first and still lands in the table, though not counted back from the end. The
    // reference stays valid, as the table is static.
    return outfits[static_cast<size_t>(i) % outfits.size()];
}

} // namespace content::assets
