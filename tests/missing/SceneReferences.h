#pragma once
// The references a scene fills in on its components, found through the components' reflected
// fields: objects and components referred to, assets (sounds, textures, styles, meshes), texts
// such as ad unit identifiers, and lists of them. Each is named by its component's class and
// field, so one entry stands for that field on every component of the class in the scene; a
// list also stands for itself as a whole.
//
// Read them from a scene just built, before anything in it wakes: what is filled then is what
// the scene supplied, not what the code looked up for itself.

#include <engine/core/Core.h>

#include <string>
#include <vector>

namespace missingcontent {

struct SceneReference {
    std::string className; // "PickPoint"
    std::string field;     // "civ"
    // -1: the field itself (a list: all of it); else that element of the list.
    int element = -1;
    bool isList = false;

    // "PickPoint.civ", "PickPoint.civ[1]", "PickPoint.civ[]" (the whole list)
    std::string label() const;
    bool operator==(const SceneReference&) const = default;
};

// Every reference the scene's objects (active or not) have filled, once per class and field,
// in the order they are first met.
std::vector<SceneReference> filledReferences(const engine::Scene& scene);

// Leaves the reference empty on every component of its class in the scene: an object, component
// or asset referred to is let go, a text made empty, a list emptied (or one element of it).
// Returns how many components had it filled.
int leaveEmpty(const engine::Scene& scene, const SceneReference& reference);

} // namespace missingcontent
