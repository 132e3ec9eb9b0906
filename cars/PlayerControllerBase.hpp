#pragma once
// The driver component on every car (the player's, race opponents, police chase cars): what makes a
// car a participant of the game rather than a physics body. It owns the car's life state and its
// change event, the statistics blackboard, health and damage with wheel loss, destruction and
// explosion, teleports back to a reset point, placement, the start-line hold, nitro top-ups, the
// shield and the control flag word; for the player's car it hands the touch inputs to the car every
// frame, asks for a repair when a wrecked car is driven and drains the health of a badly damaged car.
//
// It sits on the car's root object beside the vehicle package's car controller, and reaches the
// other parts of the car through the sides in CarParts.hpp and the game above through
// DriverGameLink. Statistics id 1 marks the player's car, 0 a computer car (`isBot`).
//
// Timers: a delayed teleport runs on game time; placement releases (0.2 s), the layer restore after
// a teleport (4 s), a computer car's repair and the wreck flag (4 s) run on real time, so slow
// motion does not stretch them. Disabling the car drops a pending teleport and runs the pending
// releases and layer restore at once, so a car switched off mid-teleport comes back drivable.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "cars/CarBot.hpp"
#include "cars/CarControlSetting.hpp"
#include "cars/CarDamageSaver.hpp"
#include "cars/CarParts.hpp"
#include "cars/PathStatistics.hpp"
#include "cars/PlayerStatistics.hpp"
#include "data/GameMode.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "vehicle/CarInputs.hpp"

class StageLevel;

namespace vehicle {
class CarController;
}

// How an energy top-up is measured: energy points, or percent of the car's maximum.
enum class ModifierType : int { Point = 0, Percent = 1 };

class PlayerControllerBase : public engine::MonoBehaviour {
 public:
  enum class PlayerState : int {
    None = 0,
    Init = 1,
    Prepare = 2,
    Ready = 3,
    Run = 4,
    Teleporting = 5,  // declared; nothing sets it
    Stop = 6,
    Complete = 7,
    Failed = 8,
    Waiting = 9,
  };

  static constexpr const char* kUnContactLayer = "UnContactPlayer";
  static constexpr const char* kCarLayer = "Player";
  static constexpr float kExplosionForce = 50000.0f;
  static constexpr float kRestoreDelay = 4.0f;    // s real time: layer restore, bot repair, wreck flag
  static constexpr float kReleaseDelay = 0.2f;    // s real time: kinematic release after a placement
  static constexpr float kEnergyDuration = 0.2f;  // s over which a nitro top-up is spread
  static constexpr float kShieldSeconds = 10.0f;
  static constexpr int kBotTeleports = 99999;

  PlayerControllerBase();
  ~PlayerControllerBase() override;

  // ---- designer data, stored with the car's template ----
  std::string prefabId;  // the vehicle item the car was built from; names its damage file
  PlayerStatistics statistics;
  int stoplap = -1;  // lap at which the car's race ends; 0 or less: no limit
  float teleportTime = 5.0f;
  bool autoRaceRegister = true;
  int startDrainHP = 20;  // health at or below which the player's car drains
  engine::Ref<engine::GameObject> hoodCamera;
  bool _autoBalance = false;

  // ---- parts of the car, found at Init where empty ----
  engine::Ref<engine::Transform> carTranform;  // the car controller's transform (the moving body)
  engine::Ref<vehicle::CarController> carController;
  engine::Ref<PathStatistics> pathStatistics;
  engine::Ref<CarContactBase> contactController;
  engine::Ref<CarDecoBase> deco;
  engine::Ref<CarBot> carBot;
  engine::Ref<CarFlightAutoBalanceBase> carFlightAutoBalance;
  CarDamageSaver damageSaver;

  // ---- live state ----
  float teleportCountdown = 0.0f;  // set to teleportTime at every teleport
  bool isChased = false;           // a police chase is after this car
  float driverHelper = 0.0f;       // driving-assist amount
  bool speedAimFoward = false;
  int uncontactLayer = 0;
  int carLayer = 0;
  engine::Ref<engine::Transform> resetPoint;  // preferred teleport target
  // The inputs last handed to the car, or a fresh record after Run and Stop.
  std::shared_ptr<vehicle::CarInputs> inputs = std::make_shared<vehicle::CarInputs>();
  float timeReduceHP = 0.0f;  // seconds to the next health drain step
  float totalShieldTime = 0.0f;
  float shieldTime = 0.0f;

  engine::Event<int> OnCarRepaired;          // the new health, after RepairCar
  engine::Event<float> OnHPPercentChanged;   // the health fraction after a damage step
  engine::Event<PlayerState, PlayerState> OnStateChanged;  // (last, current), after the reaction

