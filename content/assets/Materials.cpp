#include <content/assets/Materials.h>

namespace content::assets {

engine::MaterialPtr litColour(engine::Vec4 colour, std::string name) {
    auto m = std::make_shared<engine::Material>("Lit", colour);
    m->name = std::move(name);
    // Placeholder geometry is seen from every side; winding need not be kept in mind.
    m->doubleSided = true;
    return m;
}

} // namespace content::assets
