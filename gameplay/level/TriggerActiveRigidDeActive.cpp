/*
 * Passes a prop's qualifying collision on to the trigger's Impact.
 */
#include "gameplay/level/TriggerActiveRigidDeActive.hpp"

#include "engine/core/GameObject.hpp"
#include "gameplay/level/PropHit.hpp"
#include "gameplay/level/TriggerActiveRigid.hpp"

void TriggerActiveRigidDeActive::Setup() {
  // Keeps a link that is already set, such as the one made by TriggerActiveRigid::Setup.
  if (!triggerActiveRigid) triggerActiveRigid = GetComponentInChildren<TriggerActiveRigid>(true);
}

void TriggerActiveRigidDeActive::OnCollisionEnter(const engine::Collision& collision) {
  // Other collisions leave the relay enabled, still waiting for a qualifying hit.
  if (!IsPropHit(collision)) return;
  if (TriggerActiveRigid* trigger = triggerActiveRigid.get()) trigger->Impact();
  set_enabled(false);
}
