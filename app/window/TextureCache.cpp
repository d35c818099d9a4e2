/*
 * Maps engine textures to GL textures, uploading on first use and when the content changes.
 * Entries hold weak references, so the cache does not keep a texture alive; the GL side of a dead
 * one remains until collect runs. The cache owns the ids it hands out, and uploading changes the
 * current GL_TEXTURE_2D binding.
 */
#include <app/window/TextureCache.h>

namespace app::window {

TextureCache::~TextureCache() {
    for (auto& [key, e] : m_entries)
        glDeleteTextures(1, &e.id);
    if (m_white) glDeleteTextures(1, &m_white);
}

GLuint TextureCache::white() {
    if (!m_white) {
        const std::uint8_t texel[4] = {255, 255, 255, 255};
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // GL's default minifying filter expects mipmaps; with this single level the texture would
        // be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return m_white;
}

GLuint TextureCache::get(const engine::TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white();
    Entry& e = m_entries[texture.get()];
    // A new texture can be allocated at a dead one's address and find its entry. Comparing owners
    // tells them apart even when the versions agree; a fresh entry has no owner, so it counts as
    // stale too.
    const bool stale = e.texture.owner_before(texture) || texture.owner_before(e.texture);
    if (!e.id) glGenTextures(1, &e.id);
    // An upload reuses the existing id, so a changed texture keeps its GL name.
    if (stale || e.version != texture->version || e.texture.expired()) {
        upload(*texture, e.id);
        e.texture = texture;
        e.version = texture->version;
    }
    return e.id;
}

void TextureCache::collect() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            // Erasing returns the next iterator, so the loop must not advance as well.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::upload(const engine::Texture& t, GLuint id) {
    ++m_uploads;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.smooth) {
        // Ground and road textures repeat far into the distance; mipmaps keep them calm.
        glGenerateMipmap(GL_TEXTURE_2D);
        // Needs the mipmaps generated just above, which are rebuilt with every upload.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

} // namespace app::window
