/*
 * Finds or adds an object's click listener and hands each delivered click to its handlers.
 */
#include <packages/uitoolkit/EventListener.h>

namespace uitoolkit {

EventListener& EventListener::get(engine::Object& object) {
    // Reusing it keeps every caller's handlers in one list.
    if (auto* existing = object.getComponent<EventListener>()) return *existing;
    return object.addComponent<EventListener>();
}

void EventListener::onPointerClick() {
    onClick.invoke(gameObject());
}

} // namespace uitoolkit
