// Fuzz target: the headless runner carrying out a scenario script. Each input is a script run
// against a fresh boot of the game (main menu, settings in memory), as `busline --headless
// --memory-settings --script` would run it. Whatever the script says, the run ends with one of
// the runner's exit statuses, and it writes no file: a script is outside input, and nothing in
// it may reach the disk.
//
// The runner refuses a whole script for one malformed line, and nearly every change the
// fuzzer makes to a script breaks some line. So a script the runner refuses is also run the
// lenient way, each line by itself on the same game as though it were a script of its own:
// the lines that read go on driving the game, and the fuzzer gets to the game's states.
//
// A script can ask for an hour of frames; the fuzzer learns nothing from the thousandth frame
// of the same menu, so inputs that would run more than kFrameBudget frames are skipped before
// anything runs (and not kept in the corpus).
//
// The folders a script must never write to: the player's data folder (HOME and XDG_DATA_HOME
// point into a scratch folder of this process) and the working folder.

#include "../game/ProcessState.h"
#include "FuzzCheck.h"
#include "FuzzFolder.h"

#include <app/GameSession.h>
#include <app/Numbers.h>
#include <app/headless/Script.h>
#include <app/headless/ScriptRunner.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Frames one input may run: a few seconds, enough to open a level and drive off. In the fuzz
// build booting to the menu takes about 15 ms, a frame of driving half a millisecond, and
// building a scene up to 130 ms, so a `load` counts as kLoadFrames frames: a script that loads
// scene after scene is as slow as one that drives for minutes.
constexpr double kFrameBudget = 400;
constexpr double kLoadFrames = 100;
// What an `until` without `within` waits for, in seconds.
constexpr double kUntilDefault = 30;

// The script's lines, as the runner splits them.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// The frames a line would run at most (or their worth), counted from its command as the runner
// reads it. A malformed line counts nothing: it runs no frame.
double framesAsked(std::string_view line, double dt) {
    std::vector<std::string> w;
    try {
        w = app::splitWords(line, 1);
    } catch (const app::ScriptError&) {
        return 0;
    }
    if (w.empty()) return 0;
    if (w[0] == "frames" && w.size() == 2) {
        if (auto n = app::parseInt(w[1])) return std::max(*n, 0);
    } else if (w[0] == "seconds" && w.size() == 2) {
        if (auto s = app::parseNumber(w[1])) return std::max(*s, 0.0) / dt + 1;
    } else if (w[0] == "load") {
        return kLoadFrames;
    } else if (w[0] == "until") {
        double within = kUntilDefault;
        if (w.size() >= 4 && w[w.size() - 2] == "within")
            if (auto s = app::parseNumber(w.back())) within = std::max(*s, 0.0);
        return within / dt + 1;
    }
    return 0;
}

app::Options runnerOptions() {
    app::Options options;
    options.headless = true;
    options.memorySettings = true;
    options.quiet = true;
    options.script = "fuzz.scn";
    return options;
}

void checkStatus(int status) {
    fuzzing::check(status == 0 || status == 1 || status == 2,
                   "the runner ended with no exit status of its own");
}

// Runs the scripts (the whole script, or each line as one) on one fresh boot of the game, as
// far as the game lets them: after it quits, nothing more runs. Returns the last exit status.
int runOnFreshGame(const std::vector<std::string_view>& scripts) {
    gametest::resetProcessState();
    app::GameSession session(runnerOptions());
    std::string error;
    fuzzing::check(session.start(error), "the main menu does not load");
    app::ScriptRunner runner(session, session.options().script, std::cerr);
    int status = 0;
    for (auto script : scripts) {
        if (session.engine().quitRequested()) break;
        status = runner.run(script);
        checkStatus(status);
    }
    return status;
}

// The player's data folders point into this one, so that a file written there shows up.
std::unique_ptr<fuzzing::FuzzFolder> g_folder;

// The names in the working folder, where a relative path in a script would lead. (The fuzzer
// keeps its own files elsewhere: it is given the folders of its corpus and of its findings.)
std::set<std::string> workingFolder() {
    std::set<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(".", ec))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_folder = std::make_unique<fuzzing::FuzzFolder>("busline-fuzz-runner-");
    setenv("HOME", (g_folder->path() / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_folder->path() / "data").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The budget holds for each way, so a refused script runs at most twice it.
    double frames = 0;
    const double dt = runnerOptions().dt;
    const auto lines = linesOf(text);
    for (auto line : lines)
        frames += framesAsked(line, dt);
    if (frames > kFrameBudget) return -1;

    fuzzing::Silence silence;
    const auto before = workingFolder();
    if (runOnFreshGame({text}) == 2 && lines.size() > 1) runOnFreshGame(lines);
    fuzzing::check(g_folder->isEmpty(), "a script run wrote into the player's data folder");
    fuzzing::check(workingFolder() == before, "a script run wrote into the working folder");
    return 0;
}
