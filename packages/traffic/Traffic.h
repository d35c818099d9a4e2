#pragma once
// The road traffic of a level: cars that drive its road network on their own.
//
// What a scene puts down:
//
//   - a RoadNetwork (RoadNetwork.h) on an object named "RoadNetwork": one-way lanes as
//     polylines, joined end to start. Two-way roads are two lanes; a lane into a junction
//     ends at its stop line, and joinJunction (Junction.h) adds the lanes through the
//     junction and its lights;
//   - a TrafficSpawner (TrafficSpawner.h) beside it: so many cars spread over the lanes when
//     the level starts, each the package's own plain car (TrafficCar.h) or a copy of a
//     template; keepClearOf keeps them away from where the player's bus appears;
//   - lights (TrafficLight.h, TrafficLightPost.h) wherever the junctions do not put them;
//   - route markers (RouteMarker.h): particle plumes tagged "PD" along the routes.
//
// How the cars drive: each car (TrafficVehicle.h) keeps its lane's speed, draws the lane it
// takes at each fork from its own seed, and waits behind whatever is ahead: the car it
// follows, a car that reaches a crossing or a merge before it, a light that is not green, a
// junction it could not get clear of, and the player's vehicle (found by its tag, "Player")
// wherever that stands in its way. Cars are kinematic bodies: solid to the bus, which stops
// against them, and moved by the package alone; they carry no tag, so none of the game's
// zones and props take one for the bus. One TrafficFlow (TrafficFlow.h) on the network's
// object moves all of them once per physics step.
//
// What it does not do: overtake, change lanes, react to props or people, or move out of the
// player's way; a car held back by the player says so (TrafficVehicle::waitingForPlayer).

#include <packages/traffic/Junction.h>
#include <packages/traffic/RoadNetwork.h>
#include <packages/traffic/RouteMarker.h>
#include <packages/traffic/TrafficCar.h>
#include <packages/traffic/TrafficFlow.h>
#include <packages/traffic/TrafficLight.h>
#include <packages/traffic/TrafficLightPost.h>
#include <packages/traffic/TrafficSpawner.h>
#include <packages/traffic/TrafficVehicle.h>
