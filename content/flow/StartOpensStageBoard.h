#pragma once
// The car stages' title screen leads on to the stage board: the title's start button only
// plays its click on the title's own sound source, so this watches that source and, once a
// click has begun and sounded out, loads the board.

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Core.h>

namespace content {

class StartOpensStageBoard : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> titleSound; // where the start button plays its click
    engine::AudioClipPtr click;                  // the start button's click

    void update() override;

    void reflect(engine::FieldVisitor& v) override {
        v("titleSound", titleSound);
        v("click", click);
    }

private:
    engine::Routine openBoard();
    size_t m_clicksSounding = 0;
    bool m_opening = false;
};

} // namespace content
