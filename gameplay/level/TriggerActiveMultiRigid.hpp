#pragma once
// A group of dormant pieces on one trigger volume (a stack, a fence): a "Player" collider entering
// the volume wakes them all, one leaving puts them back to sleep, until every piece has been hit
// once: then the group stays physical. The pieces get their bodies only at the first wake-up.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class TriggerActiveMultiItem;
namespace engine {
class Transform;
}

class TriggerActiveMultiRigid : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPlayerTag = "Player";

  std::vector<engine::Ref<engine::Transform>> targets;  // the pieces
  float mass = 75.0f;                                  // kg per piece
  bool isImpacted = false;
  std::vector<engine::Ref<TriggerActiveMultiItem>> rigidbodies;  // one slot per target; empty ones skipped
  int itemImpactCount = 0;

  // Build-time set-up: an empty `targets` list takes the direct children.
  void Setup();
  void ActiveRigid(bool active);
  // A body (without gravity) and an item on every target.
  void AddRigids();

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void ItemImpacted(const engine::Collision& collision);
};
