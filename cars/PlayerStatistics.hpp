#pragma once
// A car's statistics blackboard: its live values as typed fields addressed by PlayerStatisticsId.
// Writing a value through its setter posts it to the listeners registered for its id, only when it
// changes (the two police values post on every set). A second store keeps floats by id for the ids
// posted with auto-registration (speed, nitro, control word, fly distance).
//
// Listeners run synchronously inside the setter, in registration order, over a snapshot (so one may
// register or remove listeners). A listener bound to an engine object is never called after that
// object is destroyed, whether or not it was removed. Owned by the car's driver component.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cars/PlayerStatisticsId.hpp"
#include "engine/core/Event.hpp"

class PlayerStatistics {
 public:
  using Listener = std::function<void(float)>;

  PlayerStatistics() = default;
  PlayerStatistics(const PlayerStatistics&) = delete;
  PlayerStatistics& operator=(const PlayerStatistics&) = delete;

  // Expires when this object is destroyed, for holders that must not outlive it.
  std::weak_ptr<const void> LifeToken() const { return life_; }

  // Stores the value when the id is in the store (or, with autoRegister, adds it), then posts it.
  void PostValue(int id, float value, bool autoRegister);
  // Calls the id's listeners with the value; stores nothing.
  void UpdateValue(int id, float value);
  // Adds the id to the store with the default; an id already there keeps its value (logged).
  int RegisterValue(int id, float defaultValue);
  int RegisterValue(std::string_view name, float defaultValue) { return RegisterValue(NameToId(name), defaultValue); }
  float GetValue(int id, float defaultValue) const;
  // For a stored id: adds to it and posts the sum.
  void AddValue(int id, float value);
  // A stable id for a name, for values addressed by name.
  static int NameToId(std::string_view name);

  // `token` identifies the listener for removal (the same token may be registered twice and is
  // then called twice); `owner`, when given, ends the listener with the owner's life.
  void RegisterListener(int id, const void* token, Listener listener, const engine::Object* owner = nullptr);
  void RegisterListener(std::string_view name, const void* token, Listener listener,
                        const engine::Object* owner = nullptr) {
    RegisterListener(NameToId(name), token, std::move(listener), owner);
  }
  // Removes the last registration of `token` for the id.
  void RemoveListener(int id, const void* token);
  void ClearListener() { OnValueUpdateAction.clear(); }

  // Speed, race time, distances and times and order back to 0; the police values to 0, posted
  // even when they were 0 already.
  void Reset();
  // The values and the store, without listeners.
  std::unique_ptr<PlayerStatistics> Clone() const;

  // Typed values; each setter posts its id only on change.
  float speed() const { return _speed; }
  void set_speed(float value);
  float raceTime() const { return _raceTime; }
  void set_raceTime(float value);
  int lap() const { return _lap; }
  void set_lap(int value);
  int order() const { return _order; }
  void set_order(int value);
  float distance() const { return _distance; }
  void set_distance(float value);
  float airTime() const { return _airTime; }
  void set_airTime(float value);
  float airDistance() const { return _airDistance; }
  void set_airDistance(float value);
  float driffTime() const { return _driffTime; }
  void set_driffTime(float value);
  float driffDistance() const { return _driffDistance; }
  void set_driffDistance(float value);
  // Nitro energy; posted as its fraction of nitroMaxTime.
  float nitroTime() const { return _nitroTime; }
  void set_nitroTime(float value);
  int teleportCount() const { return _teleportCount; }
  void set_teleportCount(int value);
  int NosAmount() const { return _NosAmount; }
  void set_NosAmount(int value);
  int NoState() const { return _NoState; }
  void set_NoState(int value);
  float shield() const { return _shield; }
  void set_shield(float value);
  float shieldAmount() const { return _shieldAmount; }
  void set_shieldAmount(float value);
  float currentQuestValue() const { return _currentQuestValue; }
  void set_currentQuestValue(float value);
  float targetQuestValue() const { return _targetQuestValue; }
  void set_targetQuestValue(float value);
  // Posted on every set.
  float policeChaseCount() const { return _policeChaseCount; }
  void set_policeChaseCount(float value);
  float policeMinDistance() const { return _policeMinDistance; }
  void set_policeMinDistance(float value);

  // The configuration's player health once it is loaded (for every car), else the stored maximum.
  int maxHp();
  // hp / maxHp, 0 when the maximum is 0.
  float hpPercent();
  // distance / race time, 0 before the race clock has run.
  void RefreshAverageSpeed();

  int id = 0;  // 1 for the player's car, 0 for a computer car
  std::string name;
  std::string countryID;
  int hp = 0;
  float averageSpeed = 0.0f;
  float startReveseRaceTime = 0.0f;  // countdown start of the race time; 0 counts up
  float raceTimeResult = 0.0f;
  float nitroMaxTime = 0.0f;
  int nitroType = 0;
  int currentClosestPolice = 0;

  // Stored with the car's template; the constructor defaults apply where it stores none.
  int _maxHp = 100;
  float _speed = 0.0f;
  float _distance = 0.0f;
  float _nitroTime = 0.0f;
  float _airTime = 0.0f;
  float _shieldAmount = 0.0f;
  float _shield = 0.0f;
  float _airDistance = 0.0f;
  float _driffTime = 0.0f;
  float _driffDistance = 0.0f;
  int _teleportCount = 3;
  int _NosAmount = 0;
  int _NoState = 0;
  float _currentQuestValue = 0.0f;
  float _targetQuestValue = 0.0f;

 private:
  template <class T>
  void SetPostedOnChange(T& field, T value, int id, bool autoRegister = false);

  float _hpPercent = 0.0f;
  float _raceTime = 0.0f;
  int _lap = 0;
  int _order = 0;
  float _policeChaseCount = 0.0f;
  float _policeMinDistance = 0.0f;

  std::shared_ptr<const char> life_ = std::make_shared<const char>();
  std::unordered_map<int, engine::Event<float>> OnValueUpdateAction;
  std::unordered_map<int, float> values;
};
