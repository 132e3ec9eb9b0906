/*
 * Puts an animator that is not at IsHide through a hide, completes its tweens, then returns what
 * Show reports.
 */
#include "ui/results/ShowSettled.hpp"

#include <utility>

#include "engine/tween/Tweens.hpp"
#include "ui/framework/UIAnim.hpp"

bool ShowSettled(UIAnim& anim, std::function<void()> onShowStart, std::function<void()> onShowDone) {
  if (anim.status() != UIAnimStatus::IsHide) {
    anim.Hide({}, true);
    engine::Tweens::Complete(&anim);
  }
  return anim.Show(std::move(onShowStart), std::move(onShowDone));
}
