/*
 * Turns a car statistic into a streak that pays soft currency or completes a mini mission. The
 * component follows the player's current car: each change of car drops the old listeners and
 * quest, then InitQuest builds a new one through Listen. The statistic's callback passes each
 * value with isRun to Update, which starts the streak, refreshes the toast and pays when the value
 * returns to 0.
 */
#include "gameplay/level/StatisticsQuestComponent.hpp"

#include <cmath>
#include <utility>

#include "cars/Player.hpp"
#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/MiniMission.hpp"
#include "data/MiniMissionDatas.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Saturate.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/ChallengeHud.hpp"
#include "gameplay/GameplayController.hpp"

using StatistisQuest = StatisticsQuestComponent::StatistisQuest;

StatistisQuest::StatistisQuest(GameMode type, std::string titleStr, std::string statisticStr, std::string unitStr,
                               float minValue, float scareReward, std::string numberFormat)
    : type(type),
      titleStr(std::move(titleStr)),
      statisticStr(std::move(statisticStr)),
      unitStr(std::move(unitStr)),
      scareReward(scareReward),
      minValue(minValue),
      numberFormat(std::move(numberFormat)) {
  SetCurrentMission();
}

// Finds the mission anew by its id at each call, so no pointer into the list is kept that a change
// of the list could leave dangling.
MiniMission* StatistisQuest::current() const {
  ::MiniMissionDatas* missions = currentId_ ? DataManager::MiniMissionDatas() : nullptr;
  if (!missions) return nullptr;
  for (MiniMission& mission : missions->list)
    if (mission.mode == type && mission.id == *currentId_) return &mission;
  return nullptr;
}

void StatistisQuest::SetCurrentMission() {
  ::MiniMissionDatas* missions = DataManager::MiniMissionDatas();
  const MiniMission* found = missions ? missions->GetCurrentMission(type) : nullptr;
  if (!found) {
    currentId_.reset();
    return;
  }
  currentId_ = found->id;
  // The payout at which the streak meets the target: target 5 at 10 a unit gives 50.
  minRewardToShowBonus = found->target * scareReward;
}

void StatistisQuest::Update(bool isRun, float value) {
  if (!isRun) return;
  if (!startCount) {
    // The minimum itself does not start a streak; the value must exceed it.
    if (!(value > minValue)) return;
    startCount = true;
  }
  if (value != 0.0f) {
    if (ChallengeHud* hud = Wiring<ChallengeHud>::Get())
      hud->UpdateToastValue(ToString(type), icon.get(), statisticStr, value, unitStr, numberFormat,
                            static_cast<float>(engine::SaturateRealToInt32(lastValue * scareReward)), rewardFormat,
                            kToastLife);
  } else {
    Pay();
    startCount = false;
  }
  // Stored last, because the 0 that ends a streak must still find the value before it in Pay.
  lastValue = value;
}

// Drops the streak unpaid; this is what happens when the car leaves Run.
void StatistisQuest::Reset() {
  startCount = false;
  lastValue = 0.0f;
}

void StatistisQuest::Pay() {
  std::int32_t reward = engine::SaturateRealToInt32(lastValue * scareReward);
  // With a threshold of 50 at 10 a unit, a streak of 4.2 adds 42 at once, while 6.3 completes the
  // mission and offers its first payout, or 63 if it has none.
  if (static_cast<float>(reward) < minRewardToShowBonus) {
    GameplayController::AddSoft(reward);
    return;
  }
  float target = 0.0f;
  if (MiniMission* mission = current()) {
    mission->Complete();
    if (!mission->rewards.empty()) reward = mission->rewards.front().reward;
    target = mission->target;
  } else {
    target = static_cast<float>(engine::Mathf::CeilToInt(minRewardToShowBonus / scareReward));
  }
  if (ChallengeHud* hud = Wiring<ChallengeHud>::Get())
    hud->ShowMissionReward(type, lastValue, target, reward, unitStr, kRewardMultiplier, kRewardAutoAccept);
  // Completing may change which mission is current, so the id and threshold are read again for the
  // next streak.
  SetCurrentMission();
}

void StatisticsQuestComponent::Awake() {
  Player* player = GetComponent<Player>();
  if (!player) return;
  player->CarChanged.Add(this, &StatisticsQuestComponent::OnCarChanged);
  // The player may already have a car, for which no change event would come.
  if (PlayerControllerBase* car = player->controller()) OnCarChanged(car);
}

void StatisticsQuestComponent::OnCarChanged(PlayerControllerBase* driver) {
  if (PlayerControllerBase* old = controller.get()) {
    old->OnStateChanged.Remove(this, &StatisticsQuestComponent::OnPlayerOnStateChanged);
    // The id is negative until Listen has registered a statistic.
    if (statisticId_ >= 0) old->statistics.RemoveListener(statisticId_, this);
  }
  controller = driver;
  quest.reset();
  if (!driver) {
    isRun = false;
    return;
  }
  InitQuest();
  driver->OnStateChanged.Add(this, &StatisticsQuestComponent::OnPlayerOnStateChanged);
  isRun = driver->state() == PlayerState::Run;
}

void StatisticsQuestComponent::OnPlayerOnStateChanged(PlayerState /*last*/, PlayerState current) {
  isRun = current == PlayerState::Run;
  if (!isRun && quest) quest->Reset();
}

void StatisticsQuestComponent::Listen(int statisticId, StatistisQuest built) {
  PlayerControllerBase* car = controller.get();
  if (!car) return;
  quest.emplace(std::move(built));
  quest->icon = icon;
  statisticId_ = statisticId;
  car->statistics.RegisterListener(
      statisticId, this,
      [this](float value) {
        if (quest) quest->Update(isRun, value);
      },
      this);
}

PlayerControllerBase* StatisticsQuestComponent::RunningCar() const {
  PlayerControllerBase* car = controller.get();
  // A returned car has a controller, so subclasses may dereference it unchecked.
  return car && isRun && car->carController ? car : nullptr;
}
