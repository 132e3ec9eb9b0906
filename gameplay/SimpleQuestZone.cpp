/*
 * Runs a zone's cycle of offer, hiding and return. Start reads the level from the settings store
 * and remembers which children to toggle; OfferReward notes a success in isReview, HideForAWhile
 * starts the timed absence, and DelayShowChilds ends it by showing the zone and calling
 * RenewQuest. A try without success keeps its level, since RenewQuest acts only while isReview is
 * set.
 */
#include "gameplay/SimpleQuestZone.hpp"

#include "data/RewardDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/GameSettings.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/ChallengeHud.hpp"

void SimpleQuestZone::Start() {
  started_ = true;
  if (raceQuests.empty()) {
    engine::Debug::LogWarning("SimpleQuestZone " + name() + ": no levels; the zone is switched off");
    gameObject()->SetActive(false);
    return;
  }
  if (transform()->childCount() > 0) render = transform()->GetChild(0)->gameObject();
  collider_ = GetComponent<engine::Collider>();
  GetCurrentQuest();
  childs.clear();
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::GameObject* child = transform()->GetChild(i)->gameObject();
    // A child inactive at this point stays out of the list, so ShowChilds(true) does not switch it
    // on.
    if (child->activeSelf()) childs.emplace_back(child);
  }
}

void SimpleQuestZone::GetCurrentQuest() {
  const int n = static_cast<int>(raceQuests.size());
  if (n == 0) return;
  const int stored = GameSettings::Get(SettingsKeys::ChallengeLevel(id));
  // Wraps any stored number into 0 to n - 1, negatives included: with 3 levels, 3 gives 0 and -1
  // gives 2. RenewQuest can therefore store currentLevel + 1 unwrapped.
  currentLevel = ((stored % n) + n) % n;
  currentQuest = raceQuests[static_cast<std::size_t>(currentLevel)];
}

void SimpleQuestZone::RenewQuest() {
  if (!isReview) return;
  isReview = false;
  GameSettings::Set(SettingsKeys::ChallengeLevel(id), currentLevel + 1);
  GetCurrentQuest();
  ShowChilds(true);
}

void SimpleQuestZone::ShowChilds(bool show) {
  hidden_ = !show;
  for (const engine::Ref<engine::GameObject>& child : childs)
    if (child) child->SetActive(show);
  if (engine::Collider* collider = collider_.get()) collider->set_enabled(show);
}

engine::Routine SimpleQuestZone::DelayShowChilds() {
  co_await engine::WaitForSeconds{delayAccept};
  while (engine::Time::timeScale() == 0.0f) co_await engine::NextFrame{};
  ShowChilds(true);
  RenewQuest();
  reappearance_ = {};
}

void SimpleQuestZone::HideForAWhile() {
  ShowChilds(false);
  // An earlier timer left running would show the zone before the new hidden period is over.
  if (reappearance_) StopCoroutine(reappearance_);
  reappearance_ = StartCoroutine(DelayShowChilds());
}

void SimpleQuestZone::OfferReward(float value, const std::string& unit, bool flashFirst) {
  isReview = true;
  ChallengeHud::OfferReward(questType, value, currentQuest.target, RewardDatas::GetReward(currentQuest.rewardID).value,
                            unit, kRewardMultiplier, kRewardAutoAccept, flashFirst);
}

// Switched on again while hidden (the pending reappearance was stopped with the object): the
// hidden period starts again, so the zone comes back and a success still advances it.
void SimpleQuestZone::OnEnable() {
  if (started_ && hidden_) HideForAWhile();
}

// Drops the handle of the stopped routine but leaves hidden_ set, which is how OnEnable knows to
// start the period again.
void SimpleQuestZone::OnDisable() { reappearance_ = {}; }
