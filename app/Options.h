#pragma once
// The command line of the busline executable, shared by the window and the headless runner.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string script;    // scenario script to run, then exit
    bool autoplay = false; // the built-in driver plays the bus levels
    int levels = 0;        // autoplay: stop after this many levels (0: all)
    // Autoplay: passes through the levels in one process, each on a fresh store in memory
    // (0: one pass on the settings store, as without --repeat).
    int repeat = 0;
    std::filesystem::path dataDir;
    bool memorySettings = false;
    std::vector<std::pair<std::string, int>> sets; // --set KEY=VALUE, in order
    std::string scene = "0";                       // first scene, by build index or name
    double dt = 1.0 / 60.0;
    int screenWidth = 1280, screenHeight = 720;
    double adLatency = 1.0;
    bool adFill = true;
    bool quiet = false;
    bool profile = false;   // print where the frame time went at exit
    std::string screenshot; // PNG to save after `frames` frames
    int frames = -1;        // frames to run without a script (-1: until quit)
};

// Parses the command line. On bad input prints a message naming what was wrong and returns
// nothing; `exitCode` is then 2 (usage error) or 0 (--help).
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

// The folder of the settings store when --data-dir is not given.
std::filesystem::path defaultDataDir();

} // namespace app
