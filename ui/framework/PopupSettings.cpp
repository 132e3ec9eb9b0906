#include "ui/framework/PopupSettings.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"
#include "ui/framework/UIAnim.hpp"

void PopupSettings::Awake() {
  if (!anim) anim = GetComponent<UIAnim>();
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Add(this, &PopupSettings::OnAnimStatusChanged);
}

void PopupSettings::OnDestroy() {
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Remove(this, &PopupSettings::OnAnimStatusChanged);
  engine::Tweens::Kill(rampId());
}

void PopupSettings::OnAnimStatusChanged(UIAnimStatus status) {
  if (GameStateManager::CurrentState() != GameState::Play) {
    engine::Tweens::Kill(rampId());
    engine::Time::set_timeScale(1.0f);
    return;
  }
  switch (status) {
    case UIAnimStatus::IsShowing:
    case UIAnimStatus::IsShow:
      engine::Tweens::Kill(rampId());
      engine::Time::set_timeScale(kSlowTimeScale);
      break;
    case UIAnimStatus::IsHiding:
    case UIAnimStatus::IsHide:
      engine::Tweens::Float(kSlowTimeScale, 1.0f, kRampSeconds, [](float v) { engine::Time::set_timeScale(v); })
          .SetId(rampId())
          .SetUpdate(engine::UpdateType::Fixed);
      break;
  }
}
