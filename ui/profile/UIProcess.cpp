/*
 * Animates the bar and its numbers from the last shown state to a new one. FillData turns progress
 * into a fraction that sets both the bar's width and the tween's length, then compares each number
 * with its stored field and updates label and field where they differ.
 */
#include "ui/profile/UIProcess.hpp"

#include <utility>

#include "engine/math/Mathf.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/WidgetTweens.hpp"
#include "framework/TextExtension.hpp"

namespace {

constexpr float kBarRiseY = 1.2f;  // the bar's anchored height while it fills

void SetText(const engine::Ref<engine::ui::TextLabel>& label, const std::string& text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(text);
}

}  // namespace

// Writes the starting fields to the labels; FillData skips unchanged numbers, so a label not set
// here could keep its designer text.
void UIProcess::Awake() {
  SetText(curentProcessLabel, engine::text::ToString(curentProcess));
  SetText(processCompleteLabel, engine::text::ToString(processComplete));
  SetText(currentLevelLabel, engine::text::ToString(currentLevel));
}

void UIProcess::Init(const std::string& name, const std::string& descipton) {
  SetText(nameLabel, name);
  SetText(desciptionLabel, descipton);
}

void UIProcess::FillData(float process, float complete, std::int32_t level, Action onComplete) {
  // A bar that needs nothing counts as empty.
  const float f = complete > 0.0f ? engine::Mathf::Clamp01(process / complete) : 0.0f;
  if (engine::ui::RectTransform* bar = processTransform.get()) {
    engine::Tweens::Complete(bar);
    engine::ui::DOAnchorPosY(bar, kBarRiseY, f).SetUpdate(true);
    // For 50 of 200 the fraction is 0.25: the bar grows to a quarter of its width in 0.25 s.
    engine::DOScaleX(bar, f, f).SetEase(engine::Ease::InCubic).SetUpdate(true).OnComplete(std::move(onComplete));
  } else if (onComplete) {
    // Without a bar there is no tween to wait for, so the caller's next step runs at once.
    onComplete();
  }
  if (process != curentProcess) {
    if (engine::ui::TextLabel* label = curentProcessLabel.get()) TextExtension::DONumber(label, curentProcess, process);
    curentProcess = process;
  }
  if (complete != processComplete) {
    if (engine::ui::TextLabel* label = processCompleteLabel.get())
      TextExtension::DONumber(label, processComplete, complete);
    processComplete = complete;
  }
  if (level != currentLevel) {
    currentLevel = level;
    const auto shown = static_cast<float>(level);
    // Start and end are the same number, so the level does not count up from the old one.
    if (engine::ui::TextLabel* label = currentLevelLabel.get()) TextExtension::DONumber(label, shown, shown);
  }
}
