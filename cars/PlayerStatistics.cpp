/*
 * Holds a car's live figures and passes them on to listeners by id. A setter writes its typed
 * field, then calls PostValue, which refreshes the id store and hands over to UpdateValue to
 * invoke the id's event. Both writes come before the listeners run, so a listener that reads back
 * sees the new value. The typed fields and the id store are separate: GetValue finds only ids that
 * were registered, explicitly or by a post with autoRegister.
 */
#include "cars/PlayerStatistics.hpp"

#include <algorithm>

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "engine/core/Log.hpp"

namespace {

// 0 instead of the inf or NaN a zero divisor would post.
float SafeRatio(float value, float divisor) { return divisor != 0.0f ? value / divisor : 0.0f; }

}  // namespace

// An id that is neither stored nor auto-registered still reaches its listeners; only the store is
// skipped.
void PlayerStatistics::PostValue(int id, float value, bool autoRegister) {
  if (auto it = values.find(id); it != values.end())
    it->second = value;
  else if (autoRegister)
    RegisterValue(id, value);
  UpdateValue(id, value);
}

void PlayerStatistics::UpdateValue(int id, float value) {
  if (auto it = OnValueUpdateAction.find(id); it != OnValueUpdateAction.end()) it->second.Invoke(value);
}

int PlayerStatistics::RegisterValue(int id, float defaultValue) {
  if (!values.emplace(id, defaultValue).second) engine::Debug::LogWarning(std::to_string(id) + " had exists");
  return id;
}

float PlayerStatistics::GetValue(int id, float defaultValue) const {
  auto it = values.find(id);
  return it != values.end() ? it->second : defaultValue;
}

// An unknown id is ignored without a post. Only the stored float grows: adding to SPEED leaves
// _speed as it was.
void PlayerStatistics::AddValue(int id, float value) {
  auto it = values.find(id);
  if (it == values.end()) return;
  it->second += value;
  UpdateValue(id, it->second);
}

int PlayerStatistics::NameToId(std::string_view name) {
  // 32-bit FNV-1a: the same id for the same name in every run.
  std::uint32_t hash = 2166136261u;
  // The unsigned char keeps bytes above 127 from being sign-extended, and the unsigned product
  // wraps modulo 2^32. The resulting id can be negative: "a" hashes to 0xE40C292C, which is
  // -468965076 as an int.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return static_cast<int>(hash);
}

void PlayerStatistics::RegisterListener(int id, const void* token, Listener listener, const engine::Object* owner) {
  // The first registration for an id creates its event here; posting and removing use find, so
  // they add no empty events.
  OnValueUpdateAction[id].Add(token, std::move(listener), owner);
}

void PlayerStatistics::RemoveListener(int id, const void* token) {
  if (auto it = OnValueUpdateAction.find(id); it != OnValueUpdateAction.end()) it->second.Remove(token);
}

// The comparison is exact, so the smallest float change posts. Assigning before posting also means
// that a listener setting the same value again returns at once instead of recursing.
template <class T>
void PlayerStatistics::SetPostedOnChange(T& field, T value, int postId, bool autoRegister) {
  if (field == value) return;
  field = value;
  PostValue(postId, static_cast<float>(value), autoRegister);
}

void PlayerStatistics::set_speed(float value) { SetPostedOnChange(_speed, value, PlayerStatisticsId::SPEED, true); }

void PlayerStatistics::set_raceTime(float value) {
  if (_raceTime == value) return;
  _raceTime = value;
  // Listeners get the time left while raceTime() keeps the time elapsed. With a start of 60, a
  // value of 45.5 posts 14.5 and a value of 70 posts 0.
  const float shown = startReveseRaceTime > 0.0f ? std::max(startReveseRaceTime - value, 0.0f) : value;
  PostValue(PlayerStatisticsId::RACETIME, shown, false);
}

void PlayerStatistics::set_lap(int value) { SetPostedOnChange(_lap, value, PlayerStatisticsId::LAP); }
void PlayerStatistics::set_order(int value) { SetPostedOnChange(_order, value, PlayerStatisticsId::ORDER); }
void PlayerStatistics::set_distance(float value) { SetPostedOnChange(_distance, value, PlayerStatisticsId::PATHDISTANCE); }
void PlayerStatistics::set_airTime(float value) { SetPostedOnChange(_airTime, value, PlayerStatisticsId::AIRTIME); }
void PlayerStatistics::set_airDistance(float value) {
  SetPostedOnChange(_airDistance, value, PlayerStatisticsId::AIRDISTANCE);
}
void PlayerStatistics::set_driffTime(float value) { SetPostedOnChange(_driffTime, value, PlayerStatisticsId::DRIFFTIME); }
void PlayerStatistics::set_driffDistance(float value) {
  SetPostedOnChange(_driffDistance, value, PlayerStatisticsId::DRIFFDISTANCE);
}

