#pragma once
// What lives for the whole process (ads shown, the stop counter, the ad network, the vehicle
// preset, the driving rig) and a fresh start of the game would have clean. Tests and fuzz
// targets that start the game many times in one process reset it before each start.

#include <content/car/DrivingRig.h>
#include <game/ads/AdmobBanner.h>
#include <game/ads/AdsController.h>
#include <game/ads/Interstitial.h>
#include <game/bus/PickpointCounter.h>
#include <packages/adsdk/Network.h>
#include <packages/vehicle/GlobalSettings.h>

namespace gametest {

inline void resetProcessState() {
    game::AdmobBanner::resetCreatedForTests();
    game::Interstitial::resetCreatedForTests();
    game::AdsController::PlayStoreVersion = false;
    game::pickpointCounter = 0;
    adsdk::network().reset();
    vehicle::GlobalSettings::setBehaviourPreset(vehicle::BehaviourPreset::Simulator);
    content::setDrivingRig(content::DrivingRig::Bus);
}

} // namespace gametest
