#pragma once
// The runner options a scenario script names on its first lines ("# options: --scene 2
// --set check=1"), which the tests pass on the command line; the page passes them itself.

#include <string>
#include <string_view>
#include <vector>

namespace web {

std::vector<std::string> scriptOptions(std::string_view script);

} // namespace web
