#include <app/headless/ScriptFile.h>

#include <filesystem>
#include <fstream>

namespace app {

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "is a folder, not a script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    // Read one byte past the limit, so a file of exactly the limit is still accepted; pipes
    // and devices are read the same way, as they report no size beforehand.
    text.assign(kScriptSizeLimit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kScriptSizeLimit) {
        error = "is longer than " + std::to_string(kScriptSizeLimit >> 20) +
                " MiB; a script is a short text file of commands";
        return false;
    }
    return true;
}

} // namespace app
