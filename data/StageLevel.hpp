#pragma once
// One mission of a stage: its game mode, time-out and ordered targets (`missions`), and the live
// progress toward those targets while it is played. The quest controller calls Init when it takes
// the level up and then writes progress through set_currentValue; once every target is passed
// `onCompleted(currentValue)` is raised.
//
// Targets are passed in order: a value passes a target when it is at least the target, or at most
// the target for a level with `reverse` (races, where the value is the finishing place). The
// progress members are live state: they are not saved, and Init resets them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameMode.hpp"
#include "data/Mission.hpp"
#include "data/StageLevelData.hpp"
#include "engine/core/Event.hpp"

class GameConfig;

namespace engine {
class Prefab;
}

class StageLevel : public StageLevelData {
 public:
  using MissionEvent = engine::Event<std::int32_t>;

  static constexpr std::string_view kTypeName = "StageLevel";

  GameMode mode = GameMode::Time;
  engine::Ref<engine::Sprite> thumbnail;
  float timeOut = 60.0f;  // seconds
  float timeLeft = 0.0f;  // seconds, counted down by the quest controller
  std::vector<Mission> missions;
  std::string stageParent;  // id of the level's stage, given by the app flow
  MissionEvent onCompleted;
  std::int32_t completeIndex = -1;  // position of the last passed target
  bool reverse = false;
  std::int32_t currentTarget = 0;

  StageLevel() = default;
  StageLevel(const StageLevel&) = default;
  StageLevel& operator=(const StageLevel&) = default;
  virtual ~StageLevel() = default;

  // Clears the completion handlers, restarts the progress (a race starts one place behind its first
  // target) and takes the time-out from the configuration.
  void Init(GameConfig& config);

  std::int32_t currentValue() const { return currentValue_; }
  // Ignored when unchanged, when the level has no targets or when every target is passed already.
  void set_currentValue(std::int32_t value);

  virtual bool IsPass(float current, float target) const { return reverse ? current <= target : current >= target; }
  // Examines every target from `start` on, recording the last one passed; then aims at the target
  // after it. False when no target follows.
  virtual bool SetNextTarget(std::int32_t start);

  bool isComplete() const { return completeIndex >= 0; }
  bool isCompleteAll() const {
    return missions.empty() || completeIndex == static_cast<std::int32_t>(missions.size()) - 1;
  }

  // The level's map template, the resource named by the level's id.
  engine::Prefab* prefab() const;

  // The first target of at least `value`, else the first target; remembered as currentMission.
  Mission* GetMission(std::int32_t value);
  Mission* currentMission() { return currentMission_ >= 0 ? &missions[currentMission_] : nullptr; }
  // The amount of the first reward of that currency of currentMission; 0 without one.
  float GetRewardValue(CurrencyType type);

  static void DesignMembers(auto& self, auto& v) {
    v("mode", self.mode);
    v("thumbnail", self.thumbnail);
    v("timeOut", self.timeOut);
    v.List("missions", self.missions);
    ItemData::DesignMembers(self, v);
  }

 private:
  std::int32_t currentValue_ = 0;
  std::ptrdiff_t currentMission_ = -1;
};
