#include "gameplay/level/TriggerActiveRigidDeActive.hpp"

#include "engine/core/GameObject.hpp"
#include "gameplay/level/TriggerActiveRigid.hpp"

void TriggerActiveRigidDeActive::Setup() {
  if (!triggerActiveRigid) triggerActiveRigid = GetComponentInChildren<TriggerActiveRigid>(true);
}

void TriggerActiveRigidDeActive::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (TriggerActiveRigid* trigger = triggerActiveRigid.get()) trigger->Impact();
  set_enabled(false);
}
