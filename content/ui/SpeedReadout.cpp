/*
 * Keeps hold of the player's car and, each late update, writes its speed and gear to whichever
 * labels are set.
 */
#include <content/ui/SpeedReadout.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/Drivetrain.h>

#include <cmath>

namespace content::ui {

std::string SpeedReadout::speedShown(float kmh) {
    // Halves round away from zero, so -12.5 shows 13.
    return std::to_string(std::lround(std::fabs(kmh)));
}

std::string SpeedReadout::gearShown(int gear) {
    return gear == vehicle::Drivetrain::kReverse ? "R" : std::to_string(gear);
}

void SpeedReadout::lateUpdate() {
    // A disabled or inactive car is dropped too; the search may find none, which leaves null for
    // the branches below.
    if (!m_car || !m_car->isActiveAndEnabled())
        m_car = engine::findObjectOfType<vehicle::CarController>();
    vehicle::CarController* car = m_car.get();
    if (speedText) {
        if (!car) {
            engine::showText(*speedText, "0");
        } else {
            const float kmh = car->currentSpeed;
            // This key must round as speedShown does, or the label could go stale: 42.1 and 42.4
            // both give 42.
            m_speedShown.show(*speedText, std::lround(std::fabs(kmh)),
                              [&] { return speedShown(kmh); });
        }
    }
    if (gearText) {
        if (!car) {
            engine::showText(*gearText, "-");
        } else {
            const int gear = car->gear;
            m_gearShown.show(*gearText, gear, [&] { return gearShown(gear); });
        }
    }
}

} // namespace content::ui
