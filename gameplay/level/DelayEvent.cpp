/*
 * Invokes the event directly or through a delayed tween call tied to this component.
 */
#include "gameplay/level/DelayEvent.hpp"

#include "engine/tween/Tweens.hpp"

void DelayEvent::DoActionDelay(float delaySeconds) {
  // Written as a negation so that NaN, like zero and negative delays, fires at once.
  if (!(delaySeconds > 0.0f)) return action.Invoke();
  engine::Tweens::DelayedCall(delaySeconds, [this] { action.Invoke(); }).SetTarget(this);
}
