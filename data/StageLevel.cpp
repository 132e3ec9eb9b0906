/*
 * Moves a level through its targets. Init resets the progress, set_currentValue tests each new
 * value against the target aimed at, and SetNextTarget moves that aim. Rewards follow a separate
 * position, which GetMission must set before GetRewardValue finds anything.
 */
#include "data/StageLevel.hpp"

#include <algorithm>

#include "data/GameConfig.hpp"
#include "data/ItemBase.hpp"

void StageLevel::Init(GameConfig& config) {
  onCompleted.Clear();
  // Reset before the value is written, since set_currentValue ignores writes while all targets
  // count as passed.
  completeIndex = -1;
  reverse = mode == GameMode::Pvp;
  set_currentValue(reverse && !missions.empty() ? missions.front().target + 1 : 0);
  SetNextTarget(-1);
  timeOut = config.questTimeOut();
  timeLeft = timeOut;
}

void StageLevel::set_currentValue(std::int32_t value) {
  if (value == currentValue_ || missions.empty() || isCompleteAll()) return;
  currentValue_ = value;
  if (!IsPass(static_cast<float>(value), static_cast<float>(currentTarget))) return;
  // One jump can pass several targets: with 10, 20, 30 and a value of 25, completeIndex goes from
  // -1 to 1 and the aim becomes 30.
  SetNextTarget(completeIndex + 1);
  if (isCompleteAll()) onCompleted.Invoke(currentValue_);
}

bool StageLevel::SetNextTarget(std::int32_t start) {
  const auto count = static_cast<std::int32_t>(missions.size());
  for (std::int32_t i = std::max(start, 0); i < count; ++i) {
    currentTarget = missions[i].target;
    if (IsPass(static_cast<float>(currentValue_), static_cast<float>(currentTarget))) completeIndex = i;
  }
  if (completeIndex + 1 >= count) return false;
  currentTarget = missions[completeIndex + 1].target;
  return true;
}

engine::Prefab* StageLevel::prefab() const { return ItemBase::LoadPrefab("", id); }

Mission* StageLevel::GetMission(std::int32_t value) {
  if (missions.empty()) return nullptr;
  const auto it = std::find_if(missions.begin(), missions.end(), [&](const Mission& m) { return m.target >= value; });
  // With targets 10, 20, 30 a value of 15 selects 20, and 35 falls back to 10.
  currentMission_ = it == missions.end() ? 0 : it - missions.begin();
  return currentMission();
}

float StageLevel::GetRewardValue(CurrencyType type) {
  const Mission* mission = currentMission();
  if (!mission) return 0.0f;
  for (const Reward& reward : mission->rewards)
    if (reward.type == type) return reward.value;
  return 0.0f;
}
