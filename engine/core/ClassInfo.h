#pragma once
// What the engine knows about each component class: its name, which per-frame hooks it
// overrides, how to copy it, and the messages and timed routines it answers to by name.
//
// A class declares its named messages and routines once, in an optional static function:
//
//     static void describe(engine::ClassBuilder& c) {
//         c.message("coinIncrement", &CoinController::coinIncrement);
//         c.routine("LevelComplete", &GamemangerScript::LevelComplete);
//     }

#include <engine/core/Component.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
class ComponentPool;
}

namespace Hook {
enum : std::uint32_t {
    FixedUpdate = 1u << 0,
    Update = 1u << 1,
    LateUpdate = 1u << 2,
    OnGUI = 1u << 3,
};
inline constexpr int kListCount = 4;
} // namespace Hook

struct ClassInfo {
    std::string name;
    std::uint32_t hooks = 0;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    // Where the class's components live (ComponentPool.h); made with the first one.
    mutable detail::ComponentPool* pool = nullptr;
    // Whether the class is a kind of each type asked about (by detail::typeSlot; -1: not asked
    // yet), so a lookup by type casts once per class, not on every call.
    mutable std::vector<signed char> isKindOf;
    std::vector<std::pair<std::string, std::function<void(Component&)>>> messages;
    std::vector<std::pair<std::string, std::function<Routine(Component&)>>> routines;

    const std::function<void(Component&)>* findMessage(std::string_view n) const;
    const std::function<Routine(Component&)>* findRoutine(std::string_view n) const;
};

class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : m_info(info) {}

    template <class C>
    ClassBuilder& message(std::string name, void (C::*handler)()) {
        m_info.messages.emplace_back(std::move(name),
                                     [handler](Component& c) { (static_cast<C&>(c).*handler)(); });
        return *this;
    }
    template <class C>
    ClassBuilder& routine(std::string name, Routine (C::*fn)()) {
        m_info.routines.emplace_back(std::move(name),
                                     [fn](Component& c) { return (static_cast<C&>(c).*fn)(); });
        return *this;
    }

private:
    ClassInfo& m_info;
};

namespace detail {

// A small number for each type asked about, for tables indexed by type.
int nextTypeSlot();
template <class T>
int typeSlot() {
    static const int slot = nextTypeSlot();
    return slot;
}

// `c` as a T, or null; the answer for c's class is worked out once.
template <class T>
T* kindCast(Component* c) {
    auto& known = c->classInfo().isKindOf;
    const auto slot = static_cast<size_t>(typeSlot<T>());
    if (slot >= known.size()) known.resize(slot + 1, -1);
    if (known[slot] < 0) known[slot] = dynamic_cast<T*>(c) ? 1 : 0;
    return known[slot] ? static_cast<T*>(c) : nullptr;
}

// "game::GamemangerScript" -> "GamemangerScript", from the compiler's name of T.
template <class T>
constexpr std::string_view rawTypeName() {
    std::string_view p = __PRETTY_FUNCTION__;
    auto start = p.find("T = ") + 4;
    auto end = p.find_first_of(";]", start);
    return p.substr(start, end - start);
}
std::string shortTypeName(std::string_view qualified);

template <class T>
constexpr std::uint32_t hooksOf() {
    using Base = void (Component::*)();
    std::uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Base>) h |= Hook::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), Base>) h |= Hook::Update;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Base>) h |= Hook::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), Base>) h |= Hook::OnGUI;
    return h;
}

void registerClass(const ClassInfo& info);

} // namespace detail

template <class T>
const ClassInfo& classInfoOf() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static const ClassInfo* info = [] {
        auto* i = new ClassInfo;
        i->name = detail::shortTypeName(detail::rawTypeName<T>());
        i->hooks = detail::hooksOf<T>();
        if constexpr (std::is_copy_constructible_v<T>) {
            i->clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::unique_ptr<Component>(new (classInfoOf<T>())
                                                      T(static_cast<const T&>(c)));
            };
        }
        if constexpr (requires(ClassBuilder & b) { T::describe(b); }) {
            ClassBuilder b(*i);
            T::describe(b);
        }
        detail::registerClass(*i);
        return i;
    }();
    return *info;
}

// Every component class used so far, by name (for the runner and the inspector).
const ClassInfo* findClass(std::string_view name);

} // namespace engine
