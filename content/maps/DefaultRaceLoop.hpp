#pragma once
// The default race loop: a rounded-rectangle street circuit on flat ground, 16 m wide (two straights
// of 160 m along x, two of 80 m along z, corners of 50 m radius round the origin), driven
// counter-clockwise seen from above. The builder makes its ground (a physics surface), its road
// (navigation area "Road") and its route (a looped WayPointContainer with its waypoints built and
// speed limits for the corners). The scene that holds it builds the navigation mesh once all its
// sources stand.
#include "engine/math/Vector.hpp"

namespace engine {
class Transform;
}

class WayPointContainer;

struct DefaultRaceLoop {
  static constexpr float kStraightX = 160.0f;  // m
  static constexpr float kStraightZ = 80.0f;   // m
  static constexpr float kCornerRadius = 50.0f;
  static constexpr float kRoadWidth = 16.0f;
  static constexpr float kCornerSpeedLimit = 60.0f;    // km/h
  static constexpr float kStraightSpeedLimit = 90.0f;  // km/h

  // Builds the loop under `parent`; returns its route.
  static WayPointContainer* Build(engine::Transform* parent = nullptr);

  // Length of the centre line, m.
  static float Perimeter();
  // The centre line at `distance` metres from the start (the middle of the south straight's west
  // end), with its heading and whether it lies in a corner.
  static engine::Vector3 CenterAt(float distance, engine::Vector3* heading = nullptr, bool* corner = nullptr);
  // The start of the race: on the centre line, heading +x.
  static engine::Vector3 StartPosition() { return CenterAt(0.0f); }
};
