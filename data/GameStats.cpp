/*
 * Keeps the live play values in one per-runtime record, so the static accessors work with or
 * without a component. The float setters go through Change, which stores a value and then raises
 * its event. The component itself only publishes its instance in Awake, withdraws it in OnDestroy
 * and passes both calls on to GameStatsBase.
 */
#include "data/GameStats.hpp"

#include <algorithm>

#include "engine/core/PerRuntime.hpp"
#include "engine/core/Ref.hpp"

namespace {

struct Statics {
  engine::Ref<GameStats> instance;
  float speed = 0.0f;
  float speedMax = 0.0f;
  float nitro = 0.0f;
  GameStats::FloatDelegate onSpeedChanged;
  GameStats::FloatDelegate onSpeedMaxChanged;
  GameStats::FloatDelegate onNitroChanged;
  std::vector<FakePlayerBase> playerList;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

void Change(float& field, float value, GameStats::FloatDelegate& changed) {
  // The comparison is exact; a NaN never equals itself, so setting one raises the event each time.
  if (field == value) return;
  // Stored before the event is raised, so a listener that reads the property sees the new value,
  // and one that sets the same value again stops at the test above.
  field = value;
  changed.Invoke(value);
}

}  // namespace

GameStats* GameStats::instance() { return statics().instance.get(); }

float GameStats::Speed() { return statics().speed; }
void GameStats::set_Speed(float value) { Change(statics().speed, value, statics().onSpeedChanged); }
float GameStats::SpeedMax() { return statics().speedMax; }
void GameStats::set_SpeedMax(float value) { Change(statics().speedMax, value, statics().onSpeedMaxChanged); }
float GameStats::Nitro() { return statics().nitro; }
void GameStats::set_Nitro(float value) { Change(statics().nitro, value, statics().onNitroChanged); }
GameStats::FloatDelegate& GameStats::OnSpeedChanged() { return statics().onSpeedChanged; }
GameStats::FloatDelegate& GameStats::OnSpeedMaxChanged() { return statics().onSpeedMaxChanged; }
GameStats::FloatDelegate& GameStats::OnNitroChanged() { return statics().onNitroChanged; }

// Callers get the list itself, and editing it raises no event.
std::vector<FakePlayerBase>& GameStats::PlayerList() { return statics().playerList; }

std::vector<FakePlayerBase> GameStats::PlayerSortByOrder() {
  std::vector<FakePlayerBase> sorted = statics().playerList;
  // Only the copy is sorted: players with orders 2, 1, 1 come out as second, third, first.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  return sorted;
}

void GameStats::Awake() {
  statics().instance = this;
  GameStatsBase::Awake();
}

void GameStats::OnDestroy() {
  // If a later component has already taken the place in Awake, destroying this one leaves the
  // newer instance registered.
  if (statics().instance == this) statics().instance.reset();
  GameStatsBase::OnDestroy();
}
