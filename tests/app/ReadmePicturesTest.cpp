// The README's pictures stay remakeable and small: every docs/screenshots/NAME.png has its
// script NAME.scn beside it and the README shows it, no picture is over 250 kB, and every
// script still runs to its end with its own options (headless, so a renamed button or a
// missing object shows here rather than on the next remake).

#include "RunBusline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace readme_pictures_test {

namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(BUSLINE_SOURCE_DIR) / "docs" / "screenshots";
constexpr std::uintmax_t kMostBytes = 250000;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> namesWith(const std::string& extension) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kPictures))
        if (entry.path().extension() == extension) names.insert(entry.path().stem().string());
    return names;
}

// The runner options in the script's "# options:" lines.
std::string optionsOf(const fs::path& script) {
    std::ifstream in(script);
    std::string options;
    const std::string prefix = "# options:";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) options += " " + line.substr(prefix.size());
    return options;
}

TEST(ReadmePictures, EachHasItsScriptAndIsSmallAndShown) {
    const auto pictures = namesWith(".png");
    const auto scripts = namesWith(".scn");
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures, scripts) << "a picture without its script, or a script without its picture";
    const std::string readme = readAll(fs::path(BUSLINE_SOURCE_DIR) / "README.md");
    for (const auto& name : pictures) {
        const fs::path png = kPictures / (name + ".png");
        EXPECT_LE(fs::file_size(png), kMostBytes) << png << " (tools/screenshots " << name << ")";
        EXPECT_NE(readme.find("docs/screenshots/" + name + ".png"), std::string::npos)
            << "the README does not show " << name;
    }
}

TEST(ReadmePictures, EveryScriptRunsToItsEnd) {
    for (const auto& name : namesWith(".scn")) {
        const fs::path script = kPictures / (name + ".scn");
        auto r = testing_app::runBusline("--headless --memory-settings --quiet" +
                                         optionsOf(script) + " --script '" + script.string() + "'");
        EXPECT_EQ(r.status, 0) << name << "\n" << r.output;
    }
}

} // namespace

} // namespace readme_pictures_test
