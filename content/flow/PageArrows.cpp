/*
 * Derives both arrows from the pages' own active flags every frame, keeping no state.
 */
#include <content/flow/PageArrows.h>

namespace content {

namespace {
// A missing page counts as not shown, leaving its arrow interactable.
bool shown(const engine::Ref<engine::Object>& page) {
    return page && page->activeSelf();
}
} // namespace

void PageArrows::lateUpdate() {
    if (previousArrow) previousArrow->interactable = !shown(firstPage);
    if (nextArrow) nextArrow->interactable = !shown(secondPage);
}

} // namespace content
