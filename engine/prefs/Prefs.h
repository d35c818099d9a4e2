#pragma once
// The game's calls on the settings store of the running engine. Every read names its default
// (0 when it names none), as the game's components always do.

#include <string_view>

namespace engine {

struct Prefs {
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
};

} // namespace engine
