/*
 * Finds component classes by name and, within a class, its messages and routines; an unknown name
 * gives null. registerClass() fills the map that findClass() reads, which holds bare pointers, so
 * a registered ClassInfo must stay alive.
 */
#include <engine/core/ClassInfo.h>
#include <engine/core/Routine.h>

#include <atomic>
#include <map>

namespace engine {

const std::function<void(Component&)>* ClassInfo::findMessage(std::string_view n) const {
    for (auto& [name, fn] : messages)
        if (name == n) return &fn;
    return nullptr;
}

const std::function<Routine(Component&)>* ClassInfo::findRoutine(std::string_view n) const {
    for (auto& [name, fn] : routines)
        if (name == n) return &fn;
    return nullptr;
}

namespace {
// Made on first use, so classes can register during static initialisation.
std::map<std::string, const ClassInfo*, std::less<>>& classes() {
    static std::map<std::string, const ClassInfo*, std::less<>> m;
    return m;
}
} // namespace

namespace detail {

int nextTypeSlot() {
    static std::atomic<int> next{0};
    return next++;
}

std::string shortTypeName(std::string_view q) {
    // Drop namespaces, but not inside template arguments.
    int depth = 0;
    // In "game::Box<a::B>" the outer "::" sets this to 6 and the inner one is skipped at depth 1,
    // leaving "Box<a::B>".
    size_t cut = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        if (q[i] == '<')
            ++depth;
        else if (q[i] == '>')
            --depth;
        else if (depth == 0 && q[i] == ':' && i + 1 < q.size() && q[i + 1] == ':')
            cut = i + 2;
    }
    return std::string(q.substr(cut));
}

void registerClass(const ClassInfo& info) {
    // emplace keeps the first class registered under a short name.
    classes().emplace(info.name, &info);
}

} // namespace detail

const ClassInfo* findClass(std::string_view name) {
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : it->second;
}

} // namespace engine
