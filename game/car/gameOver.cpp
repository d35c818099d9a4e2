/*
 * Runs the pause and failure panels of a car stage. Start connects the buttons to one click
 * handler and hides both panels; later the Escape key opens the first and the vehicle entering the
 * trigger opens the second, each slowing the game. The handler tells the buttons apart by testing
 * the clicked object against each reference, and sets the time scale back to 1 before it loads a
 * scene or closes the pause panel.
 */
#include <game/car/gameOver.h>
#include <game/data/Messages.h>
#include <game/data/ObjectNames.h>
#include <game/data/Scenes.h>
#include <game/data/Tags.h>
#include <game/menus/Named.h>
#include <game/menus/Show.h>
#include <packages/uitoolkit/EventListener.h>

namespace game {

namespace {

// The slowed game behind a panel: the pedals listen only at exactly 1.
constexpr float kBehindPanel = 0.9f;

} // namespace

void gameOver::reflect(engine::FieldVisitor& v) {
    v("gameOverPanel", gameOverPanel);
    v("pausePanel", pausePanel);
    v("replayButton", replayButton);
    v("replayButton1", replayButton1);
    v("homeButton", homeButton);
    v("homeButton1", homeButton1);
    v("resumeButton", resumeButton);
    v("ourAddController", ourAddController);
    v("RacePadel", RacePadel);
    v("bus", bus);
}

void gameOver::listenTo(const engine::Ref<engine::Object>& button) {
    // Beside whatever else listens there.
    if (button) uitoolkit::EventListener::get(*button).onClick.bind(*this, &gameOver::myClick);
}

void gameOver::start() {
    listenTo(replayButton);
    listenTo(homeButton);
    listenTo(replayButton1);
    listenTo(homeButton1);
    listenTo(resumeButton);
    show(gameOverPanel, false);
    show(pausePanel, false);
    // Looked up once; each later message tests the reference first, so a stage without this object
    // still plays.
    ourAddController = engine::findWithTag(tags::kAdManager);
}

void gameOver::update() {
    if (!engine::Input::getKeyUp(engine::Key::Escape)) return;
    show(pausePanel, true);
    // The pedals do not listen at the slowed speed, so the brake is set here for the player; the
    // resume button lets it go.
    if (bus) bus->brakeButton = true;
    engine::Time::setTimeScale(kBehindPanel);
    if (ourAddController) ourAddController->sendMessage(messages::kShowAdmobBanner);
}

void gameOver::onTriggerEnter(engine::Collider& other) {
    // The name tested is that of the object carrying the collider, so a collider on a differently
    // named child does not end the stage.
    if (other.gameObject().name() != names::kPlayerVehicle) return;
    engine::Debug::log("Bus Move Down");
    show(gameOverPanel, true);
    show(RacePadel, false);
    engine::Time::setTimeScale(kBehindPanel);
}

void gameOver::hideBanner() {
    if (ourAddController) ourAddController->sendMessage(messages::kHideAdmobBanner);
}

void gameOver::myClick(engine::Object* GO) {
    if (GO) {
        const int running = engine::SceneManager::activeScene().buildIndex();
        // The first pair.
        if (named(*GO, replayButton)) {
            // Needed before the reload: a scale left at 0.9 would keep the pedals from answering,
            // as they listen only at exactly 1.
            engine::Time::setTimeScale(1);
            engine::SceneManager::loadScene(running);
        } else if (named(*GO, homeButton)) {
            engine::Time::setTimeScale(1);
            engine::SceneManager::loadScene(scenes::kMainMenu);
        }
        // The second pair and resume, tested whatever the first pair did.
        if (named(*GO, replayButton1)) {
            engine::Time::setTimeScale(1);
            engine::SceneManager::loadScene(running);
            // The banner comes up with the pause panel, and this branch, its home button and
            // resume are the ones that take it down.
            hideBanner();
        } else if (named(*GO, homeButton1)) {
            engine::Time::setTimeScale(1);
            engine::SceneManager::loadScene(scenes::kMainMenu);
            hideBanner();
        } else if (named(*GO, resumeButton)) {
            if (bus) bus->brakeButton = false;
            engine::Time::setTimeScale(1);
            show(pausePanel, false);
            hideBanner();
        }
    }
    // Outside the test above, so the driving controls come back after any click, even one with no
    // object or one that matches no button.
    show(RacePadel, true);
}

} // namespace game
