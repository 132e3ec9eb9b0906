/*
 * Runs the "GO" moment of a race start: SetGo finds the registered instance and starts a coroutine
 * on it, which waits, shows the object hidden by Start, and fires the animation and sound.
 */
#include "ui/widgets/UICountdown.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/render/Animator.hpp"
#include "services/SoundManager.hpp"

namespace {

struct Statics {
  engine::Ref<UICountdown> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

UICountdown* UICountdown::instance() { return statics().instance.get(); }

void UICountdown::Awake() { statics().instance = this; }

void UICountdown::Start() {
  if (engine::Animator* animator = animationCountDown.get()) animator->gameObject()->SetActive(false);
}

void UICountdown::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void UICountdown::SetGo(float delay) {
  // A call is dropped, not queued, when the instance is missing, inactive or disabled.
  if (UICountdown* self = instance(); self && self->isActiveAndEnabled()) self->StartCoroutine(self->Go(delay));
}

engine::Routine UICountdown::Go(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The references are resolved after the wait, so an object destroyed during the delay is
  // skipped.
  if (engine::Animator* animator = animationCountDown.get()) animator->gameObject()->SetActive(true);
  // Leaves only the last sign active: with three signs, index 2 is on and 0 and 1 are off.
  for (std::size_t i = 0; i < UIGo.size(); ++i)
    if (engine::GameObject* sign = UIGo[i].get()) sign->SetActive(i + 1 == UIGo.size());
  if (engine::Animator* animator = animationCountDown.get()) animator->SetTrigger("GO");
  SoundManager::PlayClip(GOSound, false, {}, kSoundMaxDistance, kSoundMinDistance);
}
