#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, or an OpenGL ES 3.0 one
// where desktop GL is missing, multisampled where the driver offers it on a GPU. GL calls
// go through libepoxy, which needs no set-up.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace app::window {

struct PixelSize {
    int width = 0, height = 0;
};

class Window {
public:
    struct Settings {
        std::string title = "Busline";
        int width = 1280, height = 720;
        bool vsync = true;
        // Try OpenGL ES 3.0 before desktop GL (to check the phone's path on a desktop).
        bool preferGLES = false;
        // Samples per pixel of antialiasing to ask for (0: none). A software rasteriser gets
        // none unless `softwareMultisample` (to measure what they cost there).
        int samples = 4;
        bool softwareMultisample = false;
    };

    // Null, with `error` set, when no window or context could be made. SDL's video must be
    // initialised.
    static std::unique_ptr<Window> open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the back buffer.
    void present();
    // Makes this window's context the one GL calls go to (where a process has several).
    void makeCurrent();
    // Size of the GL drawable (what the renderer draws into) and of the window in the
    // coordinates SDL reports mouse positions in; they differ on high-density screens.
    PixelSize drawableSize() const;
    PixelSize windowSize() const;
    // The shader header this context wants ("#version 330 core" or the GLES one).
    const std::string& shaderHeader() const { return m_shaderHeader; }
    bool isGLES() const { return m_gles; }
    // Samples per pixel of the window's antialiasing (0: none; the renderer should smooth
    // the edges itself, see GLRenderer::setSmoothEdges).
    int samples() const { return m_samples; }
    // The context draws on the CPU (a virtual display, a machine without a GPU driver).
    bool isSoftware() const { return m_software; }
    SDL_Window* sdl() const { return m_window; }
    std::uint32_t id() const;

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_gles = false;
    bool m_software = false;
    int m_samples = 0;
    std::string m_shaderHeader;
};

} // namespace app::window
