#pragma once
// Setting a settings file aside: the store never deletes or repairs a file it cannot use, it
// moves it (with its journal files) to a name of its own next to it, where the player's data can
// still be rescued by hand.

#include <filesystem>
#include <string>

namespace engine::prefs {

struct MoveResult {
    std::filesystem::path target; // empty when the file itself could not be moved
    std::string error;            // what went wrong, if anything
};

// Moves `file` and its journal files to "<file>.broken-<local time>", with "-2", "-3"... when
// that name (or one of its journal files) is taken. Never replaces anything.
MoveResult moveAside(const std::filesystem::path& file);

} // namespace engine::prefs
