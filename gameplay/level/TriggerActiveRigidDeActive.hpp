#pragma once
// On a dormant prop: hands the prop's first hit to its TriggerActiveRigid, then switches off.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class TriggerActiveRigid;

class TriggerActiveRigidDeActive : public engine::MonoBehaviour {
 public:
  engine::Ref<TriggerActiveRigid> triggerActiveRigid;  // found among the prop's children when left empty

  void Setup();
  void OnCollisionEnter(const engine::Collision& collision) override;
};
