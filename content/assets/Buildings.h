#pragma once
// Buildings made in code, each standing on y = 0 with its front facing +z and its footprint
// centred on the origin; vertex-coloured, for the props' material. A model's size is its
// footprint (x across the front, z deep) and height.

#include <engine/render/Mesh.h>

namespace content::assets {

struct Facade {
    engine::Vec4 wall{0.8f, 0.78f, 0.72f, 1};
    engine::Vec4 trim{0.3f, 0.3f, 0.32f, 1}; // roof, sills, doors
    engine::Vec4 glass{0.35f, 0.48f, 0.58f, 1};
};

// An office or flats block: floors of 3 m with a band of windows each, a flat roof with a
// parapet and a lift housing.
engine::Mesh blockModel(engine::Vec3 size, const Facade& f);
// A row shop: a glazed ground floor under a striped awning, flats above.
engine::Mesh shopModel(engine::Vec3 size, const Facade& f, engine::Vec4 awning);
// A house with a pitched roof, a door, windows and a chimney.
engine::Mesh houseModel(engine::Vec3 size, const Facade& f, engine::Vec4 roof);
// A warehouse or factory shed: a low pitched roof, roller doors, a stripe and a loading dock.
engine::Mesh shedModel(engine::Vec3 size, const Facade& f);
// A round tank on legs with a ladder (industrial yards, farms' silos are taller ones).
engine::Mesh tankModel(float radius, float height, engine::Vec4 colour);
// A factory chimney.
engine::Mesh chimneyModel(float height);
// A barn with a red gambrel-ish roof and white-trimmed doors.
engine::Mesh barnModel(engine::Vec3 size);
// A small beach hut or kiosk with a sloping roof.
engine::Mesh hutModel(engine::Vec4 colour);
// A church with a tower and spire.
engine::Mesh churchModel();

} // namespace content::assets
