#pragma once
// Smooths the stair-steps along the 3D scene's edges where the window has no multisampled
// buffers (always on a software rasteriser, where multisampling doubled the level's frame).
// The scene is drawn into a picture of its own; one pass then puts it on the screen, blending
// across the edges it finds by their contrast and direction. Flat surfaces pass through
// untouched, so textures stay sharp.

#include <app/window/ShaderProgram.h>

#include <string>

namespace app::window {

class EdgeSmoother {
public:
    EdgeSmoother() = default;
    EdgeSmoother(const EdgeSmoother&) = delete;
    EdgeSmoother& operator=(const EdgeSmoother&) = delete;
    ~EdgeSmoother();

    bool init(const std::string& shaderHeader, std::string& error);
    // Sends drawing to the picture, `width` by `height` pixels (made again when that changes).
    // Remembers the framebuffer bound before, where finish() draws. False, with drawing left
    // where it was, when no such picture can be made.
    bool begin(int width, int height);
    // The framebuffer drawing goes to between begin() and finish().
    GLuint target() const { return m_framebuffer; }
    // Draws the smoothed picture over the whole of the framebuffer bound at begin().
    void finish();

private:
    bool resize(int width, int height);

    ShaderProgram m_program;
    GLint m_texel = -1, m_picture = -1;
    GLuint m_framebuffer = 0, m_colour = 0, m_depth = 0, m_vao = 0;
    GLint m_screen = 0;
    int m_width = 0, m_height = 0;
    bool m_complete = false;
};

} // namespace app::window
