/*
 * Holds the plans of the ten level scenes as plain data: one function per scene fills a
 * LevelLayout, makeLayouts gathers them, and levelLayouts keeps the list in a static from which
 * levelLayout picks by scene number. Stops, props and traps name a road by its index in the same
 * layout's `roads`, so inserting or reordering a road means renumbering them. Between them the
 * scenes serve levels 1 to 20, each level in a single scene with its stops listed in driving
 * order.
 */
#include <content/scenes/LevelLayout.h>

#include <stdexcept>

namespace content {

using engine::Vec2;
using engine::Vec3;

namespace {

using K = PropKind;

// Each scene's finish lies where its road ends: the bus starts far from it and the roads stay
// clear of it until the last stretch of road 0, beyond the last stop.

LevelLayout townCentre() {
    LevelLayout l;
    l.sceneNumber = 1;
    l.place = Place::TownCentre;
    l.description = "Town centre: a long high street of shops and offices running north, with "
                    "side streets round a block; the first 300 m are a straight, empty lesson.";
    // Roads 1 and 2 both start on the high street at z = -540, which makes a crossroads there;
    // road 2 then goes round the block and rejoins road 0 at z = -480.
    l.roads = {
        {{Vec3(0, 0, -900), Vec3(0, 0, -370)}},
        {{Vec3(0, 0, -540), Vec3(-150, 0, -540)}},
        {{Vec3(0, 0, -540), Vec3(150, 0, -540), Vec3(150, 0, -480), Vec3(0, 0, -480)}},
    };
    l.spawnAt = 20;
    // Counted from the spawn, not from the road's first point: the bus starts at -900 + 20 = -880,
    // so traffic keeps out as far as -880 + 330 = -550, ten metres short of the crossing.
    l.trafficFreeLeadIn = 330;
    l.stops = {{1, 0, Vec2(0, -510)}, {1, 0, Vec2(0, -440)}};
    // The number after a prop's kind is its road, whereas a stop begins with its level. Each
    // layout keeps its explosive on the centre line of a road other than 0, so a bus that stays on
    // the route does not meet one.
    l.props = {{K::Coin, 0, Vec2(0, -570), 1},        {K::Coin, 0, Vec2(0, -560), 1},
               {K::FuelPack, 2, Vec2(150, -510), 1},  {K::HealthPack, 1, Vec2(-100, -540), 1},
               {K::OilBarrel, 2, Vec2(70, -540), -1}, {K::Coin, 0, Vec2(0, -420), -1},
               {K::Explosive, 1, Vec2(-70, -540), 0}};
    return l;
}

LevelLayout suburbs() {
    LevelLayout l;
    l.sceneNumber = 2;
    l.place = Place::Suburbs;
    l.description = "Suburbs: a winding avenue of houses and gardens with two quiet closes.";
    l.roads = {
        {{Vec3(0, 0, -700), Vec3(0, 0, -560), Vec3(120, 0, -480), Vec3(120, 0, -300),
          Vec3(60, 0, -200)}},
        {{Vec3(0, 0, -640), Vec3(-150, 0, -640), Vec3(-150, 0, -460)}},
        {{Vec3(120, 0, -400), Vec3(280, 0, -400), Vec3(280, 0, -560)}},
    };
    // Both stops lie on the straight at x = 120, 40 m before and 60 m after the close that leaves
    // it at z = -400. The side is left out, so the default of 1 applies.
    l.stops = {{2, 0, Vec2(120, -440)}, {2, 0, Vec2(120, -340)}};
    l.props = {{K::Coin, 0, Vec2(0, -600), 1},         {K::Coin, 0, Vec2(0, -590), 1},
               {K::HealthPack, 1, Vec2(-80, -640), 1}, {K::FuelPack, 0, Vec2(120, -370), -1},
               {K::OilBarrel, 2, Vec2(200, -400), 1},  {K::Explosive, 2, Vec2(280, -480), 0}};
    // This is kind 2 on road 1; a trap carries no level number.
    l.traps = {{2, 1, Vec2(-150, -560), 1}};
    return l;
}

LevelLayout industrial() {
    LevelLayout l;
    l.sceneNumber = 3;
    l.place = Place::Industrial;
    l.description = "Industrial estate: sheds, tanks and chimneys on a road heading west, a "
                    "loop through the yards to the south and a dead-end spur to a depot.";
    // The loop starts on the route at x = 200 and ends on it at (-40, 50), so a bus can leave and
    // rejoin; the spur at x = 20 touches the route only at its first point.
    l.roads = {
        {{Vec3(320, 0, 0), Vec3(120, 0, 0), Vec3(60, 0, 50), Vec3(-250, 0, 50)}},
        {{Vec3(200, 0, 0), Vec3(200, 0, -110), Vec3(-40, 0, -110), Vec3(-40, 0, 50)}},
        {{Vec3(20, 0, 50), Vec3(20, 0, 170)}},
    };
    // Level 3 stays on the route. Level 15 turns off at x = 200, 100 m after the spawn at 320 - 20
    // = 300, and has its five stops along the loop in the direction it is drawn.
    l.stops = {{3, 0, Vec2(250, 0)},     {3, 0, Vec2(-100, 50)},  {3, 0, Vec2(-170, 50)},
               {15, 1, Vec2(200, -35)},  {15, 1, Vec2(200, -75)}, {15, 1, Vec2(150, -110)},
               {15, 1, Vec2(105, -110)}, {15, 1, Vec2(60, -110)}};
    l.props = {{K::Coin, 0, Vec2(160, 0), 1},        {K::Coin, 0, Vec2(150, 0), 1},
               {K::OilBarrel, 0, Vec2(-20, 50), -1}, {K::FuelPack, 2, Vec2(20, 120), 1},
               {K::HealthPack, 2, Vec2(20, 85), 1},  {K::Explosive, 1, Vec2(-10, -110), 0},
               {K::OilBarrel, 1, Vec2(-40, -50), 1}};
    l.traps = {{4, 1, Vec2(60, -110), -1}, {3, 0, Vec2(-60, 50), 1}};
    return l;
}

LevelLayout seaside() {
    LevelLayout l;
    l.sceneNumber = 4;
    l.place = Place::Seaside;
    l.description = "Seaside: a promenade of beach huts and palms along the shore, with a loop "
                    "through the holiday streets behind it.";
    // Road 2 joins road 1 at (150, -340), not the promenade, so it can be reached only through the
    // loop.
    l.roads = {
        {{Vec3(0, 0, -620), Vec3(0, 0, 40)}},
        {{Vec3(0, 0, -480), Vec3(150, 0, -480), Vec3(150, 0, -200), Vec3(0, 0, -200)}},
        {{Vec3(150, 0, -340), Vec3(260, 0, -340)}},
    };
    // Level 16 shares the promenade with level 4 as far as z = -510, then turns off at -480 for
    // its last three stops.
    l.stops = {{4, 0, Vec2(0, -540)},   {4, 0, Vec2(0, -400)},    {4, 0, Vec2(0, -300)},
               {4, 0, Vec2(0, -120)},   {16, 0, Vec2(0, -570)},   {16, 0, Vec2(0, -510)},
               {16, 1, Vec2(50, -480)}, {16, 1, Vec2(100, -480)}, {16, 1, Vec2(150, -440)}};
    l.props = {{K::Coin, 0, Vec2(0, -440), 1},      {K::Coin, 0, Vec2(0, -430), 1},
               {K::FuelPack, 0, Vec2(0, -250), -1}, {K::HealthPack, 2, Vec2(200, -340), 1},
               {K::OilBarrel, 0, Vec2(0, -170), 1}, {K::Explosive, 2, Vec2(245, -340), 0},
               {K::Coin, 1, Vec2(110, -200), 1}};
    l.traps = {{5, 0, Vec2(0, -350), -1}};
    return l;
}

LevelLayout village() {
    LevelLayout l;
    l.sceneNumber = 5;
    l.place = Place::Village;
    l.description = "Village: houses, barns and silos along a country road that jinks east and "
                    "back, with a lane round the fields.";
    // The lane is drawn from its far join back to its near one: it leaves road 0 at (80, -1000)
    // and ends at (0, -1300), the join that a bus from the spawn at z = -1380 reaches first. A bus
    // entering there drives the last leg eastwards while it is drawn westwards, which makes its
    // right-hand lane side -1.
    l.roads = {
        {{Vec3(0, 0, -1400), Vec3(0, 0, -1200), Vec3(80, 0, -1100), Vec3(80, 0, -950),
          Vec3(0, 0, -870), Vec3(0, 0, -780)}},
        {{Vec3(80, 0, -1000), Vec3(240, 0, -1000), Vec3(240, 0, -1300), Vec3(0, 0, -1300)}},
    };
    // Level 11 goes round the fields against the lane's drawing: its stops are on the left.
    l.stops = {{5, 0, Vec2(0, -1340)},        {5, 0, Vec2(0, -1240)},
               {5, 0, Vec2(80, -1080)},       {5, 0, Vec2(80, -1030)},
               {11, 1, Vec2(60, -1300), -1},  {11, 1, Vec2(120, -1300), -1},
               {11, 1, Vec2(180, -1300), -1}, {11, 1, Vec2(240, -1240), -1},
               {11, 1, Vec2(240, -1180), -1}};
    // Sides follow the drawing here too: the health pack, at side 1, lies in the lane opposite
    // level 11's stops.
    l.props = {{K::Coin, 0, Vec2(0, -1290), 1},         {K::Coin, 0, Vec2(0, -1280), 1},
               {K::HealthPack, 1, Vec2(240, -1130), 1}, {K::FuelPack, 0, Vec2(80, -1055), -1},
               {K::OilBarrel, 0, Vec2(0, -1375), -1},   {K::Explosive, 1, Vec2(240, -1050), 0}};
    l.traps = {{1, 1, Vec2(240, -1040), -1}};
    return l;
}

LevelLayout oldTown() {
    LevelLayout l;
    l.sceneNumber = 6;
    l.place = Place::OldTown;
    l.description = "Old town: narrow streets of shops and houses round a church, a market loop "
                    "to the east and a lane out to the tannery.";
    // The market loop returns to the route at (-90, 0), between level 6's stops at z = -30 and z =
    // 35.
    l.roads = {
        {{Vec3(0, 0, -400), Vec3(0, 0, -150), Vec3(-90, 0, -60), Vec3(-90, 0, 100), Vec3(0, 0, 170),
          Vec3(0, 0, 240)}},
        {{Vec3(0, 0, -250), Vec3(140, 0, -250), Vec3(140, 0, 0), Vec3(-90, 0, 0)}},
        {{Vec3(140, 0, -120), Vec3(260, 0, -120)}},
    };
    // Level 12 has one stop on the route, then turns off at z = -250; its other four follow road 1
    // as drawn and so keep the default side.
    l.stops = {{6, 0, Vec2(0, -340)},    {6, 0, Vec2(0, -200)},    {6, 0, Vec2(-90, -30)},
               {6, 0, Vec2(-90, 35)},    {12, 0, Vec2(0, -300)},   {12, 1, Vec2(50, -250)},
               {12, 1, Vec2(110, -250)}, {12, 1, Vec2(140, -200)}, {12, 1, Vec2(140, -150)}};
    l.props = {{K::Coin, 0, Vec2(0, -290), 1},        {K::Coin, 0, Vec2(0, -280), 1},
               {K::FuelPack, 1, Vec2(140, -100), -1}, {K::HealthPack, 0, Vec2(-90, 20), -1},
               {K::OilBarrel, 1, Vec2(100, 0), -1},   {K::Explosive, 2, Vec2(245, -120), 0}};
    l.traps = {{3, 2, Vec2(180, -120), -1}};
    return l;
}

LevelLayout city() {
    LevelLayout l;
    l.sceneNumber = 7;
    l.place = Place::City;
    l.description = "City: a grid of tower blocks, three avenues running north crossed by four "
                    "streets, busy with traffic at every crossing.";
    const float west = -120, east = 120;
    l.roads = {
        {{Vec3(0, 0, 300), Vec3(0, 0, 1080)}},
        {{Vec3(west, 0, 320), Vec3(west, 0, 1000)}},
        {{Vec3(east, 0, 320), Vec3(east, 0, 1000)}},
    };
    // Each pass adds two roads, so the street at 360 is roads 3 and 4 and the one at 960 is roads
    // 9 and 10. Splitting a street at x = 0 gives each half an end on the middle avenue's centre
    // line, which is what joins it there; one road straight across would have no end at that
    // crossing.
    for (float z : {360.0f, 600.0f, 800.0f, 960.0f}) {
        // Drawn eastwards although level 13 drives it westwards, hence side -1 for that level's
        // stops on road 3.
        l.roads.push_back({{Vec3(west, 0, z), Vec3(0, 0, z)}});
        l.roads.push_back({{Vec3(0, 0, z), Vec3(east, 0, z)}});
    }
    // Roads 3 to 10: the cross streets, west then east half, from the south.
    // Each level has a short run of its own from the start: 7 up the middle avenue, 20 on up
    // it, 13 west along the first street and up the west avenue, 17 the same to the east.
    l.stops = {
        {7, 0, Vec2(0, 400)},     {7, 0, Vec2(0, 450)},        {7, 0, Vec2(0, 500)},
        {7, 0, Vec2(0, 550)},     {7, 0, Vec2(0, 640)},        {20, 0, Vec2(0, 690)},
        {20, 0, Vec2(0, 740)},    {20, 0, Vec2(0, 850)},       {20, 0, Vec2(0, 900)},
        {20, 0, Vec2(0, 925)},    {13, 3, Vec2(-40, 360), -1}, {13, 3, Vec2(-90, 360), -1},
        {13, 1, Vec2(west, 420)}, {13, 1, Vec2(west, 480)},    {13, 1, Vec2(west, 540)},
        {17, 4, Vec2(40, 360)},   {17, 4, Vec2(90, 360)},      {17, 2, Vec2(east, 420)},
        {17, 2, Vec2(east, 480)}, {17, 2, Vec2(east, 540)},
    };
    l.props = {{K::Coin, 0, Vec2(0, 335), 1},         {K::Coin, 0, Vec2(0, 345), 1},
               {K::FuelPack, 1, Vec2(west, 570), -1}, {K::HealthPack, 2, Vec2(east, 880), -1},
               {K::OilBarrel, 0, Vec2(0, 780), -1},   {K::Explosive, 1, Vec2(west, 920), 0},
               {K::Coin, 2, Vec2(east, 450), -1},     {K::OilBarrel, 2, Vec2(east, 920), 1}};
    l.traps = {{4, 1, Vec2(west, 700), -1}};
    // Replaces the default of 10, which the other nine layouts keep.
    l.trafficVehicles = 18;
    return l;
}

// The numbers after a road's points are width, pavement, land and corner radius. Roads 0 and 1
// have 40 m of land and bends of 45 m; roads 2 and 3 have 22 m of land and keep the default radius
// of 25, so the radius exceeds the land in each. To move a spur, move the level stretch with it:
// road 2 leaves at height 208 between route points at z = -10 and z = 50 that are both at 208.
LevelLayout hills() {
    LevelLayout l;
    l.sceneNumber = 8;
    l.place = Place::Hills;
    l.description = "Hills: a mountain road climbing in bends through pine woods from the valley "
                    "to a pass above 228 m, with spurs to farms on the slopes.";
    // Level where the spurs leave it, so their land meets the road's at its height; bends wider
    // than the land, so the land on a bend's inside does not fold over the climbing road.
    l.roads = {
        {{Vec3(0, 196, -300), Vec3(0, 196, -150), Vec3(120, 204, -60), Vec3(120, 208, -10),
          Vec3(120, 208, 50), Vec3(120, 212, 100), Vec3(0, 220, 180), Vec3(0, 223, 215),
          Vec3(0, 223, 265), Vec3(0, 226, 300), Vec3(0, 230, 480)},
         10,
         3,
         40,
         45},
        {{Vec3(0, 196, -220), Vec3(-140, 196, -220), Vec3(-140, 200, -20)}, 10, 3, 40, 45},
        {{Vec3(120, 208, 20), Vec3(260, 208, 20), Vec3(260, 214, 200)}, 10, 3, 22},
        {{Vec3(0, 223, 240), Vec3(-150, 223, 240), Vec3(-150, 226, 380)}, 10, 3, 22},
    };
    // Level 8 climbs the first bends; 14 and 18 share the western spur, their stops in turn.
    l.stops = {
        {8, 0, Vec2(0, -260)},     {8, 0, Vec2(60, -105)},    {8, 0, Vec2(120, -20)},
        {8, 0, Vec2(120, 60)},     {8, 0, Vec2(60, 140)},     {14, 1, Vec2(-25, -220)},
        {14, 1, Vec2(-80, -220)},  {14, 1, Vec2(-140, -180)}, {14, 1, Vec2(-140, -120)},
        {14, 1, Vec2(-140, -65)},  {18, 1, Vec2(-50, -220)},  {18, 1, Vec2(-110, -220)},
        {18, 1, Vec2(-140, -150)}, {18, 1, Vec2(-140, -90)},  {18, 1, Vec2(-140, -40)},
    };
    l.props = {{K::Coin, 0, Vec2(0, -240), -1},      {K::FuelPack, 0, Vec2(0, -160), -1},
               {K::HealthPack, 0, Vec2(120, 0), -1}, {K::OilBarrel, 0, Vec2(0, 430), -1},
               {K::Explosive, 2, Vec2(225, 20), 0},  {K::Coin, 3, Vec2(-110, 240), 1}};
    l.traps = {{1, 0, Vec2(0, 310), -1}};
    return l;
}

LevelLayout farmland() {
    LevelLayout l;
    l.sceneNumber = 9;
    l.place = Place::Farmland;
    l.description = "Farmland: a long country road between barns, silos and fences, with a "
                    "farm track looping west round the fields.";
    // The track leaves the route at z = 2080 and meets it again at (150, 2450), 50 m before the
    // corner at 2500.
    l.roads = {
        {{Vec3(0, 0, 1950), Vec3(0, 0, 2150), Vec3(150, 0, 2300), Vec3(150, 0, 2500),
          Vec3(0, 0, 2620), Vec3(0, 0, 2700)}},
        {{Vec3(0, 0, 2080), Vec3(-160, 0, 2080), Vec3(-160, 0, 2450), Vec3(150, 0, 2450)}},
    };
    // On a slanting stretch both coordinates have to be worked out: (75, 2225) is the midpoint
    // between the corners (0, 2150) and (150, 2300).
    l.stops = {{9, 0, Vec2(0, 2010)},     {9, 0, Vec2(0, 2115)},     {9, 0, Vec2(75, 2225)},
               {9, 0, Vec2(150, 2350)},   {9, 0, Vec2(150, 2420)},   {19, 1, Vec2(-60, 2080)},
               {19, 1, Vec2(-125, 2080)}, {19, 1, Vec2(-160, 2150)}, {19, 1, Vec2(-160, 2210)},
               {19, 1, Vec2(-160, 2270)}};
    l.props = {{K::Coin, 0, Vec2(0, 2040), -1},       {K::Coin, 0, Vec2(0, 2050), -1},
               {K::FuelPack, 0, Vec2(150, 2320), -1}, {K::HealthPack, 1, Vec2(-160, 2330), -1},
               {K::OilBarrel, 0, Vec2(110, 2530), 1}, {K::Explosive, 1, Vec2(-160, 2420), 0}};
    l.traps = {{2, 1, Vec2(-160, 2130), 1}};
    return l;
}

LevelLayout lakeside() {
    LevelLayout l;
    l.sceneNumber = 10;
    l.place = Place::Lakeside;
    l.description = "Lakeside: a forest road along a lake shore with cabins and boat huts, and a "
                    "lane east to the jetty.";
    l.roads = {
        {{Vec3(0, 0, 4300), Vec3(0, 0, 4620), Vec3(-100, 0, 4720), Vec3(-100, 0, 4850),
          Vec3(0, 0, 4950), Vec3(0, 0, 5040)}},
        {{Vec3(0, 0, 4400), Vec3(130, 0, 4400), Vec3(130, 0, 4560), Vec3(0, 0, 4560)}},
    };
    // The lane leaves the route at z = 4400 and returns at 4560, so a bus that takes it bypasses
    // the stops at 4430, 4480 and 4530.
    l.stops = {{10, 0, Vec2(0, 4350)},
               {10, 0, Vec2(0, 4430)},
               {10, 0, Vec2(0, 4480)},
               {10, 0, Vec2(0, 4530)},
               {10, 0, Vec2(0, 4595)}};
    l.props = {{K::Coin, 0, Vec2(0, 4330), -1},       {K::Coin, 0, Vec2(0, 4455), 1},
               {K::FuelPack, 1, Vec2(130, 4440), -1}, {K::HealthPack, 0, Vec2(-100, 4790), -1},
               {K::OilBarrel, 0, Vec2(-50, 4670), 1}, {K::Explosive, 1, Vec2(100, 4560), 0}};
    l.traps = {{5, 1, Vec2(130, 4520), 1}};
    return l;
}

std::vector<LevelLayout> makeLayouts() {
    return {townCentre(), suburbs(), industrial(), seaside(),  village(),
            oldTown(),    city(),    hills(),      farmland(), lakeside()};
}

} // namespace

// The list is built on the first call, once even if several threads arrive together, and is never
// changed afterwards, so references into it stay valid while the program runs.
const std::vector<LevelLayout>& levelLayouts() {
    static const std::vector<LevelLayout> layouts = makeLayouts();
    return layouts;
}

// Compares the stored scene number instead of using it as an index, so no offset from 1 to 0 is
// needed. A number outside 1 to 10 throws, and callers never get an empty layout in its place.
const LevelLayout& levelLayout(int sceneNumber) {
    for (const LevelLayout& l : levelLayouts())
        if (l.sceneNumber == sceneNumber) return l;
    throw std::out_of_range("no level scene " + std::to_string(sceneNumber));
}

} // namespace content
