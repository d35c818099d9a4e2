/*
 * Finds the stage once in awake from the scene name and stored variant, then polls the
 * level-complete panel until the unlock is written.
 */
#include <content/car/StageProgress.h>
#include <game/data/PrefKeys.h>
#include <game/data/Stages.h>
#include <game/data/StoredValues.h>

namespace content::car {

namespace stages = game::stages;

int stagePlaying(std::string_view scene, int variant) {
    for (int s = stages::kFirstStage; s <= stages::kLastStage; ++s)
        if (stages::sceneName(s) == scene && stages::sceneryVariant(s) == variant) return s;
    return 0;
}

void StageProgress::awake() {
    m_stage =
        stagePlaying(gameObject().scene().name(), engine::Prefs::getInt(game::keys::kStartLevels));
}

void StageProgress::update() {
    if (m_stored || m_stage == 0 || !manager) return;
    const engine::Object* panel = manager->levelCompletePanel.get();
    if (!panel || !panel->activeInHierarchy()) return;
    // Set before the write, because the panel stays up for many frames.
    m_stored = true;
    // The key is empty when no stage follows, so the last stage stores nothing.
    const std::string_view next = game::keys::stageUnlockKey(m_stage + 1);
    if (!next.empty()) engine::Prefs::setInt(next, game::values::kSet);
}

} // namespace content::car
