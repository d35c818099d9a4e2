/*
 * Gathers each piece's mesh and world matrix, hides the piece, then gives the merged result to its
 * own filter.
 */
#include <engine/render/MeshCombine.h>
#include <engine/render/MeshRenderer.h>
#include <game/car/ExampleClass.h>

#include <vector>

namespace game {

void ExampleClass::start() {
    auto* own = gameObject().getComponent<engine::MeshFilter>();
    if (!own) return;
    std::vector<engine::CombineInstance> parts;
    for (engine::MeshFilter* f : gameObject().getComponentsInChildren<engine::MeshFilter>()) {
        parts.push_back({f->mesh, f->transform().localToWorldMatrix()});
        f->gameObject().setActive(false);
    }
    auto merged = std::make_shared<engine::Mesh>();
    combineMeshes(*merged, parts);
    own->mesh = merged;
    // The loop switched this object off too, its own filter being among those found.
    gameObject().setActive(true);
}

} // namespace game
