#pragma once
// Scene-side drawing data: which mesh an object shows and with which materials. The window's
// renderer draws every enabled renderer on an active object; the headless runner draws nothing.

#include <engine/core/Core.h>
#include <engine/render/Material.h>
#include <engine/render/Mesh.h>

#include <vector>

namespace engine {

class MeshFilter : public Component {
public:
    MeshPtr mesh;
    void reflect(FieldVisitor& v) override { v("mesh", mesh); }
};

class Renderer : public Behaviour {
public:
    std::vector<MaterialPtr> materials;

    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void setMaterial(MaterialPtr m) {
        if (materials.empty())
            materials.push_back(std::move(m));
        else
            materials.front() = std::move(m);
    }
    void reflect(FieldVisitor& v) override { v("materials", materials); }
};

class MeshRenderer : public Renderer {};

} // namespace engine
