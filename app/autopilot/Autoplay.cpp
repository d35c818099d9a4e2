/*
 * Plays the game through its own menus, level after level, with an Autopilot at the controls while
 * a level runs. run() picks a level on the selection screen, waits for its manager and hands that
 * to play(), then taps next or retry depending on the result. Game time advances through frame(),
 * which lets the pilot act, steps the engine by the session's dt and checks for a quit and the
 * wall-time cap. Whatever cannot go on throws Stop, which run() turns into the message on err and
 * exit status 1.
 */
#include <app/autopilot/Autopilot.h>
#include <app/autopilot/Autoplay.h>
#include <app/autopilot/LevelResult.h>
#include <app/autopilot/MenuTaps.h>
#include <game/bus/GamemangerScript.h>
#include <game/bus/PickpointCounter.h>
#include <game/data/Commands.h>
#include <game/data/PrefKeys.h>
#include <game/data/Scenes.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace app::autopilot {

namespace {

namespace cmd = game::commands;
using engine::Object;

// The autoplay cannot go on: the reason, for the failure message.
struct Stop {
    std::string why;
};

// Unscaled seconds a menu gets to show what was asked of it.
constexpr double kMenuPatience = 30;
// The last level of the game.
constexpr int kLastLevel = cmd::kLastLevelButton;

std::string button(std::string_view command) {
    return "btn_" + std::string(command);
}

class Player {
public:
    Player(GameSession& session, const AutoplayLimits& limits)
        : m_engine(session.engine()), m_dt(session.options().dt), m_limits(limits),
          m_started(std::chrono::steady_clock::now()) {}

    int run(std::ostream& out, std::ostream& err, std::vector<LevelResult>* results);

private:
    void frame();
    void waitFor(const std::function<bool()>& done, const std::string& what);
    void tap(std::string_view name, const Object* within = nullptr);
    int sceneIndex() { return m_engine.activeScene().buildIndex(); }

    void openLevelSelection();
    int chooseHighestLevel();
    // The level's manager once the level shows its tap to start; with `fresh`, not `before`
    // (a retry's reload).
    game::GamemangerScript& waitForLevel(const engine::Ref<game::GamemangerScript>& before,
                                         bool fresh);
    LevelResult play(game::GamemangerScript& manager, int level);

