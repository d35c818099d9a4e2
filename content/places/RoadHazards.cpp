/*
 * Puts one object in the scene for each prop of the layout, at its lane point and turned along the
 * road. The object itself carries the collider and the game component, while a child named "looks"
 * carries the mesh, so the looks can turn without the zone turning. Pickups and coins get a
 * trigger; explosive crates get a solid box and share one switched-off explosion.
 */
#include <content/assets/RoadItems.h>
#include <content/assets/Sounds.h>
#include <content/assets/StreetProps.h>
#include <content/assets/SynthClips.h>
#include <content/places/RoadHazards.h>
#include <engine/anim/Animation.h>
#include <engine/audio/AudioSource.h>
#include <engine/physics/Physics.h>
#include <game/bus/BusCollisions.h>
#include <game/bus/CoinHandler.h>
#include <game/bus/ExplosiveScript.h>
#include <game/bus/PickupSounds.h>
#include <game/data/Tags.h>

#include <map>
#include <string>

namespace content::places {

using engine::Object;
using engine::Vec3;

namespace {

// The burst of an explosion: it flares up and dies away in a second and a half, with a bang.
Object& explosionTemplate(engine::Scene& scene) {
    // Switched off before the playOnAwake sound is added, so that building the template sets off
    // no bang. The flare's track finds the child by its name, so "burst" must read the same in
    // both places.
    Object& o = scene.createObject("Explosiveobj");
    o.setActive(false);
    Object& burst = scene.createObject("burst", &o);
    assets::showProp(burst, assets::explosionMesh());
    auto& bang = o.addComponent<engine::AudioSource>();
    bang.clip = assets::explosion();
    bang.playOnAwake = true;
    engine::AnimationClip flare;
    flare.name = "flare";
    flare.length = 1.5f;
    flare.wrapMode = engine::WrapMode::Once;
    engine::AnimationTrack t;
    t.path = "burst";
    // The burst grows from a fifth of its size to 1.2 times at a quarter second, settles to full
    // size at one second and shrinks to nothing at 1.5, the clip's length.
    t.scale = {{0, Vec3(0.2f)}, {0.25f, Vec3(1.2f)}, {1.0f, Vec3(1.0f)}, {1.5f, Vec3(0.0f)}};
    flare.tracks.push_back(t);
    o.addComponent<engine::Animation>().addClip(std::move(flare));
    return o;
}

// A coin turns on the spot, once every two seconds, to catch the eye.
void spin(Object& coin) {
    engine::AnimationClip clip;
    clip.name = "spin";
    clip.length = 2;
    clip.wrapMode = engine::WrapMode::Loop;
    engine::AnimationTrack t;
    t.path = "looks";
    // Five keys a quarter turn apart, from 0 degrees at 0 s to 360 at 2 s. Keys at 0 and 360 alone
    // would be the same orientation, with no turn between them.
    for (int k = 0; k <= 4; ++k)
        t.rotation.push_back({0.5f * static_cast<float>(k),
                              engine::math::euler(Vec3(0, 90.0f * static_cast<float>(k), 0))});
    clip.tracks.push_back(std::move(t));
    coin.addComponent<engine::Animation>().addClip(std::move(clip));
}

void trigger(Object& o) {
    auto& zone = o.addComponent<engine::BoxCollider>();
    zone.isTrigger = true;
    zone.size = kPropZone;
    // With a zone 4 m high the centre lies at 1.9, so the trigger reaches from 0.1 m below the
    // object's origin to 3.9 m above it.
    zone.center = Vec3(0, kPropZone.y / 2 - 0.1f, 0);
}

// The tag also begins the object's name. It is read as a C string, so the tag constants must end
// in a null.
const char* tagOf(PropKind k) {
    switch (k) {
    case PropKind::HealthPack:
        return game::tags::kHealthPack.data();
    case PropKind::FuelPack:
        return game::tags::kFuelPack.data();
    case PropKind::OilBarrel:
        return game::tags::kOilBarrel.data();
    default:
        return "";
    }
}

engine::MeshPtr meshOf(PropKind k) {
    switch (k) {
    case PropKind::HealthPack:
        return assets::healthPackMesh();
    case PropKind::FuelPack:
        return assets::fuelPackMesh();
    case PropKind::OilBarrel:
        return assets::oilBarrelMesh();
    case PropKind::Explosive:
        return assets::explosiveMesh();
    case PropKind::Coin:
        return assets::coinMesh();
    }
    return assets::coinMesh();
}

} // namespace

void buildRoadHazards(engine::Scene& scene, const RoadPlan& plan) {
    Object& sounds = scene.createObject("PickupSounds");
    sounds.addComponent<engine::AudioSource>();
    auto& player = sounds.addComponent<game::PickupSounds>();
    player.pickupClip = assets::pickUpChime();
    player.explosionClip = assets::explosion();

    // Made at the first explosive crate and shared by the later ones, so a layout without crates
    // gets no template.
    Object* blast = nullptr;
    std::map<PropKind, int> count;
    for (const Prop& p : plan.layout().props) {
        const float at = plan.distanceAlong(p.road, p.at);
        const Vec3 centre = plan.lanePoint(p.road, at, p.side);
        const float yaw = yawOf(plan.line(p.road).directionAt(at));
        // Numbers run from 1 within each kind, in the order of the layout.
        const int n = ++count[p.kind];
        Object* o = nullptr;
        switch (p.kind) {
        case PropKind::HealthPack:
        case PropKind::FuelPack:
        case PropKind::OilBarrel:
            o = &scene.createObject(std::string(tagOf(p.kind)) + "_" + std::to_string(n));
            o->setTag(tagOf(p.kind));
            trigger(*o);
            o->addComponent<game::BusCollisions>();
            break;
        case PropKind::Coin: {
            o = &scene.createObject("coin_" + std::to_string(n));
            trigger(*o);
            // Until the bus is spawned this is its template; the bus points every coin at itself
            // when it comes (CoinBusLink).
            o->addComponent<game::CoinHandler>();
            break;
        }
        case PropKind::Explosive: {
            if (!blast) blast = &explosionTemplate(scene);
            o = &scene.createObject("ExplosiveScript_" + std::to_string(n));
            // Solid, so the bus meets it as a collision.
            auto& crate = o->addComponent<engine::BoxCollider>();
            crate.size = Vec3(1.0f);
            crate.center = Vec3(0, 0.5f, 0);
            o->addComponent<game::ExplosiveScript>().Explosiveobj = blast;
            break;
        }
        }
        o->transform().setPosition(centre);
        o->transform().setEulerAngles(Vec3(0, yaw + (p.kind == PropKind::Coin ? 90.0f : 0.0f), 0));
        Object& looks = scene.createObject("looks", o);
        assets::showProp(looks, meshOf(p.kind));
        if (p.kind == PropKind::Coin) spin(*o);
    }
}

} // namespace content::places
