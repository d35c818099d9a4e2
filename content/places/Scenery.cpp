#include <content/assets/Buildings.h>
#include <content/assets/Greenery.h>
#include <content/assets/KeptLast.h>
#include <content/assets/StreetFurniture.h>
#include <content/assets/StreetProps.h>
#include <content/places/Palette.h>
#include <content/places/PlaceKit.h>
#include <content/places/RoadHazards.h>
#include <engine/physics/Physics.h>
#include <engine/render/MeshCombine.h>
#include <engine/render/MeshRenderer.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

namespace content::places {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

namespace {

// Repeatable dice for the scenery, so a scene looks the same every time it loads.
class Dice {
public:
    // The unsigned arithmetic wraps on purpose. Each draw moves the state on, so one draw more or
    // less anywhere changes what is drawn after it in the scene.
    explicit Dice(unsigned seed) : m_state(seed * 2654435761u + 1) {}
    float unit() {
        m_state = m_state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result runs from 0 up to, but never
        // reaching, 1.
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * unit(); }
    // Gives 0 to n - 1; n must be at least 1, or the result is negative.
    int pick(int n) { return std::min(n - 1, static_cast<int>(unit() * static_cast<float>(n))); }

private:
    unsigned m_state;
};

// The models of one road's scenery, each at its place, merged into one mesh at the end.
using Parts = std::vector<engine::CombineInstance>;

// A round footprint is enough to keep the scenery apart and off the streets.
struct Footprint {
    // Only x and z count when footprints are compared; height is ignored.
    Vec3 at;
    float radius;
};

// The street furniture is the same everywhere: one mesh of each, shared by every road.
engine::MeshPtr streetLightMesh() {
    static const engine::MeshPtr mesh =
        std::make_shared<engine::Mesh>(assets::streetLightModel(7.5f));
    return mesh;
}
engine::MeshPtr roadSignMesh(bool round) {
    static const engine::MeshPtr meshes[] = {
        std::make_shared<engine::Mesh>(assets::roadSignModel(false)),
        std::make_shared<engine::Mesh>(assets::roadSignModel(true))};
    return meshes[round];
}

// A solid piece of scenery: a box collider standing where a model's looks are.
struct Solid {
    std::string name;
    Vec3 at;
    float yaw; // degrees about y
    Vec3 size;
};

// What one road's scenery puts into the scene: its solid pieces, then one object with the
// merged looks of all its models (none where nothing stands).
struct RoadScenery {
    std::vector<Solid> solids;
    engine::MeshPtr looks;
};

void showRoadScenery(engine::Scene& scene, int r, const RoadScenery& scenery) {
    for (const Solid& solid : scenery.solids) {
        Object& o = scene.createObject(solid.name);
        o.transform().setPosition(solid.at);
        o.transform().setEulerAngles(Vec3(0, solid.yaw, 0));
        auto& box = o.addComponent<engine::BoxCollider>();
        box.size = solid.size;
        box.center = Vec3(0, solid.size.y / 2, 0);
    }
    if (!scenery.looks) return;
    Object& o = scene.createObject("scenery_" + std::to_string(r + 1));
    scenery.looks->name = o.name();
    assets::showProp(o, scenery.looks);
}

// Works out the scenery of a plan's roads, one road after another (the dice run on from one
// to the next), without touching the scene.
class SceneryBuilder {
public:
    explicit SceneryBuilder(const RoadPlan& plan)
        : m_plan(plan), m_look(paletteOf(plan.layout().place)),
          m_dice(static_cast<unsigned>(plan.layout().sceneNumber) * 7919u) {
        for (const Vec3& c : stopCentres(plan))
            m_keepClear.push_back(c);
        for (const Vec3& c : propCentres(plan))
            m_keepClear.push_back(c);
        for (const Trap& t : plan.layout().traps)
            m_taken.push_back({trapPlace(plan, t), kTrapReach});
    }

