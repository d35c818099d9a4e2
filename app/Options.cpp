/*
 * Turns the command line into Options, or into a message and an exit code. CLI11 splits the
 * arguments and fills flags and texts; the checks after it read the numbers, refuse combinations
 * that make no sense, and take apart the --set pairs and the screen size. The first failure ends
 * the work, so a caller gets either fully checked options or none.
 */
#include <app/Numbers.h>
#include <app/Options.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace app {

namespace {

// Numbers are taken as text and read by our own parser, so the command line accepts the same
// spellings as scripts and every refusal says in words what is allowed.
struct NumberArg {
    const char* option;
    std::string text;
    // Set right after the option is registered. Its count tells an option that was left out from
    // one given with an empty text, which must be refused.
    CLI::Option* given = nullptr;
    bool absent() const { return !given || given->count() == 0; }
};

// The result is false on purpose, so that a reader can report and fail in one return statement.
// Callers that return an optional ignore it and return nothing themselves.
bool usageError(const std::string& message, int& exitCode) {
    std::cerr << "busline: " << message << "\n";
    exitCode = 2;
    return false;
}

// An absent option succeeds without touching `out`, which keeps the default already in Options. A
// given one is stored only after it passes: `--dt 5` parses, but 5 is above the upper bound of 1,
// so `out` stays as it was.
bool readNumber(const NumberArg& arg, const NumberRange& range, double& out, int& exitCode) {
    if (arg.absent()) return true;
    auto v = parseNumber(arg.text);
    if (!v || !range.contains(*v))
        return usageError(
            std::string(arg.option) + " " + arg.text + ": expected " + range.describe(), exitCode);
    out = *v;
    return true;
}

// Both bounds are allowed values. `allowed` is only the wording for the message, so it has to be
// kept in step with `min` and `max` by hand.
bool readCount(const NumberArg& arg, int min, int max, const char* allowed, int& out,
               int& exitCode) {
    if (arg.absent()) return true;
    auto v = parseInt(arg.text);
    if (!v || *v < min || *v > max)
        return usageError(std::string(arg.option) + " " + arg.text + ": expected " + allowed,
                          exitCode);
    out = *v;
    return true;
}

} // namespace

