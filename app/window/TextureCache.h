#pragma once
// Textures on the GPU, uploaded once and again only when their version changes; row 0 of a
// texture is uploaded first, so texture coordinate v = 0 is its top row.

#include <engine/render/Texture.h>

#include <epoxy/gl.h>

#include <unordered_map>

namespace app::window {

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The GL texture of `texture`; a white texel for none.
    GLuint get(const engine::TexturePtr& texture);
    GLuint white();
    void collect();
    size_t uploads() const { return m_uploads; }

private:
    struct Entry {
        std::weak_ptr<engine::Texture> texture;
        std::uint64_t version = 0;
        GLuint id = 0;
    };
    void upload(const engine::Texture& texture, GLuint id);

    std::unordered_map<const engine::Texture*, Entry> m_entries;
    GLuint m_white = 0;
    size_t m_uploads = 0;
};

} // namespace app::window
