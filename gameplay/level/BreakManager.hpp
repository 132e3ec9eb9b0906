#pragma once
// A destructible: an intact look (`hideVitural`) over hidden kinematic pieces. Break hides the look
// and throws the pieces off, one per frame, from a point near the manager; after `autoHide` seconds
// they are put back and hidden, and the destructible stays gone until the manager is enabled again,
// which shows the intact look. A break is refused while any piece is still breaking.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"

class BreakObj;
namespace engine {
class GameObject;
}

class BreakManager : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> hideVitural;  // the intact look
  engine::Vector3 extraPosForce;               // blast centre from the manager, in its own axes
  float autoHide = 2.5f;                       // s of game time; 0 or less: the pieces stay
  float explosionForce = 5.0f;                 // N
  float explosionRadius = 2.5f;                // m
  float rigidbodyMass = 0.01f;                 // kg per piece
  bool useGravity = true;
  std::vector<engine::Ref<BreakObj>> breakObjs;

  void Break();
  // Stores the five settings, then breaks.
  void Break(float autoHide, float explosionForce, float explosionRadius, float rigidbodyMass, bool useGravity);
  // The intact look shown unless `active`; every piece back at rest, shown when `active`.
  void Reset(bool active);
  // Build-time set-up: every direct child becomes a piece with a body, its pose recorded, a mesh
  // collider made convex, and the child hidden.
  void AddComponentToChildren();
  // Where the pieces are pushed from: the manager plus `extraPosForce` turned into its axes, times
  // `factor`.
  engine::Vector3 BlastCentre(float factor) const;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Breaking();
};
