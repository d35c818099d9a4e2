#pragma once
// Which axle of the car the engine drives.

#include <cstdint>

namespace game {

enum class JWheelDrive : std::int32_t { Front = 0, Back = 1, All = 2 };

} // namespace game