    RoadScenery road(int r) {
        const Road& road = m_plan.layout().roads[static_cast<size_t>(r)];
        const CentreLine& line = m_plan.line(r);
        RoadScenery scenery;
        m_solids = &scenery.solids;
        Parts looks;
        const float edge = road.width / 2 + road.pavement;
        for (int side : {-1, 1}) {
            const float s = static_cast<float>(side);
            // Street lights along the pavement, leaning over the road.
            for (float at = 12 + (side > 0 ? 0 : 17); at < line.length() - 5; at += 34) {
                const Vec3 p = line.offsetAt(at, s * (edge - 0.6f));
                if (!freeForSolid(p, 0.3f) || nearJunction(r, at, 6)) continue;
                const Vec3 toRoad = -line.rightAt(at) * s;
                place(looks, streetLightMesh, p, yawOf(toRoad) - 90, "streetLight",
                      Vec3(0.25f, 7.5f, 0.25f));
            }
            // Signs now and then, facing the traffic on that side.
            for (float at = 60; at < line.length() - 20; at += 150) {
                const Vec3 p = line.offsetAt(at, s * (edge - 0.4f));
                if (!freeForSolid(p, 0.3f) || nearJunction(r, at, 8)) continue;
                const Vec3 facing = line.directionAt(at) * -s;
                const bool round = m_dice.unit() < 0.5f;
                place(
                    looks, [round] { return roadSignMesh(round); }, p, yawOf(facing) - 90,
                    "roadSign", Vec3(0.2f, 2.6f, 0.2f));
            }
            frontage(looks, r, side, m_look.near, edge + 2.0f, m_look.density);
            frontage(looks, r, side, m_look.far, edge + 20.0f, m_look.density * 0.8f);
        }
        auto mesh = std::make_shared<engine::Mesh>();
        engine::combineMeshes(*mesh, looks);
        if (!mesh->vertices.empty()) scenery.looks = std::move(mesh);
        m_solids = nullptr;
        return scenery;
    }

private:
    // A row of buildings (or trees) with their fronts `setback` metres from the centre line.
    void frontage(Parts& looks, int r, int side, Frontage kind, float setback, float density) {
        if (kind == Frontage::None) return;
        const Road& road = m_plan.layout().roads[static_cast<size_t>(r)];
        const CentreLine& line = m_plan.line(r);
        const float s = static_cast<float>(side);
        float at = m_dice.range(2, 8);
        while (at < line.length()) {
            const Model m = model(kind);
            const float half = m.size.x / 2;
            const float depth = m.size.z;
            const float across = setback + depth / 2;
            if (across + depth / 2 > road.land - 1.5f) break;
            const Vec3 p = line.offsetAt(at + half, s * across);
            const float radius = 0.5f * std::sqrt(m.size.x * m.size.x + depth * depth);
            const bool built = m_dice.unit() < density;
            // Its front stands on the setback line of its own road; only on a bend could it
            // come nearer than that.
            float own = 0;
            line.nearestDistance(p, &own);
            const bool clearOfOwn = own > across - 0.5f;
            if (built && clearOfOwn && fits(p, radius, m.solid, r)) {
                const Vec3 toRoad = -line.rightAt(at + half) * s;
                place(
                    looks, [&m] { return std::make_shared<engine::Mesh>(m.mesh()); }, p,
                    yawOf(toRoad), m.name, m.solid ? m.size : Vec3(0));
                m_taken.push_back({p, radius});
            } else if (fits(p, 1.5f, true, -1)) {
                tree(looks, p);
            }
            at += m.size.x + m_dice.range(1.5f, 5);
        }
    }

    // A model drawn from the dice, its mesh made only once it is placed: most of what is
    // drawn along a road does not fit there, and a building's mesh is costly to make.
    struct Model {
        // Holds copies of values already drawn, so calling it or leaving it uncalled does not
        // touch the dice.
        std::function<engine::Mesh()> mesh;
        // Width along the road, height, and depth away from it. It serves both for spacing and as
        // the collider's box.
        Vec3 size;
        const char* name;
        // When false, the model gets no collider and may stand in the clear zones of stops and
        // props.
        bool solid = true;
    };

