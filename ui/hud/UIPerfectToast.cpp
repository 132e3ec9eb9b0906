/*
 * Keeps the banner that woke last as the runtime's instance and turns each Set into one tween
 * sequence on it. Play first ends the tweens on the transform and the label and puts both back to
 * the start, then appends three moves, with a fade joined to the first and the last. Waking makes
 * the label transparent, so nothing can be read until the first Set.
 */
#include "ui/hud/UIPerfectToast.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WidgetTweens.hpp"
#include "framework/TransformExtend.hpp"

namespace {

struct Statics {
  engine::Ref<UIPerfectToast> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Local x of the banner: off screen on the right, the drift through the middle, off screen on the left.
constexpr float kEnterX = 500.0f;
constexpr float kDriftStartX = 50.0f;
constexpr float kDriftEndX = -50.0f;
constexpr float kLeaveX = -500.0f;

void SetAlpha(engine::ui::Text* label, float alpha) {
  engine::Color c = label->color();
  c.a = alpha;
  label->set_color(c);
}

}  // namespace

UIPerfectToast* UIPerfectToast::instance() { return statics().instance.get(); }

void UIPerfectToast::Awake() {
  statics().instance = this;
  if (!text) text = GetComponent<engine::ui::Text>();
  if (!textTransform) textTransform = transform();
  if (engine::ui::Text* label = text.get()) SetAlpha(label, 0.0f);
}

void UIPerfectToast::OnDestroy() {
  // A banner that is no longer the registered one leaves the slot to its successor.
  if (statics().instance == this) statics().instance.reset();
}

void UIPerfectToast::Set(const std::string& message, float duration) {
  if (UIPerfectToast* banner = instance()) banner->Play(message, duration);
}

void UIPerfectToast::Play(const std::string& message, float duration) {
  engine::Transform* t = textTransform.get();
  engine::ui::Text* label = text.get();
  if (t) engine::Tweens::Kill(t);
  if (label) {
    engine::Tweens::Kill(label);
    SetAlpha(label, 0.0f);
    label->set_text(message);
  }
  if (!t) return;
  TransformExtend::SetLocalX(t, kEnterX);

  // The two edges and the middle add up to the duration: 2 s gives 0.25 s in, 1.5 s of drift and
  // 0.25 s out.
  const float edge = duration * 0.125f;
  engine::Sequence& banner = engine::Tweens::NewSequence().SetTarget(t);
  banner.Append(engine::DOLocalMoveX(t, kDriftStartX, edge));
  if (label) banner.Join(engine::ui::DOFade(label, 1.0f, edge));
  banner.Append(engine::DOLocalMoveX(t, kDriftEndX, duration * 0.75f));
  banner.Append(engine::DOLocalMoveX(t, kLeaveX, edge));
  if (label) banner.Join(engine::ui::DOFade(label, 0.0f, edge));
}
