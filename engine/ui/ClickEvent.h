#pragma once
// What a button does when clicked: a list of handlers bound in the scene. A handler is a
// component's function with a fixed text command or integer, or one that receives the clicked
// object. Handlers whose component is gone are skipped.

#include <engine/core/Core.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ClickEvent {
public:
    struct Binding {
        Ref<Component> target; // empty for a free function
        bool needsTarget = false;
        std::string description; // "GamemangerScript.OnMyClick(pause)"
        std::function<void(Component*, Object& clicked)> call;
    };

    // target.fn(command)
    template <class C>
    void bind(C& target, void (C::*fn)(std::string), std::string command) {
        add(target, describe(target, command),
            [fn, command](Component* c, Object&) { (static_cast<C*>(c)->*fn)(command); });
    }
    template <class C>
    void bind(C& target, void (C::*fn)(const std::string&), std::string command) {
        add(target, describe(target, command),
            [fn, command](Component* c, Object&) { (static_cast<C*>(c)->*fn)(command); });
    }
    // target.fn(id)
    template <class C>
    void bind(C& target, void (C::*fn)(int), int id) {
        add(target, describe(target, std::to_string(id)),
            [fn, id](Component* c, Object&) { (static_cast<C*>(c)->*fn)(id); });
    }
    // target.fn(clicked object)
    template <class C>
    void bind(C& target, void (C::*fn)(Object*)) {
        add(target, describe(target, "clicked"),
            [fn](Component* c, Object& clicked) { (static_cast<C*>(c)->*fn)(&clicked); });
    }
    void bind(std::function<void(Object& clicked)> fn, std::string description = "function");

    void invoke(Object& clicked) const;
    const std::vector<Binding>& bindings() const { return m_bindings; }
    size_t size() const { return m_bindings.size(); }

private:
    static std::string describe(Component& target, const std::string& arg);
    void add(Component& target, std::string description,
             std::function<void(Component*, Object&)> call);

    std::vector<Binding> m_bindings;
};

} // namespace engine
