// Every shipped scene, with each reference its scene fills in left empty in turn: nothing
// crashes or hangs while a player tries everything on it, and the log holds no error beyond the
// game's own notes of what is missing. The references are found through the components'
// reflected fields, so a new component or field is covered as soon as a scene fills it in.
//
// Four tests per scene (and per rig for the level scenes), so they run side by side; one scene
// alone: ctest -R 'MissingContent.*scene3_car'. Before each run the reference left empty is
// written to the standard error, so the last such line of a crash or a hang names it. Each run
// is a fresh engine; the frames are collected and painted (FrameChecks.h) as the window would.

#include "FrameChecks.h"
#include "RoughPlay.h"
#include "SceneReferences.h"
#include "game/GameFixture.h"

#include <app/window/AdPainter.h>
#include <app/window/ImmediateGUIPainter.h>
#include <app/window/RetainedUIPainter.h>
#include <content/BuildList.h>
#include <content/car/DrivingRig.h>
#include <engine/render/RenderSystem.h>
#include <game/data/Scenes.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using content::DrivingRig;
using missingcontent::SceneReference;

constexpr int kFrames = 600;

struct SceneUnderTest {
    std::string name; // for the test's name
    int buildIndex;
    DrivingRig rig;
    int currentLevel; // the stored "currentlevel" the scene is reached with; 0: none
};

std::vector<SceneUnderTest> shippedScenes() {
    namespace scenes = game::scenes;
    std::vector<SceneUnderTest> all = {
        {"mainmenu", scenes::kMainMenu, DrivingRig::Bus, 0},
        {"levelselection", scenes::kLevelSelection, DrivingRig::Bus, 404},
    };
    for (int n = 1; n <= scenes::kLevelSceneCount; ++n)
        all.push_back(
            {"scene" + std::to_string(n) + "_bus", scenes::levelSceneIndex(n), DrivingRig::Bus, n});
    for (int n = 1; n <= scenes::kLevelSceneCount; ++n)
        all.push_back({"scene" + std::to_string(n) + "_car", scenes::levelSceneIndex(n),
                       DrivingRig::Car, 404});
    all.push_back({"title", scenes::kCarTitle, DrivingRig::Car, 0});
    all.push_back({"stageboard", scenes::kStageBoard, DrivingRig::Car, 404});
    return all;
}

// The error lines the game writes itself about content it finds missing.
bool notesMissingContent(const std::string& line) {
    static const char* const kNotes[] = {
        "wheel not connected to script!",
        "Backdrop must be used on a camera!",
        "LevelComplete: no canvas in the scene",
        "spawncar: no vehicle spawner in the scene",
        "VehicleSpawner: no vehicle template to spawn from",
        "TrafficVehicle: no road network to drive on",
    };
    for (const char* note : kNotes)
        if (line.find(note) != std::string::npos) return true;
    return false;
}

struct RunResult {
    std::vector<SceneReference> filled; // what the scene filled in, as built
    int emptied = 0;                    // components the fault reached, on the first build
    std::vector<std::string> errors;    // error lines of the log
    std::vector<std::string> badFrames; // what the frames drawn held that the window cannot draw
    int framesDrawn = 0;
    // How far the player got: pick-ups made, coins and fall zones driven into.
    int pickUps = 0, coins = 0, falls = 0;
};

// One fresh run of the game on the scene: built with `fault` left empty (if any), then played
// for `frames` frames (0: only built).
RunResult run(const SceneUnderTest& s, const SceneReference* fault, int frames) {
    RunResult result;
    gametest::resetProcessState();
    {
        missingcontent::FrameChecks screen;
        engine::Engine e;
        // Drawn as the window draws it, minus the pixels.
        auto& render = e.addSystem(std::make_unique<engine::RenderSystem>(screen));
        render.addPainter(app::window::paintRetainedUI);
        render.addPainter(app::window::paintImmediateGUI);
        render.addPainter(app::window::paintAds);
        content::registerBuildList(e);
        const engine::SceneBuilder built = *e.sceneBuilderOf(s.buildIndex);
        bool first = true;
        e.registerScene(s.buildIndex, e.sceneNameOf(s.buildIndex), [&](engine::Scene& scene) {
            built(scene);
            const int n = fault ? missingcontent::leaveEmpty(scene, *fault) : 0;
            if (first) {
                result.filled = missingcontent::filledReferences(scene);
                result.emptied = n;
                first = false;
            }
        });
        e.log().setSink([&](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) result.errors.push_back(line.text);
        });
        if (s.buildIndex == game::scenes::kLevelSelection)
            engine::Prefs::setInt("clearedlevel", 20);
        missingcontent::RoughPlay play;
        play.sceneIndex = s.buildIndex;
        play.firstVisit = fault ? fault->className : "";
        play.enterScene = [&] {
            content::setDrivingRig(s.rig);
            if (s.currentLevel) engine::Prefs::setInt("currentlevel", s.currentLevel);
            ASSERT_TRUE(e.loadSceneNow(s.buildIndex));
        };
        if (frames > 0)
            play.play(e, frames);
        else
            play.enterScene();
        e.log().setSink({});
        result.badFrames = screen.faults();
        result.framesDrawn = screen.frames();
        result.pickUps = e.log().count("Destroy Pickpoint");
        result.coins = e.log().count("Bus is in Contact with Coins");
        result.falls = e.log().count("Bus Move Down");
    }
    gametest::resetProcessState();
    return result;
}

