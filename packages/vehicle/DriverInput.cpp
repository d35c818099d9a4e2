/*
 * Merges keys and on-screen controls into one set of driving demands, read afresh on each call.
 */
#include <packages/vehicle/DriverInput.h>

#include <algorithm>

namespace vehicle {

namespace {
float held(engine::Key a, engine::Key b) {
    return engine::Input::getKey(a) || engine::Input::getKey(b) ? 1.0f : 0.0f;
}
} // namespace

DriverInput DriverInput::read(const MobileControls* controls) {
    using engine::Key;
    DriverInput in;
    // Opposite keys held together cancel to 0.
    in.steer = held(Key::Right, Key::D) - held(Key::Left, Key::A);
    in.throttle = held(Key::Up, Key::W);
    in.back = held(Key::Down, Key::S);
    in.brake = engine::Input::getKey(Key::Space) ? 1.0f : 0.0f;
    if (controls && controls->isActiveAndEnabled()) {
        // Steering adds up, so left key -1 with controls at 0.5 gives -0.5; pedals take the
        // stronger demand instead.
        in.steer = std::clamp(in.steer + controls->steerInput, -1.0f, 1.0f);
        in.throttle = std::max(in.throttle, controls->throttleInput);
        in.back = std::max(in.back, controls->brakeInput);
    }
    return in;
}

} // namespace vehicle
