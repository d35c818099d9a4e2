#pragma once
// Running the real executable in a window on a virtual X display, as a player's desktop
// would, and reading the screenshots it saves.
//
// Every run gets an X server of its own, which picks a free display number itself and says
// which once it takes connections, so runs in parallel never share or race for a display.
// The game waits in frames (its scripts' `until ... within`); the shell around it waits on
// what the game prints or shows, for as long as the game runs. The run's time limit only
// guards against a hang.

#include <engine/math/Math.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace windowtest {

struct Outcome {
    int status = -1;
    std::string output;
};

// Whether Xvfb and xdotool are installed (tools/setup installs them).
bool haveXvfb();
// Runs `shell` (a /bin/sh command line) on a virtual display of 1280 by 720 of its own,
// killed after `limitSeconds`. The software renderer draws with two threads rather than one a
// core, so tests run side by side share the machine. The shell has these helpers:
//   await PATTERN FILE  waits until FILE has a line matching PATTERN while the game ($pid)
//                       runs; fails (status 1) when the game ends first
//   stopped             waits until the game ($pid) has stopped on a SIGSTOP
//   gamewindow          prints the id of the game's window once it shows
//   finish              waits for the game ($pid) to end and exits with its status, printing
//                       its output ($out) first when that is not 0
Outcome onVirtualDisplay(const std::string& shell, int limitSeconds = 240);
// The same on a virtual display of `width` by `height`.
Outcome onVirtualDisplay(const std::string& shell, int width, int height, int limitSeconds = 240);
// The busline executable with the audio driver every test machine has.
std::string busline();
// Shell lines that start busline with `args` (and `env` before it) in the background, its
// output line-buffered into `out`, so that what its script prints can be awaited while it
// runs: they set $out and $pid for the helpers above.
std::string startInBackground(const std::filesystem::path& out, const std::string& args,
                              const std::string& env = "");

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
};
Picture loadPng(const std::filesystem::path& path);
// Colours in the rectangle (pixels, origin top left), counted after dropping the low bits so
// that smoothed edges do not count as colours of their own.
int distinctColours(const Picture& p, const engine::Rect& r);

// A folder for one test's files, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path m_path;
};

} // namespace windowtest