// A variable that is set but empty counts as unset, so it cannot yield a relative "busline"
// folder. This only works out the path and creates nothing.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "busline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "busline";
    return std::filesystem::current_path() / "busline-data";
}

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Busline: drive the bus to its stops."};
    cli.add_flag("--headless", o.headless, "No window; fixed frame time");
    auto* scriptOption = cli.add_option("--script", o.script, "Run this scenario script, then exit")
                             ->type_name("FILE");
    cli.add_flag("--autoplay", o.autoplay, "The built-in driver plays the bus levels");
    // CLI11 holds a reference to the text and writes to it during parse(), so each NumberArg must
    // stay alive and in place until then.
    NumberArg levels{"--levels", {}};
    levels.given =
        cli.add_option("--levels", levels.text, "With --autoplay: stop after N levels, 0 or more")
            ->type_name("N");
    NumberArg repeat{"--repeat", {}};
    repeat.given = cli.add_option("--repeat", repeat.text,
                                  "With --autoplay: play the levels N times over, 1 or more, each "
                                  "time from level 1 on a fresh store in memory")
                       ->type_name("N");
    std::string dataDir;
    auto* dataDirOption =
        cli.add_option("--data-dir", dataDir, "Folder of the settings store (created when missing)")
            ->type_name("DIR");
    cli.add_flag("--memory-settings", o.memorySettings, "Settings that live only in memory");
    // Only collected as text here; the pairs are split and checked after the parse, in the order
    // given.
    std::vector<std::string> sets;
    cli.add_option("--set", sets,
                   "Store KEY=VALUE, VALUE a 32-bit integer, before the first scene loads "
                   "(repeatable)")
        ->take_all()
        ->type_name("KEY=VALUE");
    cli.add_option("--scene", o.scene, "First scene, by build index or name")->type_name("SCENE");
    NumberArg dt{"--dt", {}};
    dt.given = cli.add_option("--dt", dt.text,
                              "Unscaled frame time in seconds, " + kFrameTime.bounds() +
                                  " (headless; default 1/60)")
                   ->type_name("SECONDS");
    // The default passes through the same WxH check as a size from the user.
    std::string screen = "1280x720";
    cli.add_option("--screen", screen, "Screen size WxH in pixels")->type_name("WxH");
    NumberArg adLatency{"--ad-latency", {}};
    adLatency.given = cli.add_option("--ad-latency", adLatency.text,
                                     "Seconds the simulated ad network takes, " +
                                         kLatency.bounds() + " (default 1)")
                          ->type_name("SECONDS");
    NumberArg fill{"--ad-fill", {}};
    fill.given = cli.add_option("--ad-fill", fill.text,
                                "0: the simulated ad network fills no request; 1: all")
                     ->type_name("0|1");
    cli.add_flag("--quiet", o.quiet, "Do not echo the engine log");
    cli.add_flag("--profile", o.profile,
                 "At exit, print where the frame time went (physics, components, systems)");
    auto* screenshotOption = cli.add_option("--screenshot", o.screenshot,
                                            "Save a PNG after --frames frames (needs the window)")
                                 ->type_name("FILE");
    NumberArg frames{"--frames", {}};
    frames.given = cli.add_option("--frames", frames.text, "Frames to run (then exit), 0 or more")
                       ->type_name("N");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error and returns CLI11's own code. Zero, as for --help,
        // is kept; the other codes become 2, to match the checks below.
        exitCode = cli.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }

    constexpr int kMaxInt = std::numeric_limits<int>::max();
    int adFill = 1;
    // The chain stops at the first refusal, so the user sees one message and exitCode is already
    // 2.
    if (!readNumber(dt, kFrameTime, o.dt, exitCode) ||
        !readNumber(adLatency, kLatency, o.adLatency, exitCode) ||
        !readCount(levels, 0, kMaxInt, "a whole number of levels, 0 or more", o.levels, exitCode) ||
        !readCount(repeat, 1, kMaxInt, "a whole number of passes, 1 or more", o.repeat, exitCode) ||
        !readCount(frames, 0, kMaxInt, "a whole number of frames, 0 or more", o.frames, exitCode) ||
        !readCount(fill, 0, 1, "0 or 1", adFill, exitCode))
        return std::nullopt;
    o.adFill = adFill != 0;
    // readCount refuses a repeat below 1 and the default is 0, so a positive value means that
    // --repeat was given.
    if (o.repeat > 0) {
        if (!o.autoplay) {
            usageError("--repeat plays the autoplay over again: it needs --autoplay", exitCode);
            return std::nullopt;
        }
        // Every pass starts on a store of its own, so that it starts at level 1; the player's
        // settings are neither read nor touched.
        if (dataDirOption->count() > 0) {
            usageError("--repeat plays each pass on a fresh store in memory; --data-dir would not "
                       "be used",
                       exitCode);
            return std::nullopt;
        }
        // Set here so that the session skips openSettings, even when --memory-settings was not
        // given.
        o.memorySettings = true;
    }

    // An empty folder name would quietly fall back to the player's own settings, and an empty
    // file name to a run without a script (one that never ends) or without a picture.
    if (dataDirOption->count() > 0 && dataDir.empty()) {
        usageError("--data-dir: expected a folder name, got an empty one", exitCode);
        return std::nullopt;
    }
    for (auto [option, name] :
         {std::pair{scriptOption, &o.script}, std::pair{screenshotOption, &o.screenshot}}) {
        // The count is needed because a missing option and an empty name both leave the string
        // empty.
        if (option->count() > 0 && name->empty()) {
            usageError(option->get_name() + ": expected a file name, got an empty one", exitCode);
            return std::nullopt;
        }
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    for (auto& s : sets) {
        auto eq = s.find('=');
        std::optional<int> v;
        // The first '=' splits the pair: "a=b=1" leaves "b=1" as the value, which is no integer.
        // With no '=' or nothing before it, v stays empty and the same message follows.
        if (eq != std::string::npos && eq != 0) v = parseInt(s.substr(eq + 1));
        if (!v) {
            usageError("--set " + s + ": expected KEY=VALUE with a 32-bit integer VALUE", exitCode);
            return std::nullopt;
        }
        o.sets.emplace_back(s.substr(0, eq), *v);
    }
    // The first 'x' splits the size: "1280x720" gives 1280 and 720, while "800x600x2" leaves
    // "600x2" for the height and is refused. Without an 'x' both stay empty and fail below.
    auto x = screen.find('x');
    std::optional<int> width, height;
    if (x != std::string::npos) {
        width = parseInt(screen.substr(0, x));
        height = parseInt(screen.substr(x + 1));
    }
    if (!width || !height || *width <= 0 || *height <= 0) {
        usageError("--screen " + screen + ": expected WxH, e.g. 1280x720", exitCode);
        return std::nullopt;
    }
    o.screenWidth = *width;
    o.screenHeight = *height;
    // Catches only an explicit --headless. Whether a display exists is not known here; main()
    // tests that later.
    if (!o.screenshot.empty() && o.headless) {
        // The headless runner draws nothing, so there would be no picture to save.
        usageError("--screenshot needs the window: drop --headless (tools/screenshot makes a "
                   "virtual display where there is none)",
                   exitCode);
        return std::nullopt;
    }
    // Still -1 only when --frames was left out; an explicit 0 is kept.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
    exitCode = 0;
    return o;
}

} // namespace app
