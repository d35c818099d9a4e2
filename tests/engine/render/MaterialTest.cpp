// Materials built from shader source text, as the backdrop's quad is.

#include <engine/render/Material.h>

#include <gtest/gtest.h>

namespace material_test {

namespace {

using engine::Material;
using engine::Vec4;

// The body ends in a made-up statement, which must not cost the material the settings declared
// before it.
TEST(MaterialSource, GivesTheNamedShaderItsQueueBlendingAndProperties) {
    auto m = Material::fromSource(R"(
        shader "UnlitAlpha" {
            queue transparent; blend alpha; zwrite off;
            color _Color = (1, 0.5, 0.25, 0.75);
            texture _MainTex;
            mystery statement;
        })");
    EXPECT_EQ(m->shader, "UnlitAlpha");
    EXPECT_EQ(m->renderQueue, Material::kTransparentQueue);
    EXPECT_TRUE(m->blend);
    EXPECT_FALSE(m->depthWrite);
    // Exact comparison holds because all four numbers have exact binary forms.
    EXPECT_EQ(m->getColor("_Color"), Vec4(1, 0.5f, 0.25f, 0.75f));
    // Declaring a texture without a value is enough to make it a property.
    EXPECT_TRUE(m->hasProperty("_MainTex"));
    EXPECT_FALSE(m->hasProperty("_Other"));
}

// The body is empty, so each value checked here is a default.
TEST(MaterialSource, DefaultsToAnOpaqueLitSurface) {
    auto m = Material::fromSource(R"(shader "Lit" { })");
    EXPECT_EQ(m->shader, "Lit");
    EXPECT_EQ(m->renderQueue, Material::kOpaqueQueue);
    EXPECT_FALSE(m->blend);
    EXPECT_TRUE(m->depthWrite);
    // Vec4(1) sets all four components, so this is opaque white.
    EXPECT_EQ(m->color, Vec4(1));
}

} // namespace

} // namespace material_test
