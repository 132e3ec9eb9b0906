#pragma once
// What a collision callback receives, seen from the side that is called: the other side's collider,
// body and object, the contact points, the impulse the solver applied over the step and the velocity
// of the other side relative to this one before the step.
#include <array>
#include <span>

#include "engine/math/Vector.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;             // world position, between the two surfaces
  Vector3 normal;            // unit, from the other collider towards this one
  Vector3 impulse;           // applied to this side at this point over the step, N·s
  float separation = 0.0f;   // distance between the surfaces, negative while they overlap, m
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  static constexpr int kMaxContacts = 8;

  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, none when it is static
  GameObject* gameObject = nullptr;  // the other body's object, else the other collider's
  Transform* transform = nullptr;    // the transform of that object
  Vector3 impulse;                   // sum of the contact impulses on this side over the step, N·s
  Vector3 relativeVelocity;          // other body's velocity minus this body's, before the step, m/s
  int contactCount = 0;
  std::array<ContactPoint, kMaxContacts> contactPoints{};

  std::span<const ContactPoint> contacts() const {
    return {contactPoints.data(), static_cast<std::size_t>(contactCount)};
  }
  // Throws std::out_of_range outside [0, contactCount).
  const ContactPoint& GetContact(int index) const;
};

}  // namespace engine
