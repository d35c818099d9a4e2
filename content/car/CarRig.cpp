#include <content/assets/CarControlPictures.h>
#include <content/assets/CarStagePictures.h>
#include <content/assets/SynthClips.h>
#include <content/car/CarBody.h>
#include <content/car/CarControls.h>
#include <content/car/CarPanels.h>
#include <content/car/CarRig.h>
#include <content/car/CarStageLevelFuel.h>
#include <content/car/StageProgress.h>
#include <engine/audio/AudioSource.h>
#include <engine/gui/GUIStyle.h>
#include <engine/render/Camera.h>
#include <game/car/Backdrop.h>
#include <game/data/Tags.h>
#include <game/menus/restart.h>
#include <game/stage/finishScript.h>
#include <packages/vehicle/VehicleCamera.h>

namespace content {

using engine::Object;
using engine::Vec3;

namespace {

// The sky stands where the haze has taken most of the scene, so what lies beyond it is not
// missed; the haze fades into the sky's horizon colour.
constexpr float kSkyDistance = 400;
const engine::Vec4 kHorizon{0.66f, 0.80f, 0.95f, 1};

void buildChaseCamera(engine::Scene& scene, Object& car) {
    Object& o = scene.createObject("MainCamera");
    o.setTag(std::string(game::tags::kMainCamera));
    o.addComponent<engine::Camera>().backgroundColor = kHorizon;
    // The vehicle camera follows whatever it is given; without a view key it keeps the chase.
    o.addComponent<vehicle::VehicleCamera>().target = &car;
    auto& sky = o.addComponent<game::Backdrop>();
    sky.image = assets::skyPicture();
    sky.distance = kSkyDistance;
}

// The sound switch at the top right; its own source plays the stage's music.
void buildSoundOverlay(engine::Scene& scene) {
    Object& o = scene.createObject("restart");
    auto& music = o.addComponent<engine::AudioSource>();
    music.clip = assets::menuMusic();
    music.volume = 0.35f;
    auto& overlay = o.addComponent<game::restart>();
    overlay.sound = assets::soundOnPicture();
    overlay.soundmute = assets::soundMutePicture();
    overlay.soundStyle = std::make_shared<engine::GUIStyle>();
    overlay.soundStyle->name = "soundSwitch";
    overlay.soundStyle->normal.background = overlay.sound;
}

} // namespace

engine::Object& buildCarRig(engine::Scene& scene, game::GamemangerScript& manager, Vec3 start,
                            float yaw) {
    scene.createObject("levelFuel").addComponent<car::CarStageLevelFuel>().manager = &manager;

    const car::CarControls controls = car::buildCarControls(scene);
    game::jCar& model = car::buildCar(scene, start, yaw, *controls.steering);
    model.gameObject().addComponent<game::finishScript>();
    car::connectCarControls(scene, controls, model);
    buildChaseCamera(scene, model.gameObject());
    car::buildCarPanels(scene, model, *controls.racePadel, start);
    buildSoundOverlay(scene);

    auto& progress = scene.createObject("stageProgress").addComponent<car::StageProgress>();
    progress.manager = &manager;
    return model.gameObject();
}

} // namespace content
