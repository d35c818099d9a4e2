#pragma once
// Saving what the renderer drew: the back buffer, read before it is presented (after a swap
// its contents are undefined), turned right way up and made opaque.

#include <cstdint>
#include <string>
#include <vector>

namespace app::window {

// RGBA rows of the back buffer, top row first, alpha 255.
std::vector<std::uint8_t> readBackBuffer(int width, int height);
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error);

} // namespace app::window
