#pragma once
// The city's traffic as scene objects, from its street data: a road with two lanes on every stretch
// of street between two junctions (a junction being where two streets' centre lines cross), held
// back from each junction so the lanes link across it; a traffic light on each junction the layout
// names, the streets along x in one phase group and those along z in the other; and the traffic
// system with the content's traffic cars. Stretches with a dead end (the spurs to the ramps) carry
// no traffic.
#include <vector>

#include "engine/math/Vector.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct CityLayout;

class CityTraffic {
 public:
  static constexpr const char* kRootName = "Traffic";
  static constexpr float kJunctionClearance = 4.0f;  // m between a road's end and the crossing street's edge
  static constexpr float kWaypointSpacing = 25.0f;   // m, about
  // m: the traffic's radius round the player. The city is about 330 m across, so cars this far away
  // and out of sight go back to the pool and come out again nearer the player.
  static constexpr int kAround = 250;
  static constexpr int kPoliceCars = 3;  // of the traffic limit, when the police car template is registered

  struct Stretch {
    engine::Vector2 from, to;          // the lanes' ends on the centre line
    engine::Vector2 fromJunction, toJunction;
    float width = 0.0f;                // of the street, m
  };

  // The stretches of every street, in street order.
  static std::vector<Stretch> Stretches(const CityLayout& city);
  // The root under `parent` holding the roads, the lights and the traffic system.
  static engine::GameObject* Build(const CityLayout& city, engine::Transform* parent = nullptr);
};
