#pragma once
// A render back end that draws nothing and checks each frame for what the window's renderer
// takes for granted: every item to draw has a mesh and a material, every painted box and text a
// finite place and size.
// With it the scene's frames are collected and the window's flat layers (the retained
// interface, the immediate-mode screens, the ads) painted as the window would, missing
// textures, styles and all.

#include <engine/render/RenderBackend.h>

#include <string>
#include <vector>

namespace missingcontent {

class FrameChecks : public engine::RenderBackend {
public:
    void draw(const engine::RenderFrame& frame) override;

    int frames() const { return m_frames; }
    // What was wrong, once per kind of fault.
    const std::vector<std::string>& faults() const { return m_faults; }

private:
    void fault(std::string what);
    int m_frames = 0;
    std::vector<std::string> m_faults;
};

} // namespace missingcontent
