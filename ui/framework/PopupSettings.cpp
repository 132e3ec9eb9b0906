/*
 * Passes two event streams, the animator's status changes and the app-wide game state, to one
 * slowdown object under this popup's object name. Awake subscribes to both; OnDestroy unsubscribes
 * and then stops the slowdown, so neither its ramp nor its request outlives the popup.
 */
#include "ui/framework/PopupSettings.hpp"

#include "engine/core/GameObject.hpp"
#include "framework/GameStateManager.hpp"
#include "ui/framework/UIAnim.hpp"

void PopupSettings::Awake() {
  if (!anim) anim = GetComponent<UIAnim>();
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Add(this, &PopupSettings::OnAnimStatusChanged);
  GameStateManager::OnGameStateChanged().Add(this, &PopupSettings::OnGameStateChanged);
}

void PopupSettings::OnDestroy() {
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Remove(this, &PopupSettings::OnAnimStatusChanged);
  GameStateManager::OnGameStateChanged().Remove(this, &PopupSettings::OnGameStateChanged);
  slowdown_.Stop(name());
}

void PopupSettings::OnAnimStatusChanged(UIAnimStatus status) { slowdown_.OnAnimStatusChanged(status, name()); }

void PopupSettings::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  slowdown_.OnGameStateChanged(current, name());
}
