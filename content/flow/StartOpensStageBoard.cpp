/*
 * Counts the click's one-shots each frame and, on the first rise, starts a routine that waits out
 * the clip before loading the stage board.
 */
#include <content/flow/StartOpensStageBoard.h>
#include <game/data/Scenes.h>

#include <algorithm>

namespace content {

void StartOpensStageBoard::update() {
    if (!titleSound || !click) return;
    const auto& shots = titleSound->oneShots();
    const auto sounding = static_cast<size_t>(std::count_if(
        shots.begin(), shots.end(), [this](const auto& v) { return v.clip == click; }));
    // A rise from 1 to 2 counts too, so overlapping clicks are noticed; the flag keeps it to one
    // load.
    if (sounding > m_clicksSounding && !m_opening) {
        m_opening = true;
        startRoutine(openBoard());
    }
    m_clicksSounding = sounding;
}

engine::Routine StartOpensStageBoard::openBoard() {
    co_await engine::waitForSeconds(click->length());
    engine::SceneManager::loadScene(game::scenes::kStageBoardName);
}

} // namespace content
