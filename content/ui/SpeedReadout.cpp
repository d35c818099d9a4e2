/*
 * Copies the car's speed and gear to two texts each frame, keeping the car it found between
 * frames.
 */
#include <content/ui/SpeedReadout.h>
#include <packages/vehicle/CarController.h>
#include <packages/vehicle/Drivetrain.h>

#include <cmath>

namespace content::ui {

std::string SpeedReadout::speedShown(float kmh) {
    // Drops the sign and rounds to the nearest whole number: -12.6 shows as 13.
    return std::to_string(std::lround(std::fabs(kmh)));
}

std::string SpeedReadout::gearShown(int gear) {
    return gear == vehicle::Drivetrain::kReverse ? "R" : std::to_string(gear);
}

void SpeedReadout::lateUpdate() {
    // Searches only while the kept car is gone or inactive.
    if (!m_car || !m_car->isActiveAndEnabled())
        m_car = engine::findObjectOfType<vehicle::CarController>();
    vehicle::CarController* car = m_car.get();
    if (speedText) speedText->text = car ? speedShown(car->currentSpeed) : "0";
    if (gearText) gearText->text = car ? gearShown(car->gear) : "-";
}

} // namespace content::ui
