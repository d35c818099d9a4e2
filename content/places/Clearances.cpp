/*
 * Turns the layout's stops and props into lane points, one per entry and in layout order, so each
 * result's index matches its entry's.
 */
#include <content/places/PlaceKit.h>

namespace content::places {

std::vector<engine::Vec3> stopCentres(const RoadPlan& plan) {
    std::vector<engine::Vec3> out;
    for (const Stop& s : plan.layout().stops)
        out.push_back(plan.lanePoint(s.road, s.at, s.side));
    return out;
}

std::vector<engine::Vec3> propCentres(const RoadPlan& plan) {
    std::vector<engine::Vec3> out;
    for (const Prop& p : plan.layout().props)
        out.push_back(plan.lanePoint(p.road, p.at, p.side));
    return out;
}

} // namespace content::places
