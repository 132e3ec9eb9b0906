/*
 * Drives a result screen's buttons and exits through one animator. The buttons are bound on the
 * first frame to the virtual Restart and Next, so a press runs a derived screen's overrides. Each
 * exit starts the hide and hands over the state change as its completion, so the app moves on only
 * after the animation; without an animator an exit does nothing.
 */
#include "ui/results/UIResultBase.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "framework/GameStateManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/results/ObjectActive.hpp"

void UIResultBase::Awake() {
  if (!anim) anim = GetComponent<UIAnim>();
}

void UIResultBase::Start() { BindButtons(); }

void UIResultBase::BindButtons() {
  if (engine::ui::Button* b = buttonRestart.get()) b->onClick.Bind([this] { Restart(); }, this);
  if (engine::ui::Button* b = buttonTryAgain.get()) b->onClick.Bind([this] { Restart(); }, this);
  if (engine::ui::Button* b = buttonNext.get()) b->onClick.Bind([this] { Next(); }, this);
}

void UIResultBase::SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const engine::Ref<engine::GameObject>& object : objects) SetObjectActive(object, active);
}

void UIResultBase::Show(Action onShowStart, Action onShowDone) {
  if (UIAnim* a = anim.get()) a->Show(std::move(onShowStart), std::move(onShowDone));
}

void UIResultBase::InitResult() {
  SetActive(loseObjs, false);
  SetActive(winObjs, false);
  SetObjectActive(buttonRestart, false);
  SetObjectActive(buttonNext, false);
  SetObjectActive(buttonTryAgain, false);
}

void UIResultBase::Restart() {
  if (UIAnim* a = anim.get()) a->Hide([] { GameStateManager::Restart(); });
}

void UIResultBase::Home() {
  if (UIAnim* a = anim.get()) a->Hide([] { GameStateManager::Main(false); });
}

void UIResultBase::Next() {
  UIAnim* a = anim.get();
  if (!a) return;
  const engine::Ref<UIResultBase> self(this);
  // Wraps a state change so that OnHideCompleted runs before it. The screen is checked again
  // because it may be gone when the hide ends; the move runs either way. With NextAction::None the
  // screen still hides and reports, but no state follows.
  auto leave = [self](void (*move)()) {
    return [self, move] {
      if (self && self->OnHideCompleted) self->OnHideCompleted();
      move();
    };
  };
  switch (nextAction) {
    case NextAction::Main: return a->Hide(leave([] { GameStateManager::Main(false); }));
    case NextAction::Next: return a->Hide(leave([] { GameStateManager::Next(); }));
    case NextAction::Play: return a->Hide(leave([] { GameStateManager::Play(); }));
    case NextAction::None: return a->Hide(leave([] {}));
  }
}
