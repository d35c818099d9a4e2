#pragma once
// Reading a scenario script from disk for either front end. A script is a small text file; a
// folder, a device that never ends (/dev/zero) or anything over the size limit is refused with
// a message instead of running nothing or filling the memory.

#include <cstddef>
#include <string>

namespace app {

// Far above any hand-written scenario (the longest are about a kilobyte).
inline constexpr std::size_t kScriptSizeLimit = 1 << 20;

// Reads the script at `path` into `text`; on failure returns false with `error` saying why
// ("is a folder, not a script", ...).
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

} // namespace app
