#pragma once
// How a surface is drawn: a shader by name, a colour, a texture, and the queue it draws in.
//
// Shaders the renderer knows: "Lit" (lit by the scene's lights, coloured and textured), "Unlit"
// (colour times texture) and "UnlitAlpha" (unlit, alpha-blended, no depth writes, drawn in the
// transparent queue after the opaque one).

#include <engine/core/Field.h>
#include <engine/math/Math.h>
#include <engine/render/Texture.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

class Material : public Asset {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(std::string shaderName, Vec4 color = Vec4(1));
    // A material from shader source text of the form
    //   shader "UnlitAlpha" { queue transparent; blend alpha; zwrite off; color _Color = (1,1,1,1);
    //                         texture _MainTex; }
    // Unknown statements are ignored; the named shader must be one the renderer knows.
    static std::shared_ptr<Material> fromSource(std::string_view source);

    std::string shader = "Lit";
    Vec4 color{1};
    TexturePtr mainTexture;
    Vec2 textureScale{1};
    int renderQueue = kOpaqueQueue;
    bool blend = false;     // alpha blending
    bool depthWrite = true; // writes the depth buffer
    bool doubleSided = false;

    // Named properties of source-built materials; "_Color" and "_MainTex" are the colour and
    // the texture above.
    void setColor(std::string_view property, Vec4 value);
    Vec4 getColor(std::string_view property) const;
    void setTexture(std::string_view property, TexturePtr texture);
    TexturePtr getTexture(std::string_view property) const;
    bool hasProperty(std::string_view property) const;

private:
    std::map<std::string, Vec4, std::less<>> m_colors;
    std::map<std::string, TexturePtr, std::less<>> m_textures;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine
