/*
 * Keeps one popup reachable through static calls and opens it through its animator, whose two
 * callbacks hide the close button and later schedule its return. That delayed call carries the
 * popup's instance id, which is how OnDisable and OnDestroy cancel it. Animator status and game
 * state both feed the slowdown.
 */
#include "ui/framework/PopupIAP.hpp"

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "framework/GameStateManager.hpp"
#include "ui/framework/UIAnim.hpp"

namespace {

struct Statics {
  engine::Ref<PopupIAP> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

PopupIAP* PopupIAP::instance() { return statics().instance.get(); }

void PopupIAP::Awake() {
  // The latest popup to wake becomes the one that Show and Hide act on.
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Add(this, &PopupIAP::OnAnimStatusChanged);
  GameStateManager::OnGameStateChanged().Add(this, &PopupIAP::OnGameStateChanged);
  CurrencyManager::SetShopOpener(&PopupIAP::Show);
}

void PopupIAP::OnDisable() { engine::Tweens::Kill(GetInstanceID()); }

void PopupIAP::OnDestroy() {
  if (UIAnim* a = anim.get()) a->OnAnimStatusChanged.Remove(this, &PopupIAP::OnAnimStatusChanged);
  GameStateManager::OnGameStateChanged().Remove(this, &PopupIAP::OnGameStateChanged);
  engine::Tweens::Kill(GetInstanceID());
  // Uses the same name() that both handlers pass, so the slowdown is stopped under the name it was
  // given.
  slowdown_.Stop(name());
}

void PopupIAP::Show() {
  PopupIAP* self = instance();
  if (DataManager::InReview() || !self) return;
  UIAnim* a = self->anim.get();
  if (!a) return;
  // The callbacks run later, so they hold a reference and test it instead of using self.
  const engine::Ref<PopupIAP> popup(self);
  a->Show([popup] { if (popup) popup->SetCloseShown(false); },
          [popup] {
            if (!popup) return;
            engine::Tweens::DelayedCall(popup->timeWaitUltillAdLoaded, [popup] { if (popup) popup->SetCloseShown(true); })
                .SetId(popup->GetInstanceID());
          });
}

void PopupIAP::Hide() {
  if (PopupIAP* self = instance())
    if (UIAnim* a = self->anim.get()) a->Hide();
}

void PopupIAP::SetCloseShown(bool shown) {
  if (engine::ui::Button* close = buttonClose.get()) close->gameObject()->SetActive(shown);
}

void PopupIAP::OnAnimStatusChanged(UIAnimStatus status) { slowdown_.OnAnimStatusChanged(status, name()); }

void PopupIAP::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  slowdown_.OnGameStateChanged(current, name());
}
