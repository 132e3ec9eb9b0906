#pragma once
// The player's car slot in a play scene: the chosen vehicle's car is built under it, with its stats,
// driving settings and saved damage, and rebuilt in place when the selected vehicle changes (a live
// swap from the garage), carrying pose, state, control word, reset point and running quests over.
//
// Class-wide, per runtime: the player's current car (`playerController`, none once it is
// destroyed), the table of statistics listeners by id and the `messages` event. Every listener in
// the table is registered on the statistics of each car that becomes the player's, so interface
// components listening through the slot keep working across car swaps. A listener bound to an
// owner object dies with it.
#include <string>
#include <vector>

#include "cars/PlayerControllerBase.hpp"
#include "cars/PlayerStatistics.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

class StageLevel;
class VehicleBase;

class Player : public engine::MonoBehaviour {
 public:
  // Notices about the player, raised by the city traffic for the dashboard.
  enum class MessageType : int { None = 0, PoliceTrace = 1 };
  using MessageEvent = engine::Event<MessageType, const void*>;

  static constexpr float kResetCooldown = 0.5f;  // s between manual resets
  static constexpr int kTeleportAllowance = 99999999;
  static constexpr float kRoadSearchRange = 1.0f;  // m around the car where the reset looks for a road

  // Raised with the new car after every build.
  engine::Event<PlayerControllerBase*> CarChanged;

  PlayerControllerBase* controller() const { return controller_.get(); }
  // The catalogue item the car was built from, or none.
  VehicleBase* vehicleBase() const;
  bool isQuestUpdate() const { return isQuestUpdate_; }

  // The player's current car; none before the first build and once that car is destroyed.
  static PlayerControllerBase* playerController();
  static MessageEvent& messages();

  // The first build of a play scene, at the start pose the gameplay resolved (the level map's
  // player start, else the city start): not controllable, in Init, with no control.
  void PrepareCar(engine::Vector3 position, engine::Quaternion rotation);
  // Builds the selected vehicle's car, replacing the one there is at its pose and state.
  void SetupCar();
  void Run(int stopLap);
  void Stop();
  // The dashboard's reset: the car to the road near it (kept in place during a Megaramp or Trial
  // quest, or when no road is found), set upright. At most once per cooldown.
  void ResetCar();
  static void Teleport();
  static bool RepairCar();
  void SkipMisstion();
  // Saves the player's car's damage as it stands, at 99 health.
  static void ForceSave();

  // Adds the listener to the id's entry and, when a player's car exists, to that car's statistics.
  static void RegisterValueUpdateListener(int id, const void* token, PlayerStatistics::Listener listener,
                                          const engine::Object* owner = nullptr);
  // Removes the token's last registration for the id from the table and from the current car.
  static void RemoveValueUpdateListener(int id, const void* token);
  // Calls the id's table listeners with the value; no statistics are touched.
  static void RaiseEvent(int id, float value);

  // The statistics of the car that became the player's: every live entry of the table is
  // registered on them. None detaches.
  static void AttachStatistics(PlayerStatistics* statistics);
  static PlayerStatistics* statistics();

  void Start() override;
  void OnDestroy() override;

 private:
  // What a rebuild carries from the old car to the new one.
  struct Carried {
    engine::Vector3 position;
    engine::Quaternion rotation;
    PlayerControllerBase::PlayerState state = PlayerControllerBase::PlayerState::Init;
    int control = 0;
    bool canControl = false;
    engine::Ref<engine::Transform> resetPoint;
    std::vector<StageLevel*> quests;
    float currentQuestValue = 0.0f;
    float targetQuestValue = 0.0f;
    bool countCollision = false;
  };

  void RememberAndDestroyCar();
  VehicleBase* ChooseVehicle() const;
  void ApplySettingsAndDamage(PlayerControllerBase& car, VehicleBase& vehicle);
  void PlaceAndStart(PlayerControllerBase& car, VehicleBase& vehicle);
  void OnCarRepaired(int health);
  void OnVehicleChanged(VehicleBase* vehicle);

  engine::Ref<PlayerControllerBase> controller_;
  std::string vehicleId_;
  Carried last_;
  bool isQuestUpdate_ = false;
  float lastResetCar_ = 0.0f;  // s since the level loaded
};