void PlayerStatistics::set_nitroTime(float value) {
  if (_nitroTime == value) return;
  _nitroTime = value;
  // With 2 of 5 units left this posts 0.4. The change test above looks at the raw energy, so a new
  // nitroMaxTime alone posts nothing.
  PostValue(PlayerStatisticsId::NITROTIME, SafeRatio(value, nitroMaxTime), true);
}

void PlayerStatistics::set_teleportCount(int value) {
  SetPostedOnChange(_teleportCount, value, PlayerStatisticsId::TELEPORTCOUNT);
}
void PlayerStatistics::set_NosAmount(int value) { SetPostedOnChange(_NosAmount, value, PlayerStatisticsId::NITROAMOUNT); }
void PlayerStatistics::set_NoState(int value) { SetPostedOnChange(_NoState, value, PlayerStatisticsId::NITROSTATE); }
void PlayerStatistics::set_shield(float value) { SetPostedOnChange(_shield, value, PlayerStatisticsId::SHIELD); }
void PlayerStatistics::set_shieldAmount(float value) {
  SetPostedOnChange(_shieldAmount, value, PlayerStatisticsId::SHIELDAMOUNT);
}
void PlayerStatistics::set_currentQuestValue(float value) {
  SetPostedOnChange(_currentQuestValue, value, PlayerStatisticsId::CURRENTQUESTVALUE);
}
void PlayerStatistics::set_targetQuestValue(float value) {
  SetPostedOnChange(_targetQuestValue, value, PlayerStatisticsId::TARGETQUESTVALUE);
}

void PlayerStatistics::set_policeChaseCount(float value) {
  _policeChaseCount = value;
  PostValue(PlayerStatisticsId::POLICECHASECOUNT, value, false);
}

void PlayerStatistics::set_policeMinDistance(float value) {
  _policeMinDistance = value;
  PostValue(PlayerStatisticsId::POLICEMINDISTANCE, value, false);
}

int PlayerStatistics::maxHp() {
  // The configured value overwrites _maxHp, so it remains the fallback if the configuration is not
  // available later.
  if (GameConfig* config = DataManager::GameConfig()) _maxHp = config->healthPlayer();
  return _maxHp;
}

float PlayerStatistics::hpPercent() {
  const int maximum = maxHp();
  // Converting before dividing keeps the fraction: 30 of 100 gives 0.3, where integer division
  // would give 0. Nothing clamps the result, so hp above the maximum gives more than 1.
  _hpPercent = maximum != 0 ? static_cast<float>(hp) / static_cast<float>(maximum) : 0.0f;
  return _hpPercent;
}

void PlayerStatistics::RefreshAverageSpeed() { averageSpeed = SafeRatio(_distance, _raceTime); }

// Going through the setters lets listeners follow the reset. In a countdown race a changed race
// time posts the full start value, not 0. Lap, nitro, shields and hp are left alone.
void PlayerStatistics::Reset() {
  set_speed(0.0f);
  set_raceTime(0.0f);
  set_distance(0.0f);
  set_airDistance(0.0f);
  set_airTime(0.0f);
  set_driffDistance(0.0f);
  set_driffTime(0.0f);
  set_order(0);
  set_policeChaseCount(0.0f);
  set_policeMinDistance(0.0f);
}

// Fields are written directly, so copying posts nothing. The copy has its own life token, which
// does not expire with the original.
std::unique_ptr<PlayerStatistics> PlayerStatistics::Clone() const {
  auto copy = std::make_unique<PlayerStatistics>();
  copy->id = id;
  copy->name = name;
  copy->_speed = _speed;
  copy->_distance = _distance;
  copy->_airDistance = _airDistance;
  copy->_airTime = _airTime;
  copy->_driffDistance = _driffDistance;
  copy->_driffTime = _driffTime;
  copy->_lap = _lap;
  copy->_order = _order;
  copy->_nitroTime = _nitroTime;
  copy->_raceTime = _raceTime;
  copy->values = values;
  return copy;
}
