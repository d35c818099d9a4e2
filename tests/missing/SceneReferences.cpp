/*
 * Finds which references a scene's components have filled, and empties a chosen one. Both entry
 * points walk the objects and their components and reflect each component into an EachField
 * visitor, whose callback sees one field at a time through a FieldRef. The filledReferences
 * function turns what it sees into SceneReference entries; leaveEmpty takes such an entry, matches
 * it by class and field name, and changes the live component through the same kind of FieldRef.
 */
#include "SceneReferences.h"

#include <algorithm>
#include <functional>

namespace missingcontent {

using engine::FieldRef;
using Kind = engine::FieldRef::Kind;

// The element test comes first because an entry for one element also has isList set: element 1 of
// civ gives "civ[1]", while -1 with isList gives "civ[]".
std::string SceneReference::label() const {
    std::string s = className + "." + field;
    if (element >= 0) return s + "[" + std::to_string(element) + "]";
    if (isList) return s + "[]";
    return s;
}

namespace {

// A single value that a scene fills in: a reference, an asset or a text.
bool isReferenceKind(Kind k) {
    return k == Kind::Ref || k == Kind::Asset || k == Kind::String;
}

// A list falls to the default and counts as not filled, so callers must deal with lists before
// asking.
bool filled(const FieldRef& f) {
    switch (f.kind) {
    case Kind::Ref:
        return !f.as<engine::RefBase>().empty();
    case Kind::Asset:
        return f.holdsAsset(f.ptr);
    case Kind::String:
        return !f.as<std::string>().empty();
    default:
        return false;
    }
}

void empty(const FieldRef& f) {
    switch (f.kind) {
    case Kind::Ref:
        f.as<engine::RefBase>().reset();
        break;
    case Kind::Asset:
        f.clearAsset(f.ptr);
        break;
    case Kind::String:
        f.as<std::string>().clear();
        break;
    default:
        break;
    }
}

// Calls `each` with every field of the component, by name.
class EachField : public engine::FieldVisitor {
public:
    explicit EachField(std::function<void(std::string_view, const FieldRef&)> each)
        : m_each(std::move(each)) {}
    void visit(std::string_view name, FieldRef field) override { m_each(name, field); }

private:
    std::function<void(std::string_view, const FieldRef&)> m_each;
};

// A list whose elements are references (an empty list tells nothing of its elements).
bool isReferenceList(const FieldRef& f) {
    // The size check must come before at(), since the first element stands for the kind of all of
    // them.
    if (f.kind != Kind::List || f.list->size(f.ptr) == 0) return false;
    return isReferenceKind(f.list->at(f.ptr, 0).kind);
}

} // namespace

std::vector<SceneReference> filledReferences(const engine::Scene& scene) {
    std::vector<SceneReference> found;
    auto note = [&found](SceneReference r) {
        // Two components of one class report the same field, so an equal entry is dropped and
        // first-met order is kept.
        if (std::find(found.begin(), found.end(), r) == found.end()) found.push_back(std::move(r));
    };
    for (const auto& object : scene.objects()) {
        for (const auto& component : object->components()) {
            const std::string& cls = component->classInfo().name;
            EachField visitor([&](std::string_view name, const FieldRef& f) {
                if (isReferenceKind(f.kind)) {
                    if (filled(f)) note({cls, std::string(name)});
                } else if (isReferenceList(f)) {
                    // The whole list is noted even if its elements are empty. With three elements
                    // and the middle one empty, the entries are [], [0] and [2].
                    note({cls, std::string(name), -1, true});
                    const size_t n = f.list->size(f.ptr);
                    for (size_t i = 0; i < n; ++i)
                        if (filled(f.list->at(f.ptr, i)))
                            note({cls, std::string(name), static_cast<int>(i), true});
                }
            });
            component->reflect(visitor);
        }
    }
    return found;
}

int leaveEmpty(const engine::Scene& scene, const SceneReference& reference) {
    int emptied = 0;
    for (const auto& object : scene.objects()) {
        for (const auto& component : object->components()) {
            if (component->classInfo().name != reference.className) continue;
            EachField visitor([&](std::string_view name, const FieldRef& f) {
                if (name != reference.field) return;
                if (!reference.isList) {
                    // Counted before emptying, because afterwards the field would no longer read
                    // as filled.
                    if (filled(f)) ++emptied;
                    empty(f);
                } else if (f.kind == Kind::List) {
                    const size_t n = f.list->size(f.ptr);
                    if (reference.element < 0) {
                        if (n > 0) ++emptied;
                        f.list->resize(f.ptr, 0);
                    } else if (static_cast<size_t>(reference.element) < n) {
                        // Only this element is cleared and the list keeps its length, so the other
                        // elements keep their indices. A list too short for the index is left
                        // alone and not counted.
                        const FieldRef e =
                            f.list->at(f.ptr, static_cast<size_t>(reference.element));
                        if (filled(e)) ++emptied;
                        empty(e);
                    }
                }
            });
            component->reflect(visitor);
        }
    }
    return emptied;
}

} // namespace missingcontent
