#include "gameplay/level/TriggerActiveMultiItem.hpp"

#include "gameplay/level/PropHit.hpp"

void TriggerActiveMultiItem::OnCollisionEnter(const engine::Collision& collision) {
  if (isImpacted || !IsPropHit(collision)) return;
  // Set before reporting, so further hits on this piece are not counted again by the group.
  isImpacted = true;
  set_useGravity(true);
  if (OnCollisionEnterAction) OnCollisionEnterAction(collision);
}
