#pragma once
// A light of the scene. The renderer uses the first enabled directional light as the sun and
// adds an ambient term.

#include <engine/core/Core.h>

namespace engine {

class Light : public Behaviour {
public:
    enum class Type { Directional, Point };
    Type type = Type::Directional; // a directional light shines along its forward (+z) axis
    Vec4 color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    float range = 10; // point lights

    void reflect(FieldVisitor& v) override {
        v("type", type);
        v("color", color);
        v("intensity", intensity);
        v("range", range);
    }
};

} // namespace engine
