/*
 * Walks each frame's draw items and overlay commands and keeps the faults found, so a run can be
 * judged once it ends.
 */
#include "FrameChecks.h"

#include <algorithm>
#include <cmath>

namespace missingcontent {

void FrameChecks::fault(std::string what) {
    // The four fixed messages bound the list, however many frames repeat a fault.
    if (std::find(m_faults.begin(), m_faults.end(), what) == m_faults.end())
        m_faults.push_back(std::move(what));
}

void FrameChecks::draw(const engine::RenderFrame& frame) {
    ++m_frames;
    for (const engine::DrawItem& item : frame.items) {
        // An item lacking both records two faults.
        if (!item.mesh) fault("an item to draw without a mesh");
        if (!item.material) fault("an item to draw without a material");
    }
    // The flat layer: a picture or text sized from missing content must still have a place.
    for (const engine::PaintCommand& c : frame.overlay.commands()) {
        const engine::Rect& r = c.rect;
        // Rejects NaN and infinities; zero or negative sizes pass.
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
            !std::isfinite(r.height))
            fault("a painted box without a finite place");
        if (c.kind == engine::PaintCommand::Kind::Text && !std::isfinite(c.fontSize))
            fault("text without a finite size");
    }
}

} // namespace missingcontent
