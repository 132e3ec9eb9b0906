#pragma once
// Engine-internal: what the Bullet side of the physics components shares (conversions, tags,
// constants). Only .cpp files include it: those of engine/physics, and of the vehicle package for
// the conversions; the other native headers are for engine/physics alone.
//
// Every Rigidbody owns one btRigidBody whose shape is a compound of the solid colliders on its object
// and below it; trigger colliders of a body are separate collision objects that follow the body.
// A collider without a body is a static collision object. Bullet objects carry a tag in their user
// index and a pointer to the native record in their user pointer; compound children carry theirs on
// the child shape.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "engine/physics/PhysicsTypes.hpp"

static_assert(sizeof(btScalar) == sizeof(float), "the engine expects Bullet in single precision");

namespace engine {

// ---- conversions ----

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
// Exact comparisons: a pose that changed in the last bit counts as moved.
inline bool Exactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool Exactly(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
inline Vector3 AbsComponents(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float MaxComponent(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// Tags in the user index of our collision objects and shapes.
inline constexpr int kBodyObjectTag = 0x7A42;
inline constexpr int kColliderObjectTag = 0x7A43;
inline constexpr int kColliderShapeTag = 0x7A44;

// Contacts closer than this count as touching, m.
inline constexpr float kContactOffset = 0.01f;
// Margin Bullet keeps around convex hulls, m.
inline constexpr float kHullMargin = 0.01f;

// A box shape whose collision margin fits inside even very thin boxes.
void ConfigureBoxMargin(btBoxShape& box);

}  // namespace engine
