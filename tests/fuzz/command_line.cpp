// Fuzz target: the command line of the busline executable, through the real option parser.
// The input is the arguments, one a line (the program's name comes first by itself). Nothing
// is started: the parser either refuses the line with a usage error (2) or help (0), or gives
// options that the window and the headless runner can use as they stand.

#include "FuzzCheck.h"

#include <app/Numbers.h>
#include <app/Options.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"busline"};
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int code = -1;
    std::optional<app::Options> options;
    {
        fuzzing::Silence silence;
        options = app::parseOptions(static_cast<int>(args.size()), argv.data(), code);
    }
    if (!options) {
        check(code == 0 || code == 2, "a refused command line exits with neither 0 nor 2");
        return 0;
    }
    check(code == 0, "accepted options come with a failing exit status");
    const app::Options& o = *options;
    check(app::kFrameTime.contains(o.dt), "--dt outside its range");
    check(app::kLatency.contains(o.adLatency), "--ad-latency outside its range");
    check(o.screenWidth > 0 && o.screenHeight > 0, "a screen without pixels");
    check(o.levels >= 0 && o.frames >= -1, "a negative count of levels or frames");
    check(!(o.headless && !o.screenshot.empty()), "a headless screenshot");
    for (auto& [key, value] : o.sets)
        check(!key.empty(), "--set with an empty key");
    return 0;
}
