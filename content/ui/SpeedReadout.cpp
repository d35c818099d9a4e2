#include <content/ui/SpeedReadout.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/Drivetrain.h>

#include <cmath>

namespace content::ui {

std::string SpeedReadout::speedShown(float kmh) {
    return std::to_string(std::lround(std::fabs(kmh)));
}

std::string SpeedReadout::gearShown(int gear) {
    return gear == vehicle::Drivetrain::kReverse ? "R" : std::to_string(gear);
}

namespace {

// `label` shows `text`, written only when it shows something else.
void showOnReadout(engine::Text& label, const std::string& text) {
    if (label.text != text) label.text = text;
}

} // namespace

void SpeedReadout::lateUpdate() {
    if (!m_car || !m_car->isActiveAndEnabled())
        m_car = engine::findObjectOfType<vehicle::CarController>();
    vehicle::CarController* car = m_car.get();
    auto shown = [](Shown& kept, long number, auto make) -> const std::string& {
        if (!kept.known || kept.number != number) kept = {number, make(), true};
        return kept.text;
    };
    if (speedText) {
        if (!car)
            showOnReadout(*speedText, "0");
        else {
            const float kmh = car->currentSpeed;
            const long whole = std::lround(std::fabs(kmh));
            showOnReadout(*speedText, shown(m_speedShown, whole, [&] { return speedShown(kmh); }));
        }
    }
    if (gearText) {
        if (!car)
            showOnReadout(*gearText, "-");
        else {
            const int gear = car->gear;
            showOnReadout(*gearText, shown(m_gearShown, gear, [&] { return gearShown(gear); }));
        }
    }
}

} // namespace content::ui
