/*
 * Strings one attempt together in a coroutine: hide the zone, record the jump, offer the reward or
 * show the shortfall, wait, then accept the next take-off. `isJumping` guards the whole sequence,
 * raised in Record and lowered at the end of Recording or when the object is disabled.
 */
#include "gameplay/level/JumpX.hpp"

#include <fmt/format.h>

#include "cars/PlayerControllerBase.hpp"
#include "engine/ui/TextLabel.hpp"
#include "gameplay/level/JumpRecording.hpp"

void JumpX::GetCurrentQuest() {
  SimpleQuestZone::GetCurrentQuest();
  if (engine::ui::TextLabel* text = distanceText.get()) text->SetText(fmt::format("{}M", currentQuest.target));
}

void JumpX::Record(PlayerControllerBase* driver) {
  if (isJumping || !driver) return;
  isJumping = true;
  ShowChilds(false);
  StartCoroutine(Recording(engine::Ref<PlayerControllerBase>(driver)));
}

engine::Routine JumpX::Recording(engine::Ref<PlayerControllerBase> car) {
  co_await JumpRecording::Record(car, kToastID, icon, &distance_);
  if (distance_ >= currentQuest.target) {
    OfferReward(distance_, "M");
    ShowChilds(false);
  } else {
    ShowChilds(false);
    JumpRecording::ShowShort(kToastID, icon.get(), distance_, currentQuest.target);
  }
  // The guard stays up through this wait, so a take-off while the zone is hidden starts nothing.
  co_await DelayShowChilds();
  isJumping = false;
}

// The recording stops with the object; the next take-off records afresh.
void JumpX::OnDisable() {
  SimpleQuestZone::OnDisable();
  isJumping = false;
}
