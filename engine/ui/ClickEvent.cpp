#include <engine/ui/ClickEvent.h>

namespace engine {

void ClickEvent::bind(std::function<void(Object&)> fn, std::string description) {
    m_bindings.push_back(
        {{}, false, std::move(description), [fn = std::move(fn)](Component*, Object& o) {
             fn(o);
         }});
}

std::string ClickEvent::describe(Component& target, const std::string& arg) {
    // The handler's class and argument; the function itself has no name at run time.
    return fmt::format("{}({})", target.typeName(), arg);
}

void ClickEvent::add(Component& target, std::string description,
                     std::function<void(Component*, Object&)> call) {
    m_bindings.push_back({Ref<Component>(&target), true, std::move(description), std::move(call)});
}

void ClickEvent::invoke(Object& clicked) const {
    // A handler may load a scene or change the bindings; work from a copy.
    auto bindings = m_bindings;
    for (auto& b : bindings) {
        Component* c = b.target.get();
        if (b.needsTarget && !c) continue;
        b.call(c, clicked);
    }
}

} // namespace engine
