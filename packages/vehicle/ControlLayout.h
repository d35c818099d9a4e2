#pragma once
// The control layouts the on-screen controls and the camera switch between, as the game stores
// them under its view-mode key.

namespace vehicle {

enum ControlLayout : int {
    kButtonsLayout = 1,       // left and right buttons, chase camera, no dashboard
    kSteeringWheelLayout = 2, // on-screen steering wheel, first-person camera, dashboard
    kTiltLayout = 3,          // steering by tilting the device
};

// What the layouts read when the key is missing.
inline constexpr int kDefaultLayout = kSteeringWheelLayout;

} // namespace vehicle
