#pragma once
// A readable dump of an object: its components and their fields (the runner's `print`).

#include <engine/core/Object.h>

#include <iosfwd>

namespace app {

void printObject(engine::Object& object, std::ostream& out);

} // namespace app
