#include "gameplay/level/TriggerActiveMultiItem.hpp"

void TriggerActiveMultiItem::OnCollisionEnter(const engine::Collision& collision) {
  if (isImpacted) return;
  isImpacted = true;
  set_useGravity(true);
  if (OnCollisionEnterAction) OnCollisionEnterAction(collision);
}
