#pragma once
// What a ray or sweep query hit. The pointers are valid for the frame of the query only.
#include "engine/math/Vector.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;            // world position of the hit
  Vector3 normal;           // surface normal at the hit, facing the query
  float distance = 0.0f;    // from the query origin along its direction, m
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, none for a static collider
  Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace engine
