/*
 * Builds the stage-choosing screen as a board of solid objects in front of a camera, with a canvas
 * only for the heading and the menu button. Stages are picked through box colliders, layered in
 * depth so that an open stage is hit before the board behind it. The levelMenuScript is made
 * before the stages, because addStage writes each later stage's object and padlock into its
 * arrays.
 */
#include <content/assets/CarStagePictures.h>
#include <content/assets/Materials.h>
#include <content/assets/Meshes.h>
#include <content/assets/Padlock.h>
#include <content/assets/SynthClips.h>
#include <content/car/DrivingRig.h>
#include <content/flow/SceneLink.h>
#include <content/scenes/AdHolders.h>
#include <content/scenes/MenuParts.h>
#include <content/scenes/StageBoard.h>
#include <engine/audio/AudioSource.h>
#include <engine/physics/Collider.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <game/data/Scenes.h>
#include <game/data/Tags.h>
#include <game/menus/levelMenuScript.h>

#include <string>

namespace content {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr int kBoardColumns = 5;
constexpr float kTile = 2.6f;    // a tile's side, metres
// Leaves a gap of 3.1 - 2.6 = 0.5 m between neighbouring tiles.
constexpr float kSpacing = 3.1f; // from one tile's centre to the next
constexpr float kCameraDistance = 19;

// Stages count from 1, left to right and then down. Stage 7 is row 1, column 1, so its centre is
// (-3.1, 0.65). The 2 and 1.5 are the middle of five columns and four rows, and the -0.9 matches
// the backing's height; change them along with the board's size.
Vec3 tileCentre(int stage) {
    const int row = (stage - 1) / kBoardColumns, column = (stage - 1) % kBoardColumns;
    return {(static_cast<float>(column) - 2) * kSpacing,
            (1.5f - static_cast<float>(row)) * kSpacing - 0.9f, 0};
}

// A square facing the camera (-z), showing `picture`.
Object& face(engine::Scene& scene, std::string name, Object* parent, Vec3 centre, float size,
             engine::TexturePtr picture) {
    Object& o = scene.createObject(std::move(name), parent);
    o.transform().setPosition(centre);
    // The ground plane stood up to face the camera.
    o.transform().setRotation(engine::math::euler(-90, 0, 0));
    o.addComponent<engine::MeshFilter>().mesh = assets::plane(size, size, "tile");
    // Drawn see-through, so the picture's rounded corners show the board behind.
    auto material = engine::Material::fromSource(
        "shader \"UnlitAlpha\" { queue transparent; blend alpha; zwrite off; texture _MainTex; }");
    material->mainTexture = std::move(picture);
    // The plane's texture coordinates run one unit per 10 m; the picture spans the square once.
    material->textureScale = engine::Vec2(10 / size);
    material->name = o.name();
    o.addComponent<engine::MeshRenderer>().setMaterial(material);
    return o;
}

void addCamera(engine::Scene& scene) {
    Object& cam = scene.createObject("MainCamera");
    cam.setTag(std::string(game::tags::kMainCamera));
    cam.transform().setPosition({0, 0, -kCameraDistance});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.backgroundColor = {0.10f, 0.14f, 0.24f, 1};
    camera.fieldOfView = 50;
    // Lights the backing and the padlocks, which use lit materials; the tiles are unlit and show
    // their pictures' own colours.
    scene.createObject("sun").addComponent<engine::Light>();
}

// The board behind the stages: it catches every click that misses a stage.
void addBacking(engine::Scene& scene) {
    Object& board = scene.createObject("board");
    const Vec3 size{kSpacing * kBoardColumns + 1.2f, kSpacing * 4 + 1.2f, 0.4f};
    // With a depth of 0.4 the board fills z 0.4 to 0.8, behind the tiles at 0 and the click boxes
    // in front of them. Moved nearer the camera than those boxes, it would take their clicks.
    board.transform().setPosition({0, -0.9f, 0.6f});
    board.addComponent<engine::BoxCollider>().size = size;
    board.addComponent<engine::MeshFilter>().mesh = assets::box(size, "board");
    board.addComponent<engine::MeshRenderer>().setMaterial(
        assets::litColour({0.16f, 0.22f, 0.36f, 1}, "board"));
}

void addStage(engine::Scene& scene, game::levelMenuScript& menu, int stage) {
    const Vec3 at = tileCentre(stage);
    const std::string n = std::to_string(stage);
    // The tile and its number show whether or not the stage is open.
    face(scene, "tile" + n, nullptr, at, kTile, assets::stageTilePicture(stage, stage == 1));

    Object* stageObject = nullptr;
    if (stage > 1) {
        // Stays at the origin, so the positions given to its children mean the same in the world
        // and under this parent.
        stageObject = &scene.createObject("level" + n + "object");
        // Both arrays are indexed by the stage number itself, so they need a slot for the highest
        // stage. Stage 1 has neither object nor padlock and its slots are not written here.
        menu.levelobject[static_cast<size_t>(stage)] = stageObject;
        // Open, the stage lights up over its grey tile.
        face(scene, "open" + n, stageObject, at + Vec3(0, 0, -0.02f), kTile,
             assets::stageTilePicture(stage, true));

        // The padlock is kept out of the stage's object so that it can show while that object is
        // off. It has no collider and takes no clicks.
        Object& lock = scene.createObject("kilit" + n);
        lock.transform().setPosition(at + Vec3(0.95f, -0.85f, -0.4f));
        lock.transform().setLocalScale(Vec3(0.65f));
        lock.addComponent<engine::MeshFilter>().mesh = assets::padlock();
        lock.addComponent<engine::MeshRenderer>().setMaterial(
            assets::litColour(Vec4(1), "padlock"));
        menu.kilit[static_cast<size_t>(stage)] = &lock;
    }
    // For stages after the first the click box is a child of the stage's object, so switching that
    // off removes the box too and a click there lands on the backing. Stage 1 has no parent and
    // stays clickable.
    Object& clickable = scene.createObject("level" + n, stageObject);
    clickable.transform().setPosition(at + Vec3(0, 0, -0.1f));
    clickable.addComponent<engine::BoxCollider>().size = {kTile, kTile, 0.1f};
}

void addHomeButton(engine::Scene& scene, engine::AudioSource& click) {
    Object& canvas = ui::canvas(scene);
    ui::label(canvas, "boardTitle", "CHOOSE A STAGE", {{0.5f, 0}, {900, 70}, {0, 52}}, 52).bold =
        true;
    addSceneLink(
        menu::smallButton(canvas, "btn_home", "MENU", {{0, 0}, {170, 60}, {110, 50}}, click),
        game::scenes::kMainMenuName);
}

} // namespace

void buildStageBoard(engine::Scene& scene) {
    addAdHolders(scene);
    // The stages are driven with the car.
    addDrivingRigChoice(scene, DrivingRig::Car);
    addCamera(scene);
    addBacking(scene);

    Object& boardObject = scene.createObject("levelMenu");
    auto& menu = boardObject.addComponent<game::levelMenuScript>();
    boardObject.addComponent<engine::AudioSource>();
    menu.click = assets::buttonClick();
    // The local variable `menu` does not get in the way of the namespace here, since a name before
    // `::` is looked up only among namespaces and types.
    menu.adController = &menu::addAdController(scene, "adController");
    for (int stage = 1; stage <= game::levelMenuScript::kStages; ++stage)
        addStage(scene, menu, stage);

    // The menu button clicks on a source of its own, separate from the one on the levelMenu
    // object.
    addHomeButton(scene, menu::addButtonSound(scene));
}

} // namespace content
