#pragma once
// An explosive area: DoExplosion sets it off once for its life. After `delayExplosion` seconds the
// game slows to a quarter while the blast works through the first 5 solid colliders in its sphere
// (at the area plus `offset`, on `layer`): each body is pushed away from the area, a car with damage
// enabled is dented where it lies nearest (its health untouched), and an area met this way is set
// off in turn, one hit per frame. Then the game speeds back up to normal, by the frame time
// each frame.
//
// The slow motion is the area's own time-scale request, so a pause held by anyone else wins and
// destroying the area lets go of its request only.
#include <array>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/math/Vector.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {
class Collider;
}

class ExplosionArea : public engine::MonoBehaviour {
 public:
  static constexpr int kMaxHits = 5;
  static constexpr float kSlowScale = 0.25f;

  float force = 0.0f;                                    // N, at the area's own position
  engine::ForceMode forceMode = engine::ForceMode::Force;  // kept with the level data; the push uses Force
  float radius = 10.0f;                                  // m
  float delayExplosion = 0.0f;                           // s of game time
  engine::LayerMask layer = ~0;
  engine::Vector3 offset;  // of the search sphere from the area
  engine::EventSlot<> OnExplosion;
  bool isExplosion = false;

  void DoExplosion();

  void Start() override { isExplosion = false; }
  void OnDestroy() override { slow_.Release(); }

 private:
  engine::Routine Explode();
  // The push (and dent) on one collider's body, then a hold of one frame at the slow scale.
  void Hit(engine::Collider& collider);
  void Slow();

  engine::TimeScaleRequest slow_;
  // The search writes here rather than into a list of its own per blast.
  std::array<engine::Collider*, kMaxHits> found_{};
};
