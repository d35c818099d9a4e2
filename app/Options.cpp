#include <app/Options.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>

namespace app {

namespace {

bool parseInt32(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && b != e;
}

} // namespace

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
    cli.add_option("--script", o.script, "Run this scenario script, then exit");
    cli.add_flag("--autoplay", o.autoplay, "The built-in driver plays the bus levels");
    cli.add_option("--levels", o.levels, "With --autoplay: stop after N levels")
        ->check(CLI::NonNegativeNumber);
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder of the settings store (created when missing)");
    cli.add_flag("--memory-settings", o.memorySettings, "Settings that live only in memory");
    std::vector<std::string> sets;
    cli.add_option("--set", sets, "Store KEY=VALUE before the first scene loads (repeatable)")
        ->take_all();
    cli.add_option("--scene", o.scene, "First scene, by build index or name");
    cli.add_option("--dt", o.dt, "Unscaled frame time in seconds (headless)")
        ->check(CLI::PositiveNumber);
    std::string screen = "1280x720";
    cli.add_option("--screen", screen, "Screen size WxH in pixels");
    cli.add_option("--ad-latency", o.adLatency, "Seconds the simulated ad network takes")
        ->check(CLI::NonNegativeNumber);
    int fill = 1;
    cli.add_option("--ad-fill", fill, "0: the simulated ad network fills no request")
        ->check(CLI::Range(0, 1));
    cli.add_flag("--quiet", o.quiet, "Do not echo the engine log");
    cli.add_option("--screenshot", o.screenshot, "Save a PNG after --frames frames");
    cli.add_option("--frames", o.frames, "Frames to run (then exit)")
        ->check(CLI::NonNegativeNumber);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e) == 0 ? 0 : 2;
        return std::nullopt;
    }

    o.adFill = fill != 0;
    if (!dataDir.empty()) o.dataDir = dataDir;
    for (auto& s : sets) {
        auto eq = s.find('=');
        int v = 0;
        if (eq == std::string::npos || eq == 0 || !parseInt32(s.substr(eq + 1), v)) {
            std::cerr << "busline: --set " << s
                      << ": expected KEY=VALUE with a 32-bit integer VALUE\n";
            exitCode = 2;
            return std::nullopt;
        }
        o.sets.emplace_back(s.substr(0, eq), v);
    }
    auto x = screen.find('x');
    if (x == std::string::npos || !parseInt32(screen.substr(0, x), o.screenWidth) ||
        !parseInt32(screen.substr(x + 1), o.screenHeight) || o.screenWidth <= 0 ||
        o.screenHeight <= 0) {
        std::cerr << "busline: --screen " << screen << ": expected WxH, e.g. 1280x720\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
    exitCode = 0;
    return o;
}

} // namespace app