std::string unexpectedErrors(const RunResult& r) {
    std::string out;
    for (const std::string& line : r.errors)
        if (!notesMissingContent(line)) out += "\n  " + line;
    return out;
}

// The scene as shipped, played: no error at all, every frame drawable, and the player reaches
// what the level holds.
void expectPlaysAsShipped(const SceneUnderTest& s, const RunResult& whole) {
    EXPECT_EQ(unexpectedErrors(whole), "") << s.name << " as shipped";
    EXPECT_THAT(whole.badFrames, ::testing::IsEmpty()) << s.name << " as shipped";
    EXPECT_GE(whole.framesDrawn, kFrames) << s.name;
    for (const std::string& line : whole.errors)
        std::cout << "[missing content] " << s.name << " as shipped notes: " << line << "\n";
    // The player reaches what the level holds: a stop (for the bus), a coin, the edge of the
    // land or the stage's failure zone.
    const bool levelScene = s.buildIndex >= game::scenes::kFirstLevelScene &&
                            s.buildIndex <= game::scenes::kLastLevelScene;
    if (levelScene) {
        if (s.rig == DrivingRig::Bus) {
            EXPECT_GE(whole.pickUps, 1) << s.name;
        }
        EXPECT_GE(whole.coins, 1) << s.name;
        EXPECT_GE(whole.falls, 1) << s.name;
    }
    std::cout << "[missing content] " << s.name << " as shipped: " << whole.pickUps << " pick-ups, "
              << whole.coins << " coins, " << whole.falls << " falls\n";
}

// Each scene's references are shared out among a few tests (the first takes the 1st, 5th, 9th,
// ..., the second the 2nd, 6th, ...), so that even a slow build runs each test in minutes.
constexpr int kParts = 4;

struct ScenePart {
    SceneUnderTest scene;
    int part; // 0 to kParts - 1
};

void PrintTo(const ScenePart& p, std::ostream* os) {
    *os << p.scene.name << " part " << p.part + 1;
}

std::vector<ScenePart> sceneParts() {
    std::vector<ScenePart> all;
    for (const SceneUnderTest& s : shippedScenes())
        for (int part = 0; part < kParts; ++part)
            all.push_back({s, part});
    return all;
}

class MissingContent : public ::testing::TestWithParam<ScenePart> {};

TEST_P(MissingContent, AnyOneReferenceLeftEmptyNeverCrashes) {
    const SceneUnderTest& s = GetParam().scene;
    const int part = GetParam().part;
    // As shipped, first: the scene plays with no error at all. The first part plays it; the
    // others only build it, for the references it fills in (the same on every build).
    const RunResult whole = run(s, nullptr, part == 0 ? kFrames : 0);
    ASSERT_FALSE(whole.filled.empty()) << s.name << " fills in no reference";
    if (part == 0) expectPlaysAsShipped(s, whole);

    int references = 0, components = 0;
    for (size_t i = static_cast<size_t>(part); i < whole.filled.size(); i += kParts) {
        const SceneReference& ref = whole.filled[i];
        // Written before the run, so a crash or a hang shows which reference it was.
        std::cerr << "[missing content] " << s.name << ": " << ref.label() << " left empty\n";
        const RunResult r = run(s, &ref, kFrames);
        EXPECT_GT(r.emptied, 0) << ref.label();
        EXPECT_EQ(unexpectedErrors(r), "") << s.name << " without " << ref.label();
        EXPECT_THAT(r.badFrames, ::testing::IsEmpty()) << s.name << " without " << ref.label();
        ++references;
        components += r.emptied;
    }
    std::cout << "[missing content] " << s.name << " part " << part + 1 << " of " << kParts << ": "
              << references << " of its " << whole.filled.size()
              << " references left empty in turn (on " << components << " components), " << kFrames
              << " frames each\n";
    RecordProperty("references", references);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedScene, MissingContent, ::testing::ValuesIn(sceneParts()),
                         [](const auto& info) {
                             return info.param.scene.name + "_part" +
                                    std::to_string(info.param.part + 1);
                         });

// The references are found through reflection in every scene, including the ones the game
// depends on most; the count covered is printed for the record.
TEST(MissingContentCoverage, EveryScenesReferencesAreFound) {
    size_t total = 0;
    std::vector<std::string> labels;
    for (const SceneUnderTest& s : shippedScenes()) {
        const RunResult r = run(s, nullptr, 0);
        EXPECT_FALSE(r.filled.empty()) << s.name;
        total += r.filled.size();
        std::cout << "[missing content] " << s.name << ": " << r.filled.size() << " references\n";
        for (const SceneReference& ref : r.filled)
            labels.push_back(s.name + " " + ref.label());
    }
    std::cout << "[missing content] " << shippedScenes().size() << " scenes, " << total
              << " scene-and-reference pairs\n";
    for (const char* expected :
         {"mainmenu MainGUI.loadingPanel", "levelselection LevelManager.levelButtons[19]",
          "scene1_bus GamemangerScript.gameoverPanel", "scene1_bus PickPoint.civ[1]",
          "scene1_bus PickPoint.civ[]", "scene3_car jCar.wheelBL", "scene3_car gameOver.bus",
          "stageboard levelMenuScript.kilit20"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;
}

} // namespace
