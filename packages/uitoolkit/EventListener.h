#pragma once
// The toolkit's click listener of one object. Anything may add handlers to it; each click on the
// object's button calls them all, in the order they were added, with the clicked object, right
// after the button's own handlers. Handlers whose component has gone are skipped.
//
// What it needs of the object: a retained-interface button, which delivers the click.

#include <engine/core/Core.h>
#include <engine/ui/ClickEvent.h>

namespace uitoolkit {

class EventListener final : public engine::Component {
public:
    // The handlers; bind one with onClick.bind(target, &C::handler), handler(Object* clicked).
    engine::ClickEvent onClick;

    // The listener of `object`, added to it when it has none yet.
    static EventListener& get(engine::Object& object);

    void onPointerClick() override;
};

} // namespace uitoolkit
