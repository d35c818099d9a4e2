#pragma once
// Joins the frame loop to a render back end. Before the immediate-mode GUI passes it collects
// the 3D scene (cameras, enabled renderers on active objects, particles, lights); after them it
// lets each painter add its flat layer (the retained interface, the immediate-mode GUI, the
// placeholder ads, in the order they were added) and hands the frame to the back end.

#include <engine/core/System.h>
#include <engine/render/RenderBackend.h>
#include <engine/render/RenderFrame.h>

#include <functional>
#include <vector>

namespace engine {

class RenderSystem final : public System {
public:
    // Adds its layer to `paint` for a screen of the frame's size.
    using Painter = std::function<void(PaintList& paint, int width, int height)>;

    explicit RenderSystem(RenderBackend& backend) : m_backend(backend) {}

    void addPainter(Painter painter) { m_painters.push_back(std::move(painter)); }
    // The frame most recently handed to the back end.
    const RenderFrame& frame() const { return m_frame; }

    void render() override;
    void afterGUI() override;

    // The 3D part of the running engine's scene for a screen of that size.
    static void collectScene(RenderFrame& frame, int width, int height);

private:
    RenderBackend& m_backend;
    std::vector<Painter> m_painters;
    RenderFrame m_frame;
};

} // namespace engine
