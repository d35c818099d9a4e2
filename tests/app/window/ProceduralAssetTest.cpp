// The models and sounds made in code, held to what the window relies on: faces wound the way
// the renderer culls (front along cross(b - a, c - a), the side their normals show), closed
// shapes facing outwards, and clips that loop without a click or stay within full scale.

#include <content/assets/BusModel.h>
#include <content/assets/Meshes.h>
#include <content/assets/Sounds.h>
#include <content/assets/StreetProps.h>
#include <content/assets/SynthClips.h>

#include <gtest/gtest.h>

#include <cmath>

namespace procedural_asset_test {

namespace {

using engine::Vec3;

TEST(ProceduralAssetTest, FacesWindTheWayTheirNormalsPoint) {
    namespace a = content::assets;
    const std::pair<const char*, engine::MeshPtr> meshes[] = {
        {"bus body", a::busBodyMesh()}, {"bus glass", a::busGlassMesh()},
        {"wheel", a::wheelMesh()},      {"plane", a::plane(10, 40)},
        {"box", a::box(Vec3(1, 2, 3))}, {"bus stop", a::busStopMesh()},
        {"tree", a::treeMesh()},
    };
    for (const auto& [name, m] : meshes) {
        ASSERT_EQ(m->normals.size(), m->vertices.size()) << name;
        int wrong = 0;
        for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
            const Vec3 &p0 = m->vertices[m->triangles[t]], &p1 = m->vertices[m->triangles[t + 1]],
                       &p2 = m->vertices[m->triangles[t + 2]];
            const Vec3 front = glm::cross(p1 - p0, p2 - p0);
            if (glm::dot(front, m->normals[m->triangles[t]]) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << name;
    }
}

TEST(ProceduralAssetTest, AWheelFacesOutwards) {
    // The wheel is convex about its centre, so every face looks away from it.
    const auto m = content::assets::wheelMesh();
    int inward = 0;
    for (size_t t = 0; t + 2 < m->triangles.size(); t += 3) {
        const Vec3 centroid = (m->vertices[m->triangles[t]] + m->vertices[m->triangles[t + 1]] +
                               m->vertices[m->triangles[t + 2]]) /
                              3.0f;
        if (glm::dot(m->normals[m->triangles[t]], centroid) < -1e-4f) ++inward;
    }
    EXPECT_EQ(inward, 0);
}

TEST(ProceduralAssetTest, SoundsStayInRangeAndTheLoopsJoinSmoothly) {
    namespace a = content::assets;
    struct Case {
        const char* what;
        engine::AudioClipPtr clip;
        bool loops;
        float minSeconds, maxSeconds;
    } cases[] = {
        {"engine hum", a::engineHum(), true, 0.5f, 3},
        {"menu music", a::menuMusic(), true, 8, 40},
        {"explosion", a::explosion(), false, 1, 4},
        {"click", a::buttonClick(), false, 0.01f, 0.2f},
        {"pick-up chime", a::pickUpChime(), false, 0.1f, 2},
    };
    for (const auto& c : cases) {
        const auto& s = c.clip->samples();
        ASSERT_FALSE(s.empty()) << c.what;
        EXPECT_GE(c.clip->length(), c.minSeconds) << c.what;
        EXPECT_LE(c.clip->length(), c.maxSeconds) << c.what;
        float peak = 0, step = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            if (i > 0) step = std::max(step, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_LE(peak, 1.0f) << c.what;
        EXPECT_GT(peak, 0.1f) << c.what;
        // A loop's end runs into its start no more sharply than its samples do anywhere.
        if (c.loops) {
            EXPECT_LE(std::fabs(s.front() - s.back()), step * 1.5f) << c.what;
        }
    }
}

} // namespace

} // namespace procedural_asset_test