    engine::Engine& m_engine;
    double m_dt;
    AutoplayLimits m_limits;
    std::chrono::steady_clock::time_point m_started;
    // While this is set, frame() drives the bus; play() sets it after the tap to start and clears
    // it before any further menu tap.
    std::unique_ptr<Autopilot> m_pilot; // while a level is driven
    // 0 until a level has been chosen, which leaves the level out of the wall-time message.
    int m_level = 0;                    // the level being played, for messages
};

// The pilot works the controls before the step, so that this step reads them. The wall clock is
// looked at after the step, so the cap can be overrun by as long as one step takes.
void Player::frame() {
    if (m_engine.quitRequested()) throw Stop{"the game quit"};
    if (m_pilot) m_pilot->drive();
    m_engine.step(m_dt);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - m_started;
    if (wall.count() > m_limits.wallSeconds)
        throw Stop{fmt::format("the wall-time cap of {} s ran out{}", m_limits.wallSeconds,
                               m_level ? fmt::format(" in level {}", m_level) : "")};
}

// Tests before stepping, so a condition that already holds costs no frame. Patience is counted in
// steps of m_dt, not on the wall clock: at a dt of 0.02 it gives up after about 1500 frames.
void Player::waitFor(const std::function<bool()>& done, const std::string& what) {
    for (double t = 0; !done(); t += m_dt) {
        if (t > kMenuPatience)
            throw Stop{what + " did not happen within " + fmt::format("{}", kMenuPatience) + " s"};
        frame();
    }
}

void Player::tap(std::string_view name, const Object* within) {
    if (!tapButton(m_engine, name, within))
        throw Stop{"there is no button " + std::string(name) + " to press"};
    frame();
}

// In any scene but the main menu, the level selection is taken to be open already.
void Player::openLevelSelection() {
    if (sceneIndex() == game::scenes::kMainMenu) {
        tap(button(cmd::kPlay));
        waitFor([&] { return sceneIndex() == game::scenes::kLevelSelection; },
                "the level selection");
    }
    // Its buttons are set up in its first frame.
    frame();
}

int Player::chooseHighestLevel() {
    const int level = highestOpenLevel(m_engine);
    if (level == 0) throw Stop{"no level is open on the level selection"};
    // At most four page turns; if the button still does not show, the tap below throws Stop.
    const std::string name = "btn_" + std::to_string(level);
    // On a later page: turn the pages until it shows.
    for (int page = 0; !activeButton(m_engine, name) && page < 4; ++page)
        tap("nextButton");
    tap(name);
    m_level = level;
    return level;
}

game::GamemangerScript& Player::waitForLevel(const engine::Ref<game::GamemangerScript>& before,
                                             bool fresh) {
    game::GamemangerScript* manager = nullptr;
    waitFor(
        [&] {
            // Right after a retry is tapped the old manager can still be found, so nothing is
            // accepted until the reference to it has gone empty.
            if (fresh && before) return false; // the old level is still there
            manager = engine::findObjectOfType<game::GamemangerScript>();
            return manager && manager->taptoStart && manager->taptoStart->activeInHierarchy();
        },
        fmt::format("level {} showing its tap to start", m_level));
    // waitFor returns only once the condition has held, so manager is set here.
    return *manager;
}

LevelResult Player::play(game::GamemangerScript& manager, int level) {
    LevelResult r;
    r.level = level;
    // The manager goes away with its level, and any frame may unload it; this reference is tested
    // at the top of each turn, before the manager's panels are read.
    engine::Ref<game::GamemangerScript> alive(manager);
    r.fuelAtStart = manager.BusFuelAmount;
    r.pickUpsNeeded = manager.totalPickPoints;
    tap(button(cmd::kTapToStart), manager.taptoStart.get());
    // The keys: the same pedals and steering as the on-screen controls, and nothing for the
    // interface to hit-test every frame, so the levels play through faster.
    m_pilot = std::make_unique<Autopilot>(m_engine, Autopilot::Controls::Keys);
    auto shown = [](const engine::Ref<Object>& panel) {
        return panel && panel->activeInHierarchy();
    };
    for (;;) {
        if (!alive) throw Stop{fmt::format("level {} was left while it was played", level)};
        // Looked at before the game-over panel and the time limit, so a level completed on the
        // very frame its time runs out counts as complete.
        if (shown(manager.levelCompletePanel)) {
            r.complete = true;
            break;
        }
        if (shown(manager.gameoverPanel)) {
            // With both fuel and health gone, fuel is the reason given.
            r.why = manager.BusFuelAmount <= 0 ? "out of fuel"
                    : manager.carHealth <= 0   ? "out of health"
                                               : "game over";
            break;
        }
        // Counted from the load of the level, so the time before the tap to start is included.
        if (engine::Time::timeSinceLevelLoad() > m_limits.levelSeconds) {
            r.why = fmt::format("not done after {} s", m_limits.levelSeconds);
            break;
        }
        frame();
    }
    m_pilot.reset(); // hands off the controls
    r.pickUps = game::pickpointCounter;
    r.fuelLeft = manager.BusFuelAmount;
    r.gameSeconds = engine::Time::timeSinceLevelLoad();
    return r;
}

int Player::run(std::ostream& out, std::ostream& err, std::vector<LevelResult>* results) {
    int played = 0;
    try {
        openLevelSelection();
        int level = chooseHighestLevel();
        engine::Ref<game::GamemangerScript> previous;
        bool retrying = false;
        // Counts failures in a row on the current level. With retries at 3, the fourth failure
        // makes it 4 > 3 and ends the run.
        for (int failures = 0;;) {
            game::GamemangerScript& manager = waitForLevel(previous, retrying);
            // Kept for the next turn: after a retry, waitForLevel must see this manager gone
            // before it takes another.
            previous = &manager;
            retrying = false;
            const LevelResult r = play(manager, level);
            out << progressLine(r) << std::endl;
            if (results) results->push_back(r);
            if (r.complete) {
                ++played;
                failures = 0;
                // Only completed levels count towards the limit, not attempts; a limit of 0 leaves
                // the last level as the one way out of the loop.
                if (level >= kLastLevel || (m_limits.levels > 0 && played >= m_limits.levels))
                    break;
                tap(button(cmd::kNext), manager.levelCompletePanel.get());
                waitFor([&] { return sceneIndex() == game::scenes::kLevelSelection; },
                        "the level selection");
                frame();
                // Asks the selection screen again rather than adding one, so what is played next
                // depends on what the game has opened.
                level = chooseHighestLevel();
                continue;
            }
            if (++failures > m_limits.retries)
                throw Stop{fmt::format("level {} failed {} times", level, failures)};
            // A run that ended without its game-over panel (it took too long) is retried from
            // the pause panel, as a player gives up on one.
            const Object* panel = manager.gameoverPanel.get();
            if (!panel || !panel->activeInHierarchy()) {
                tap(button(cmd::kPause));
                panel = manager.pausePanel.get();
            }
            tap(button(cmd::kRetry), panel);
            retrying = true;
        }
    } catch (const Stop& s) {
        // A Stop thrown in the middle of a level skips the reset at the end of play(), so the
        // controls are let go here.
        m_pilot.reset();
        err << "autoplay: " << s.why << std::endl;
        return 1;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - m_started;
    out << fmt::format("autoplay: {} level{} complete in {:.1f} s", played, played == 1 ? "" : "s",
                       wall.count())
        << std::endl;
    return 0;
}

} // namespace

int runAutoplay(GameSession& session, const AutoplayLimits& limits, std::ostream& out,
                std::ostream& err, std::vector<LevelResult>* results) {
    Player player(session, limits);
    return player.run(out, err, results);
}

} // namespace app::autopilot
