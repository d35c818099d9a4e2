/*
 * Parses the command line, then hands the options to one of two runners, whose result becomes the
 * exit code.
 */
#include <app/Main.h>
#include <app/Options.h>
#include <app/headless/Headless.h>
#include <app/window/RunWindow.h>

#include <cstdlib>
#include <iostream>

namespace app {

int main(int argc, char** argv) {
    int code = 0;
    auto options = parseOptions(argc, argv, code);
    if (!options) return code;
    if (!options->headless && displayAvailable()) return runWindow(*options);
    // Reached only when no display was found, since parseOptions already refuses --screenshot
    // together with --headless.
    if (!options->headless && !options->screenshot.empty()) {
        std::cerr << "busline: --screenshot needs a display (tools/screenshot makes one)\n";
        return 2;
    }
    // No display: the same game, headless.
    options->headless = true;
    return runHeadless(*options);
}

} // namespace app
