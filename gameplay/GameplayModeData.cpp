// The mode data and level targets of GameplayController.
#include <algorithm>
#include <cstddef>

#include "data/StageLevel.hpp"
#include "gameplay/GameplayController.hpp"

using LevelTarget = GameplayController::LevelTarget;
using LevelTargetType = GameplayController::LevelTargetType;
using ModeData = GameplayController::ModeData;

// The kind also fixes the direction of comparison: for a race order or a time the lower value is
// the better one. Writing _target directly leaves the direction as it was.
void LevelTarget::set_target(LevelTargetType kind) {
  _target = kind;
  _isUpdateRevese = kind == LevelTargetType::RaceOrder || kind == LevelTargetType::Time;
}

void LevelTarget::Init() {
  currentTarget = _isUpdateRevese ? static_cast<int>(values.size()) - 1 : -1;
  isInit = true;
}

bool LevelTarget::IsPass() {
  if (!isInit) Init();
  const bool reached = _isUpdateRevese ? currentTarget <= static_cast<int>(values.size()) - 1 : currentTarget >= 0;
  return reached || optional;
}

void LevelTarget::UpdateTarget(float value) {
  _curentValue = value;
  UpdateTarget();
}

// The first value reached wins, so values must run from hardest to easiest. Time limits 60, 75, 90
// with a current value of 70 give index 1; a fly distance of 25 against 30, 20, 10 also gives
// index 1.
void LevelTarget::UpdateTarget() {
  if (!isInit) Init();
  // Cleared at each update, so a value that no longer reaches anything loses its earlier index.
  currentTarget = -1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool reached = _isUpdateRevese ? values[i] >= _curentValue : values[i] <= _curentValue;
    if (reached) {
      currentTarget = static_cast<int>(i);
      return;
    }
  }
}

// Judged against the first value alone, whatever index UpdateTarget found; a target without values
// is never completed.
bool LevelTarget::IsCompleted() {
  if (!isInit) Init();
  if (values.empty()) return false;
  return _isUpdateRevese ? _curentValue <= values.front() : _curentValue >= values.front();
}

// The index pairs values with stars. An index of -1, or one beyond either list, earns 0 stars.
int LevelTarget::GetStar() const {
  const bool valid = currentTarget >= 0 && static_cast<std::size_t>(currentTarget) < values.size() &&
                     static_cast<std::size_t>(currentTarget) < stars.size();
  return valid ? stars[static_cast<std::size_t>(currentTarget)] : 0;
}

void ModeData::SetupTarget(const StageLevel& level) {
  mode = level.mode;
  lap = mode == GameMode::Pvp ? GameplayController::pvpLap : GameplayController::challengerLap;

  // Set directly, so the track target is never reversed.
  LevelTarget track;
  track._target = LevelTargetType::CompleteTrack;
  track.values = {static_cast<float>(lap)};
  track.stars = {0};
  track.isSummary = false;
  track.optional = mode != GameMode::Pvp;

  LevelTarget mission;
  int trackCount = 0;
  for (const Mission& m : level.missions) {
    if (m.id == "complete") ++trackCount;
    else if (m.id == "rank_1") SetupMisstion(mission, 3, static_cast<float>(m.target));
    else if (m.id == "rank_2") SetupMisstion(mission, 2, static_cast<float>(m.target));
    else if (m.id == "rank_3") SetupMisstion(mission, 1, static_cast<float>(m.target));
  }
  // The track target is judged at the end of a run when the mission target is judged along it.
  if (mission.target() == LevelTargetType::RaceOrder || mission.target() == LevelTargetType::Time)
    track.isSummary = !mission.isSummary;

  // Track targets go in ahead of the mission target, one for each "complete" mission.
  // CompletedTrack and IsPass rely on this order.
  targets.insert(targets.end(), static_cast<std::size_t>(trackCount), track);
  targets.push_back(std::move(mission));
}

// Called once per ranked mission, each call adding one tier to the same target. The mode, not the
// mission, chooses the kind.
void ModeData::SetupMisstion(LevelTarget& target, int star, float value) {
  switch (mode) {
    case GameMode::Destroy:
      target.set_target(LevelTargetType::Destroy);
      target.optional = false;
      break;
    case GameMode::JumpDistance:
      target.set_target(LevelTargetType::Fly);
      target.optional = false;
      break;
    case GameMode::Pvp:
      target.set_target(LevelTargetType::RaceOrder);
      break;
    case GameMode::Time:
    case GameMode::Trial:
      target.set_target(LevelTargetType::Time);
      target.isSummary = true;
      // Keeps the longest limit: tiers of 60, 75 and 90 leave 90, if it started lower.
      reveseRaceTime = std::max(reveseRaceTime, value);
      break;
    // Other modes return before anything is added, so values and stars keep equal lengths.
    default:
      return;
  }
  target.values.push_back(value);
  target.stars.push_back(star);
}

// The best single result, not a sum.
int ModeData::GetStar() {
  int best = 0;
  for (LevelTarget& target : targets)
    if (target.IsPass()) best = std::max(best, target.GetStar());
  return best;
}

void ModeData::CompletedTrack() {
  if (!targets.empty() && targets.front().target() == LevelTargetType::CompleteTrack) targets.front().SetCompleted();
}

// Gives 1 when all targets pass, -1 for a loss and 0 while undecided. The first target that fails
// decides: a mission target failing after a passed track is a loss, while a failing track alone
// stays at 0 unless isSummary or onlyWinLoss is set.
int ModeData::IsPass(bool onlyWinLoss) {
  bool trackPassed = false;
  for (LevelTarget& target : targets) {
    const bool isTrack = target.target() == LevelTargetType::CompleteTrack;
    if (target.IsPass()) {
      trackPassed = trackPassed || isTrack;
      continue;
    }
    return isSummary || onlyWinLoss || (!isTrack && trackPassed) ? -1 : 0;
  }
  return 1;
}

// Adds no stars, so these targets count for passing but GetStar finds 0 in them.
void ModeData::AddSampleTarget() {
  auto add = [this](LevelTargetType kind, float value) {
    LevelTarget target;
    target.set_target(kind);
    target.optional = false;
    target.values = {value};
    targets.push_back(std::move(target));
  };
  add(LevelTargetType::CompleteTrack, 1.0f);
  if (mode == GameMode::Pvp) add(LevelTargetType::RaceOrder, 1.0f);
  else if (mode == GameMode::Time) add(LevelTargetType::Time, 60.0f);
}
