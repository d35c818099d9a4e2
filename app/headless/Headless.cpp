/*
 * Chooses one way to run a game session without a window and returns the process exit status.
 * Conflicting options and an unreadable script are rejected before the session is created, so they
 * never start the game. Once the session has started, a script takes precedence, then autoplay,
 * then a counted run of frames; with none of these, the loop steps until the engine is asked to
 * quit.
 */
#include <app/GameSession.h>
#include <app/autopilot/Autoplay.h>
#include <app/autopilot/RepeatedAutoplay.h>
#include <app/headless/Headless.h>
#include <app/headless/ScriptFile.h>
#include <app/headless/ScriptRunner.h>

#include <iostream>

namespace app {

int runHeadless(const Options& options) {
    if (options.autoplay && !options.script.empty()) {
        std::cerr << "busline: --autoplay plays without a script; a script turns the driver on "
                     "with \"autopilot on\"\n";
        return 2;
    }
    std::string text;
    if (!options.script.empty()) {
        std::string error;
        if (!readScriptFile(options.script, text, error)) {
            std::cerr << "busline: --script " << options.script << ": " << error << "\n";
            return 2;
        }
    }

    GameSession session(options);
    std::string error;
    if (!session.start(error)) {
        std::cerr << "busline: --scene " << options.scene << ": " << error << "\n";
        return 2;
    }
    auto& engine = session.engine();

    if (!options.script.empty()) {
        ScriptRunner runner(session, options.script, std::cerr);
        return runner.run(text);
    }
    if (options.autoplay) {
        autopilot::AutoplayLimits limits;
        limits.levels = options.levels;
        // A repeat count of 0 or less means one plain run rather than counted passes.
        if (options.repeat > 0)
            return autopilot::runAutoplayPasses(session, limits, options.repeat, std::cout,
                                                std::cerr);
        return autopilot::runAutoplay(session, limits, std::cout, std::cerr);
    }
    // Zero is a real count and steps nothing; a negative one means no count and falls through to
    // the endless loop.
    if (options.frames >= 0) {
        for (int i = 0; i < options.frames && !engine.quitRequested(); ++i)
            engine.step(options.dt);
        return 0;
    }
    if (!options.quiet) std::cerr << "busline: running headless with no script; stop with Ctrl-C\n";
    while (!engine.quitRequested())
        engine.step(options.dt);
    return 0;
}

} // namespace app
