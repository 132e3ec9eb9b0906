/*
 * Subscribes in Awake and unsubscribes in OnDestroy, so the shared event keeps no destroyed
 * listener; an announcement fires one of the two slots.
 */
#include "services/DebugModeListenner.hpp"

#include "services/DebugMode.hpp"

void DebugModeListenner::Awake() { DebugMode::OnChanged().Add(this, &DebugModeListenner::OnChanged); }

void DebugModeListenner::OnDestroy() { DebugMode::OnChanged().Remove(this, &DebugModeListenner::OnChanged); }

void DebugModeListenner::OnChanged(bool isOn) {
  if (isOn)
    debugIsOn.Invoke();
  else
    debugIsOff.Invoke();
}