    Model model(Frontage kind) {
        const Vec4 walls[] = {{0.86f, 0.82f, 0.72f, 1}, {0.78f, 0.60f, 0.48f, 1},
                              {0.70f, 0.74f, 0.78f, 1}, {0.90f, 0.88f, 0.84f, 1},
                              {0.66f, 0.42f, 0.34f, 1}, {0.82f, 0.76f, 0.56f, 1}};
        const Vec4 roofs[] = {
            {0.55f, 0.22f, 0.16f, 1}, {0.30f, 0.32f, 0.36f, 1}, {0.45f, 0.30f, 0.22f, 1}};
        const Vec4 awnings[] = {{0.75f, 0.15f, 0.15f, 1},
                                {0.15f, 0.45f, 0.25f, 1},
                                {0.15f, 0.30f, 0.65f, 1},
                                {0.90f, 0.60f, 0.10f, 1}};
        assets::Facade f;
        f.wall = walls[m_dice.pick(6)];
        // With floors from 1 to 3, rounding gives 2 about half the time, and 1 and 3 about a
        // quarter each. This and the wall colour are drawn for every kind, used or not.
        const float floors = std::round(m_dice.range(m_look.floorsMin, m_look.floorsMax));
        switch (kind) {
        case Frontage::Blocks: {
            const Vec3 size(m_dice.range(12, 22), 3 * floors + 0.5f, m_dice.range(10, 16));
            f.glass = Vec4(0.30f, 0.42f, 0.55f, 1);
            return {[=] { return assets::blockModel(size, f); }, Vec3(size.x, size.y, size.z),
                    "building"};
        }
        case Frontage::Shops: {
            // Shops have at least two storeys, so a draw of 1 gives 6.5 m; houses below have at
            // most two, or 6 m.
            const Vec3 size(m_dice.range(8, 13), 3 * std::max(2.0f, floors) + 0.5f,
                            m_dice.range(9, 13));
            const Vec4 awning = awnings[m_dice.pick(4)];
            return {[=] { return assets::shopModel(size, f, awning); }, size, "building"};
        }
        case Frontage::Houses: {
            const Vec3 size(m_dice.range(8, 11), 3 * std::min(2.0f, floors), m_dice.range(7, 9));
            const Vec4 roof = roofs[m_dice.pick(3)];
            return {[=] { return assets::houseModel(size, f, roof); }, size, "building"};
        }
        case Frontage::Sheds: {
            // The second draw is made only if the first fails, so about 20 in 100 are tanks, 8
            // chimneys and 72 sheds.
            if (m_dice.unit() < 0.2f) {
                const float rad = m_dice.range(3, 5);
                const float height = m_dice.range(6, 10);
                return {
                    [=] { return assets::tankModel(rad, height, Vec4(0.80f, 0.80f, 0.78f, 1)); },
                    Vec3(rad * 2.4f, 10, rad * 2.4f), "tank"};
            }
            if (m_dice.unit() < 0.1f) {
                const float height = m_dice.range(25, 40);
                return {[=] { return assets::chimneyModel(height); }, Vec3(4, 30, 4), "chimney"};
            }
            f.wall = Vec4(0.62f, 0.66f, 0.68f, 1) * m_dice.range(0.85f, 1.1f);
            // The brightness factor scaled the alpha too, so it is set back to 1.
            f.wall.w = 1;
            f.trim = Vec4(0.42f, 0.46f, 0.50f, 1);
            f.glass = awnings[m_dice.pick(4)];
            const Vec3 size(m_dice.range(18, 30), m_dice.range(6, 9), m_dice.range(14, 20));
            return {[=] { return assets::shedModel(size, f); }, size, "building"};
        }
        case Frontage::Farms: {
            // About 40 in 100 are barns, 18 silos and 42 fences.
            if (m_dice.unit() < 0.4f) {
                const Vec3 size(10, 6, 16);
                return {[=] { return assets::barnModel(size); }, size, "barn"};
            }
            if (m_dice.unit() < 0.3f)
                return {[] { return assets::tankModel(2.5f, 12, Vec4(0.70f, 0.72f, 0.74f, 1)); },
                        Vec3(6, 14, 6), "silo"};
            return {[] { return assets::fenceModel(14, Vec4(0.55f, 0.42f, 0.28f, 1)); },
                    Vec3(14, 1.2f, 1), "fence", false};
        }
        case Frontage::Huts: {
            const Vec4 colour = awnings[m_dice.pick(4)];
            return {[=] { return assets::hutModel(colour); }, Vec3(2.6f, 3.5f, 2.4f), "hut"};
        }
        case Frontage::Trees:
        case Frontage::None:
            break;
        }
        return {treeRecipe(), Vec3(3, 5, 3), "tree"};
    }

    // A tree drawn from the dice, to be made when placed.
    std::function<engine::Mesh()> treeRecipe() {
        if (m_look.palms) {
            const float height = m_dice.range(6, 8);
            return [=] { return assets::palmModel(height); };
        }
        if (m_look.pines) {
            const float height = m_dice.range(7, 12);
            return [=] { return assets::pineModel(height); };
        }
        if (m_dice.unit() < 0.5f) return [] { return *assets::treeMesh(); };
        const float height = m_dice.range(5, 8);
        return [=] { return assets::broadleafModel(height, Vec4(0.24f, 0.46f, 0.20f, 1)); };
    }

