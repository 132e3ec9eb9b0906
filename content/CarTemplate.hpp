#pragma once
// The game's parts on a default car template, beside its looks (CarModels): the driver component
// with its statistics and damage record, the quest controller, the route progress, the computer
// driver with its navigation agent, the contacts (a trigger relay on a trigger volume just inside
// the body, a collision relay on the body), the near-miss volume round the body, and the body's
// looks, whose rust goes to the paint and wheel listeners. The car's colliders are tagged "Player" on the layer "Player".
#include "engine/math/Vector.hpp"

namespace engine {
class GameObject;
}

class PaintDatasListener;
class WheelDatasListener;

class CarTemplate {
 public:
  static constexpr const char* kTag = "Player";
  static constexpr const char* kTriggerName = "Trigger Feedback";
  static constexpr float kTriggerScale = 0.9f;  // of the body box, so solid hits reach the body alone
  static constexpr const char* kNearMissName = "Near Miss";
  static constexpr engine::Vector3 kNearMissMargin{2.0f, 0.5f, 1.0f};  // m beyond the body on each side

  // Adds the parts to a car of the vehicle package's standard layout that carries the listeners.
  static void AddGameParts(engine::GameObject& car, PaintDatasListener& paints, WheelDatasListener& wheels);
};
