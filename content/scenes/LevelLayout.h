#pragma once
// What makes one level scene a place of its own: its roads, where the bus starts, the stops of
// each level it serves, the props on its roads and the kind of place its scenery makes. The
// place kit (content/places) builds everything else from this: road surfaces with kerbs,
// pavements, markings and colliders, the lanes of the road network, the land the roads run
// through, the fall zone under it, the scenery along the roads and the environment objects.
//
// Roads are centre lines through corner points; the kit rounds each corner with `cornerRadius`.
// A road that begins or ends on another road's centre line joins it there (a T junction); two
// roads crossing make two such joins. Road 0 is the route: the bus starts on it, `spawnAt`
// metres from its first point, heading along it, and its last point lies beyond the finish.
// Places on a road are given by a point (x, z) on or near its centre line, which the kit takes
// to the nearest point of the rounded line, and a side: +1 the lane on the right-hand side of
// the road seen in its direction, -1 the lane on the left, 0 the centre line.

#include <engine/math/Math.h>

#include <string>
#include <vector>

namespace content {

// The kinds of place; each has its own buildings, trees, colours and street furniture.
enum class Place {
    TownCentre,
    Suburbs,
    Industrial,
    Seaside,
    Village,
    OldTown,
    City,
    Hills,
    Farmland,
    Lakeside
};

struct Road {
    std::vector<engine::Vec3> points; // corner points of the centre line; y is the surface
    float width = 10;                 // asphalt, two lanes
    float pavement = 3;               // each side, behind a kerb
    float land = 50;                  // solid land each side of the centre line
    float cornerRadius = 25;

    bool operator==(const Road&) const = default;
};

// A stop: a pick point in the lane on `side` of road `road`, its passengers on the kerb beside.
struct Stop {
    int level = 1;
    int road = 0;
    engine::Vec2 at{0};
    int side = 1;

    bool operator==(const Stop&) const = default;
};

enum class PropKind { HealthPack, FuelPack, OilBarrel, Explosive, Coin };

// A prop in the lane on `side` (0: on the centre line).
struct Prop {
    PropKind kind = PropKind::Coin;
    int road = 0;
    engine::Vec2 at{0};
    int side = 1;

    bool operator==(const Prop&) const = default;
};

// A trap prop that swings or springs on the land beside a road (DT_01 to DT_06 by number).
struct Trap {
    int kind = 1;
    int road = 0;
    engine::Vec2 at{0};
    int side = 1;

    bool operator==(const Trap&) const = default;
};

struct LevelLayout {
    int sceneNumber = 1; // "scene1" to "scene10"
    Place place = Place::TownCentre;
    std::string description; // what the place is, for its maintainers and the README
    std::vector<Road> roads;
    float spawnAt = 20;
    // Metres of road 0 from the spawn that traffic never enters (the first lesson's straight).
    float trafficFreeLeadIn = 0;
    int trafficVehicles = 10;
    std::vector<Stop> stops;
    std::vector<Prop> props;
    std::vector<Trap> traps;

    // Equal layouts build the same scene: the scenery's meshes are kept for an equal one.
    bool operator==(const LevelLayout&) const = default;
};

// The ten level scenes, scene 1 first.
const std::vector<LevelLayout>& levelLayouts();
const LevelLayout& levelLayout(int sceneNumber);

} // namespace content
