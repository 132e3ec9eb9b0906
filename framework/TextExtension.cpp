/*
 * Runs a float tween that writes a label's text on each step and, when it completes, starts a
 * scale punch on the label's transform. Both carry the label's instance id, so a new count can
 * find either one and complete it before starting. The caller's callback passes through the count
 * to the punch and runs at the very end.
 */
#include "framework/TextExtension.hpp"

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/TextBase.hpp"

namespace TextExtension {

namespace {

constexpr float kDefaultDuration = 0.5f;
constexpr const char* kDefaultFormat = "#0";
constexpr float kPunchScale = 1.1f;
constexpr float kPunchUpSeconds = 0.125f;
constexpr float kPunchDownSeconds = 0.25f;

// The callback hangs on the whole sequence, so it waits for both scale steps, 0.375 s in total.
void Punch(engine::ui::TextBase* label, const std::function<void()>& onDone) {
  engine::Transform* t = label->transform();
  engine::Sequence& punch = engine::Tweens::NewSequence();
  punch.Append(engine::DOScale(t, kPunchScale, kPunchUpSeconds).SetEase(engine::Ease::InCubic))
      .Append(engine::DOScale(t, 1.0f, kPunchDownSeconds).SetEase(engine::Ease::OutCubic))
      .SetId(label->GetInstanceID())
      .SetTarget(t);
  if (onDone) punch.OnComplete(onDone);
}

}  // namespace

void DONumber(engine::ui::TextBase* label, float startValue, float endValue, std::function<void()> onDone) {
  DONumber(label, startValue, endValue, kDefaultDuration, kDefaultFormat, std::move(onDone));
}

void DONumber(engine::ui::TextBase* label, float startValue, float endValue, float duration, std::string_view format,
              std::function<void()> onDone) {
  if (!label) return;
  engine::Tweens::Complete(label->GetInstanceID());
  engine::Tweens::Complete(label);
  // The transform comes last because a count completed above may start a punch, and the punch's
  // target is the transform.
  engine::Tweens::Complete(label->transform());

  const engine::Ref<engine::ui::TextBase> handle = label;
  // The format is copied into a string because the caller's view may end before the tween does.
  engine::Tweens::Float(startValue, endValue, duration,
                        [handle, text = std::string(format)](float value) {
                          if (engine::ui::TextBase* l = handle.get()) l->set_text(engine::text::ToString(value, text));
                        })
      .SetId(label->GetInstanceID())
      .SetTarget(label)
      .OnComplete([handle, onDone = std::move(onDone)] {
        if (engine::ui::TextBase* l = handle.get()) Punch(l, onDone);
      });
}

}  // namespace TextExtension
