/*
 * Runs shell scripts against an X server of their own and hands back exit status and printed text,
 * with helpers for the pictures and scratch files of such runs. A script usually opens with the
 * lines from startInBackground, which set the $out and $pid that the shell helpers read.
 * onVirtualDisplay puts those helpers in front of the script and quotes the whole for a second
 * shell.
 */
#include "XvfbRun.h"

#include "VirtualDisplay.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <set>

namespace windowtest {

namespace fs = std::filesystem;

namespace {

// Nothing can be escaped inside single quotes, so each one closes the quoting, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

bool onPath(const char* tool) {
    const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Waiting on the game's own progress, never on a guess of how long it takes.
constexpr const char* kShellHelpers = R"(
await() {
  while ! grep -q -- "$1" "$2" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null; then
      grep -q -- "$1" "$2" 2>/dev/null && return 0
      echo "the game ended before printing: $1"; cat "$2"; return 1
    fi
    sleep 0.05
  done
}
stopped() {
  while ! grep -q '^State:[[:space:]]*T' "/proc/$pid/status" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.01
  done
}
gamewindow() {
  xdotool search --sync --onlyvisible --name '^Busline$' | head -n 1
}
finish() {
  wait "$pid"; status=$?
  [ $status -eq 0 ] || cat "$out"
  exit $status
}
)";

} // namespace

bool haveXvfb() {
    return onPath("Xvfb") && onPath("xdotool") && onPath("timeout");
}

std::string busline() {
    return std::string("env SDL_AUDIODRIVER=dummy ") + BUSLINE_EXE;
}

std::string startInBackground(const std::filesystem::path& out, const std::string& args,
                              const std::string& env) {
    // stdbuf and env each replace themselves with the next program, so $! is the pid of the game
    // itself, which the helpers probe.
    return "out=" + out.string() + "\n" + env + " stdbuf -oL " + busline() + " " + args +
           " > \"$out\" 2>&1 & pid=$!\n";
}

Outcome onVirtualDisplay(const std::string& shell, int limitSeconds) {
    return onVirtualDisplay(shell, 1280, 720, limitSeconds);
}

Outcome onVirtualDisplay(const std::string& shell, int width, int height, int limitSeconds) {
    Outcome r;
    // Lives until the function returns, so the display outlasts the script. If it does not start,
    // status stays at -1.
    VirtualDisplay display(width, height, limitSeconds);
    if (!display.ok()) {
        r.output = "no virtual display: " + display.error();
        return r;
    }
    // The display of the machine running the tests must not leak into the run.
    const std::string cmd =
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LP_NUM_THREADS=2 DISPLAY=" + display.name() +
        " timeout -k 5 " + std::to_string(limitSeconds) + " sh -c " + quote(kShellHelpers + shell) +
        " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    // Reads to the end before pclose, so a script that prints a lot never blocks on a full pipe.
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    const int st = pclose(p);
    // A script ended at the time limit normally gives 124, the exit code of timeout; -1 means the
    // shell itself died on a signal.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

Picture loadPng(const fs::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

int distinctColours(const Picture& p, const engine::Rect& r) {
    std::set<std::uint32_t> colours;
    const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    const int x1 = std::min(p.width, static_cast<int>(r.xMax()));
    const int y1 = std::min(p.height, static_cast<int>(r.yMax()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            // Keeps five bits a channel, so 200 and 207 both become 25 but 208 becomes 26; alpha
            // is ignored.
            colours.insert(static_cast<std::uint32_t>(c[0] >> 3) << 10 |
                           static_cast<std::uint32_t>(c[1] >> 3) << 5 | (c[2] >> 3));
        }
    return static_cast<int>(colours.size());
}

TempDir::TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests contain slashes, which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    m_path =
        fs::temp_directory_path() / ("busline-window-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_path, ec);
}

fs::path TempDir::write(const std::string& name, const std::string& text) const {
    fs::path p = m_path / name;
    // The temporary stream closes with this statement, so the text is written before the path is
    // returned.
    std::ofstream(p) << text;
    return p;
}

} // namespace windowtest
