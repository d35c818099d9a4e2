#pragma once
// The ten level scenes as the game loads them, with their layouts beside them, for the tests of
// what each place holds and where.

#include "game/GameFixture.h"

#include <content/places/RoadPlan.h>
#include <content/scenes/LevelLayout.h>
#include <engine/physics/Physics.h>
#include <game/data/LevelScenes.h>
#include <game/data/Scenes.h>
#include <game/data/Tags.h>

#include <string>
#include <vector>

namespace contenttest {

using engine::Object;
using engine::Vec3;

inline bool startsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

class LevelSceneTest : public gametest::GameTest {
protected:
    // Scene n (1 to 10) loaded and past its first frame.
    void loadScene(int n) {
        ASSERT_TRUE(e.loadSceneNow(game::scenes::levelSceneIndex(n)));
        frames(1);
    }
    // The colliders in the world now (on active objects, enabled).
    std::vector<engine::Collider*> colliders() const {
        std::vector<engine::Collider*> out;
        for (Object* o : e.allObjects()) {
            if (!o->activeInHierarchy()) continue;
            for (engine::Collider* c : o->getComponents<engine::Collider>())
                if (c->inWorld()) out.push_back(c);
        }
        return out;
    }
    std::vector<Object*> objectsTagged(std::string_view tag) const { return e.findAllWithTag(tag); }
    std::vector<Object*> objectsNamedLike(std::string_view prefix) const {
        std::vector<Object*> out;
        for (Object* o : e.allObjects())
            if (o->activeInHierarchy() && startsWith(o->name(), prefix)) out.push_back(o);
        return out;
    }
    // Every stop of the scene, whatever its level.
    std::vector<Object*> stops() const {
        std::vector<Object*> out;
        for (int level = 1; level <= 20; ++level)
            for (Object* o : objectsTagged(game::tags::pickPointTag(level)))
                out.push_back(o);
        return out;
    }
};

// The scenes by number, for parameterised tests.
inline std::vector<int> sceneNumbers() {
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

} // namespace contenttest
