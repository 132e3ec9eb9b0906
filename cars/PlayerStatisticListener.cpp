/*
 * Connects the configured entries to the player's statistics, with isRegister_ keeping a repeated
 * enable from registering them twice.
 */
#include "cars/PlayerStatisticListener.hpp"

#include "cars/Player.hpp"

void PlayerStatisticListener::OnEnable() {
  if (isRegister_) return;
  for (size_t i = 0; i < listeners.size(); ++i)
    Player::RegisterValueUpdateListener(
        listeners[i].id, this, [this, i](float value) {
          // Looking the entry up by index at call time survives a reallocation of the vector and
          // skips an index past its end.
          if (i < listeners.size()) listeners[i].DoActions(value);
        }, this);
  isRegister_ = true;
}

void PlayerStatisticListener::OnDisable() {
  if (!keepAlive) RemoveAll();
}

void PlayerStatisticListener::OnDestroy() { RemoveAll(); }

void PlayerStatisticListener::RemoveAll() {
  if (!isRegister_) return;
  // One removal per entry, because entries sharing an id registered the same token once each.
  for (const Listener& entry : listeners) Player::RemoveValueUpdateListener(entry.id, this);
  isRegister_ = false;
}
