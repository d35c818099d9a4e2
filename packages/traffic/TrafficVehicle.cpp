/*
 * Ties a car's life to the TrafficFlow of its network: it joins at its start and whenever it is
 * enabled again, and leaves when disabled. The driving itself is not done here.
 */
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/TrafficFlow.h>
#include <packages/traffic/TrafficVehicle.h>

namespace traffic {

void TrafficVehicle::start() {
    join();
}

void TrafficVehicle::onEnable() {
    // Before its start it joins there, once the scene's references are in place.
    if (started()) join();
}

void TrafficVehicle::onDisable() {
    // Empty when join() found no network, in which case there is nothing to leave.
    if (TrafficFlow* flow = m_flow.get()) flow->leave(*this);
}

void TrafficVehicle::join() {
    // The network found is kept, so a later join() returns to it without searching.
    if (!network) network = engine::findObjectOfType<RoadNetwork>();
    if (!network) {
        engine::Debug::logError("TrafficVehicle: no road network to drive on");
        return;
    }
    TrafficFlow& flow = TrafficFlow::of(*network);
    m_flow = &flow;
    flow.join(*this);
}

void TrafficVehicle::reflect(engine::FieldVisitor& v) {
    v("network", network);
    v("lane", lane);
    v("distance", distance);
    v("seed", seed);
    v("length", length);
    v("width", width);
    v("speed", speed);
    v("waitingForPlayer", waitingForPlayer);
}

} // namespace traffic
