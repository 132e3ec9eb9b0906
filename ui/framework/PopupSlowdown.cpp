/*
 * Turns status and game-state changes into moves of a single time-scale request. The request and
 * the ramp that writes to it go together, so show, hide and stop each kill the ramp by its id
 * before they change the request.
 */
#include "ui/framework/PopupSlowdown.hpp"

#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"

void PopupSlowdown::OnAnimStatusChanged(UIAnimStatus status, const std::string& popupName) {
  if (GameStateManager::CurrentState() != GameState::Play) {
    Stop(popupName);
    return;
  }
  switch (status) {
    case UIAnimStatus::IsShowing:
    case UIAnimStatus::IsShow:
      engine::Tweens::Kill(RampId(popupName));
      // IsShow follows IsShowing, and a popup can reopen during its ramp; in both cases the
      // request already held is reused instead of a second one being taken.
      if (slow_.held())
        slow_.Set(kSlowTimeScale);
      else
        slow_ = engine::TimeScaleOwner::Slow(popupName, kSlowTimeScale);
      break;
    case UIAnimStatus::IsHiding:
      StartRamp(popupName);
      break;
    case UIAnimStatus::IsHide:
      // A hide that skipped its start (a forced one) still ramps; a running ramp is not restarted.
      if (!engine::Tweens::IsTweening(RampId(popupName))) StartRamp(popupName);
      break;
  }
}

void PopupSlowdown::OnGameStateChanged(GameState current, const std::string& popupName) {
  if (current != GameState::Play) Stop(popupName);
}

void PopupSlowdown::Stop(const std::string& popupName) {
  engine::Tweens::Kill(RampId(popupName));
  slow_.Release();
}

void PopupSlowdown::StartRamp(const std::string& popupName) {
  engine::Tweens::Kill(RampId(popupName));
  if (!slow_.held()) return;  // nothing slowed: nothing to bring back
  // A killed ramp may have left any scale behind, so the request goes back to the new tween's
  // start value.
  slow_.Set(kSlowTimeScale);
  engine::Tweens::Float(kSlowTimeScale, 1.0f, kRampSeconds, slow_.Writer())
      .SetId(RampId(popupName))
      .SetUpdate(engine::UpdateType::Fixed)
      .OnComplete([this] { slow_.Release(); });
}