  // ---- state ----
  PlayerState state() const { return _state; }
  PlayerState last() const { return _last; }
  // Setting the current state again does nothing; otherwise the state's reaction runs, then
  // OnStateChanged with the fields as they stand after it.
  void set_state(PlayerState value);

  // True for a computer car (statistics id 0).
  virtual bool isBot() const;
  // Sets the statistics id (0 for a bot, 1 for the player) and gives a bot its teleport allowance.
  virtual void set_isBot(bool value);

  // Finds the parts of the car and enters Init.
  void Init();
  // Starts driving: fresh inputs, control on, route progress running, state Run.
  virtual void Run();
  // Stops the car: control off, computer driver, route and quests stopped, inputs and nitro cleared.
  virtual void Stop(bool setState);
  virtual void AutoActive(bool) {}

  // Route progress and the computer driver follow `wayPoint`.
  void SetupToRun(WayPointContainer* wayPoint);

  // ---- quests ----
  QuestControllerBase* questController() const { return questController_.get(); }
  void set_questController(QuestControllerBase* controller) { questController_ = controller; }
  // False without a quest controller; otherwise hides the quest zones and registers the level.
  bool RegisterQuest(StageLevel& currentLevel);
  bool ExitsQuestType(GameMode type) const;
  void SkipMission();

  // ---- control flag word ----
  int controlSetting() const;
  // Stores the word on the car controller; with isPost also posts it as CONTROLID.
  void SetControlSetting(int value, bool isPost);
  void SetControlSetting(CarControlSetting setting, bool isPost);
  void SetControlSetting(std::span<const CarControlSetting> settings, bool isPost);
  // No control, a fresh empty input record with the engine off, no driving assist.
  void LockControl();

  void SetInfo(const std::string& name, const std::string& countryID);

  // ---- shield and nitro ----
  void AddShieldAmount(int value);
  // Spends one shield from the stock (and the profile's, for the player) for a 10 s shield.
  void ActiveShield();
  // Adds `time` seconds to the shield and starts it unless it runs.
  void DoShield(float time);
  void StopShield();
  // Spreads `energy` (points or percent of the maximum) over 0.2 s; soft nitro after when isActiveNow.
  void AddEnergy(float energy, ModifierType modifier, bool isActiveNow);
  void SetMaxNosEnergy();

  // ---- health, damage and teleports ----
  // A damage step; delayTeleport is accepted and ignored.
  void DoTakeDamage(int damage, int vibrationLevel, float delayTeleport, float slowMotionTime);
  void CheckAndTeleport(float delayTeleport, bool isTrigger, bool isExplosion);
  void Teleport(bool isExplosion);
  void DoTeleport(bool isExplosion);
  void TeleportToPoint(engine::Transform* point);
  void SetPosition(engine::Vector3 position, engine::Quaternion rot);
  // Stops the body and zeroes the component's local pose, speed and race time.
  void Reset();
  void RepairCar();
  void ShowRepairCar();
  // Refreshes the statistics from the car (the racing manager's late pass); deltaTime is ignored.
  void UpdateStatistics(float deltaTime);
  void ActiveVelkoCamera(bool b);
  void BreakAllWheel();

  // ---- plain flags ----
  bool requireRepare = false;  // health was 0 or less at the last statistics refresh
  bool teleportProcess = false;  // a teleport is pending or running
  bool damageProcess = false;    // wrecked and not repaired or teleported since
  bool delayExplosion = false;   // the player's car was destroyed in free roam less than 4 s ago
  bool autoBalance() const { return _autoBalance; }
  void set_autoBalance(bool on);

  // ---- lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StateChanged(PlayerState current);
  void CheckCarDestroy();
  void CarDestroyed();
  void BreakRandomWheel();
  void DrainHP();
  void StopCarStart();
  engine::Routine IECarStart();
  engine::Routine IEAddEnergy(float energy, float duration, bool isActiveNow);
  engine::Routine IEShield();
  // Puts the body collider on `layer`.
  void SetBodyLayer(int layer);
  void ReleaseKinematic();
  // A real-time call tagged with this component, completed at once when the car is disabled.
  void AfterRestoreDelay(float seconds, std::function<void()> restore);
  // The finishing behaviour of a car in Complete, Failed or Waiting.
  void HoldFinished();
  bool isPlayerCar() const { return statistics.id == 1; }

  engine::Ref<QuestControllerBase> questController_;
  bool _isBot = false;
  PlayerState _state = PlayerState::None;
  PlayerState _last = PlayerState::None;
  engine::Coroutine carStart_;
  engine::Coroutine shield_;
};
