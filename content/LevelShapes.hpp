#pragma once
// The shapes the default levels are built of, shared by the city and the mission maps: a named part
// placed at a pose, a box collider on it, and the wedge of a ramp.
#include <string>

#include "engine/math/Vector.hpp"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

struct LevelShapes {
  // An empty object under `parent` at `position`, turned `yaw` degrees about the vertical.
  static engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                                  float yaw = 0.0f);
  static engine::BoxCollider* Box(engine::GameObject* go, engine::Vector3 center, engine::Vector3 size);
  // A solid wedge rising along the object's +z from the ground at its front edge to `height` at its
  // back edge, centred on the object.
  static void Wedge(engine::GameObject* go, float width, float length, float height);
};
