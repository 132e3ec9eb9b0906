#pragma once
// A box that blows up when a car's contact is accepted: every body in `explosionRadius` on
// `explosionLayer` is pushed away, and every contact object among those bodies is contacted on the
// same car's behalf, so another box explodes in turn. The box's own body is left out of its own
// blast, and a box still working through its blast is pushed by a neighbour's but not contacted
// again, so two boxes in each other's range cannot keep setting each other off.
#include "engine/physics/LayerMask.hpp"
#include "gameplay/level/ContactObject.hpp"

class BoxObject : public ContactObject {
 public:
  float explosionForce = 0.0f;   // N at the box
  float explosionRadius = 0.0f;  // m; 0 or less: no blast
  engine::LayerMask explosionLayer = ~0;
  bool isExplosion = false;  // kept with the level data

  void DoContact(PlayerControllerBase* driver) override;
  bool exploding() const { return exploding_; }

 private:
  bool exploding_ = false;
};
