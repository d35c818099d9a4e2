#pragma once
// The guide arrow of a bus level: it turns its object, every frame, to face the nearest stop of
// the level being played. The stops of level n carry the tag "p" followed by n; a scene that
// serves several levels holds stops of each, and the arrow only ever points at the current
// level's. When the stop it points at is completed it swings to the nearest one left at once;
// with none left it keeps its last orientation. It faces its target exactly, with no smoothing.
//
// `targetobj` is the stop the arrow points at, the next one for the player (and the autopilot)
// to drive to; it reads as none once that stop is gone.

#include <engine/core/Core.h>
#include <engine/core/KeptLookup.h>

#include <string_view>
#include <vector>

namespace game {

class PlayerAI : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Arrow;        // what is turned: the component's own object
    engine::Ref<engine::Object> targetobj;    // the stop pointed at, kept from frame to frame
    engine::Ref<engine::Object> currentPoint; // the nearest stop of this frame; none if none
    // The stops of the current level, found by tag; a lookup for a level outside 1 to 20
    // leaves the list from before.
    std::vector<engine::Ref<engine::Object>> currentPickpoints;

    void start() override;
    void update() override;

    void reflect(engine::FieldVisitor& v) override {
        v("Arrow", Arrow);
        v("targetobj", targetobj);
        v("currentPoint", currentPoint);
        v("currentPickpoints", currentPickpoints);
    }

private:
    void findPickPoints(int defaultLevel);
    engine::Object* nearestPickPoint() const;

    // The stops found by tag, looked for again only when the tag or the engine's objects change.
    engine::KeptLookup<std::vector<engine::Object*>> m_tagged;
    std::string_view m_taggedWith;
};

} // namespace game