    void tree(Parts& looks, const Vec3& p) {
        // The turn is drawn before the kind of tree.
        const float yaw = m_dice.range(0, 360);
        const std::function<engine::Mesh()> recipe = treeRecipe();
        place(
            looks, [&recipe] { return std::make_shared<engine::Mesh>(recipe()); }, p, yaw, "tree",
            Vec3(0.5f, 3, 0.5f));
        m_taken.push_back({p, 1.5f});
    }

    bool fits(const Vec3& p, float radius, bool solid, int ownRoad) const {
        if (m_plan.onAnyStreet(p, radius + 0.5f, ownRoad)) return false;
        if (solid && !freeForSolid(p, radius)) return false;
        for (const Footprint& f : m_taken)
            if (glm::length(Vec3(p.x - f.at.x, 0, p.z - f.at.z)) < radius + f.radius) return false;
        return onLand(p, radius);
    }

    // Within some road's land, with room to spare, so nothing hangs over a bank.
    bool onLand(const Vec3& p, float radius) const {
        for (int r = 0; r < m_plan.roadCount(); ++r) {
            float away = 0;
            m_plan.line(r).nearestDistance(p, &away);
            // The whole circle must fit within one road's land, with a metre spare: on land of 40
            // m, a radius of 10 allows a centre less than 29 m from the line.
            if (away + radius < m_plan.layout().roads[static_cast<size_t>(r)].land - 1) return true;
        }
        return false;
    }

    bool freeForSolid(const Vec3& p, float radius) const {
        // The distance is taken to the thing's near side, plus a metre. A light of radius 0.3 must
        // stand at least 7.3 m from each centre.
        for (const Vec3& c : m_keepClear)
            if (glm::length(Vec3(p.x - c.x, 0, p.z - c.z)) < kClearance + 1 + radius) return false;
        return true;
    }

    bool nearJunction(int r, float at, float margin) const {
        for (const Junction& j : m_plan.junctions()) {
            // Where another road joins this one, the gap is centred on the join: a side road 8 m
            // wide and a margin of 6 keep 10 m clear either way.
            if (j.main == r) {
                const float half = m_plan.layout().roads[static_cast<size_t>(j.side)].width / 2;
                if (std::abs(at - j.at) < half + margin) return true;
            }
            // Where this road is the one that joins, its line runs on to the main road's centre,
            // so the main road's half width and pavement are added to the margin.
            if (j.side == r) {
                const float end = j.end == 0 ? 0 : m_plan.line(r).length();
                const Road& m = m_plan.layout().roads[static_cast<size_t>(j.main)];
                if (std::abs(at - end) < m.width / 2 + m.pavement + margin) return true;
            }
        }
        return false;
    }

    // Puts a model's looks (made by `makeMesh`) into the road's mesh; with a size, also a solid
    // box of it.
    template <class MakeMesh>
    void place(Parts& looks, MakeMesh makeMesh, const Vec3& p, float yaw, const char* name,
               Vec3 solidSize) {
        const engine::Mat4 at = glm::translate(engine::Mat4(1), p);
        looks.push_back({makeMesh(), glm::rotate(at, glm::radians(yaw), Vec3(0, 1, 0))});
        if (solidSize.x <= 0) return;
        m_solids->push_back(
            {std::string(name) + "_" + std::to_string(++m_count), p, yaw, solidSize});
    }

    const RoadPlan& m_plan;
    const Palette& m_look;
    Dice m_dice;
    std::vector<Vec3> m_keepClear;
    std::vector<Footprint> m_taken;
    std::vector<Solid>* m_solids = nullptr; // of the road being worked out
    int m_count = 0;
};

// Works out the scenery of every road of the plan.
std::vector<RoadScenery> makeScenery(const RoadPlan& plan) {
    SceneryBuilder builder(plan);
    std::vector<RoadScenery> roads;
    for (int r = 0; r < plan.roadCount(); ++r)
        roads.push_back(builder.road(r));
    return roads;
}

} // namespace

// The scenery of the last layout built is kept for the next build of the same layout (a retry,
// the next level served by the same scene, the game started again in this process; see
// KeptLast.h): it follows from the layout alone, the dice being seeded with its scene number.
// The objects and their colliders are made anew each time.
void buildScenery(engine::Scene& scene, const RoadPlan& plan) {
    static assets::KeptLast<LevelLayout, std::vector<RoadScenery>> kept;
    const std::vector<RoadScenery>& roads =
        kept.get(plan.layout(), [&] { return makeScenery(plan); });
    for (size_t r = 0; r < roads.size(); ++r)
        showRoadScenery(scene, static_cast<int>(r), roads[r]);
}

} // namespace content::places
