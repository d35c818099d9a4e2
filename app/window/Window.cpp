#include <app/window/Window.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

namespace app::window {

namespace {

void requestContext(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// Whether the current context draws on the CPU (Mesa's llvmpipe and softpipe, SwiftShader).
bool softwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

} // namespace

std::unique_ptr<Window> Window::open(const Settings& settings, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Desktop GL first; a GLES 3 context serves where only that exists (phones, some VMs).
    // Each with antialiasing first, and without where the driver has no such buffers.
    struct Try {
        bool gles, multisample;
    };
    const Try desktopFirst[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    const Try esFirst[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (Try t : settings.preferGLES ? esFirst : desktopFirst) {
        const bool gles = t.gles;
        requestContext(gles, t.multisample ? settings.samples : 0);
        w->m_window =
            SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
        if (!w->m_window) continue;
        w->m_context = SDL_GL_CreateContext(w->m_window);
        if (w->m_context) {
            w->m_gles = gles;
            int buffers = 0, samples = 0;
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
            w->m_samples = buffers > 0 ? samples : 0;
            w->m_software = softwareRasteriser();
            // On a software rasteriser every sample is tested, written and resolved on the CPU:
            // four of them doubled the level's frame. There the renderer smooths the edges.
            if (w->m_samples == 0 || !w->m_software || settings.softwareMultisample) break;
            SDL_GL_DeleteContext(w->m_context);
            w->m_context = nullptr;
        }
        SDL_DestroyWindow(w->m_window);
        w->m_window = nullptr;
    }
    if (!w->m_window || !w->m_context) {
        error = SDL_GetError();
        return nullptr;
    }
    // GLSL ES gives samplers of depth maps no default precision.
    w->m_shaderHeader = w->m_gles ? "#version 300 es\nprecision highp float;\n"
                                    "precision highp sampler2DShadow;\n"
                                  : "#version 330 core\n";
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return w;
}

Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
}

void Window::present() {
    SDL_GL_SwapWindow(m_window);
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(m_window, m_context);
}

PixelSize Window::drawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(m_window, &s.width, &s.height);
    return s;
}

PixelSize Window::windowSize() const {
    PixelSize s;
    SDL_GetWindowSize(m_window, &s.width, &s.height);
    return s;
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(m_window);
}

} // namespace app::window
