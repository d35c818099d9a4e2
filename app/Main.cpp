#include <app/Main.h>
#include <app/Options.h>
#include <app/headless/Headless.h>

#include <cstdlib>

namespace app {

int main(int argc, char** argv) {
    int code = 0;
    auto options = parseOptions(argc, argv, code);
    if (!options) return code;
    // The window comes with its own front end; until then every run is headless.
    options->headless = true;
    return runHeadless(*options);
}

} // namespace app
