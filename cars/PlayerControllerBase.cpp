/*
 * Turns a physics car into a race participant by tracking its life state, health, shield and
 * placement and pushing the outcome into the car controller. Init gathers the car's parts and
 * should come first, since the other methods quietly skip a part that is still empty. Update
 * either holds a finished car or passes the player's inputs on, while UpdateStatistics copies the
 * car's readings back and raises the repair flag that Update reads. Damage, wrecks and teleports
 * share teleportProcess and damageProcess, and a set flag turns new damage away. Delayed work is
 * tagged with the game object when it may be dropped and with this component when it must still be
 * carried out.
 */
#include "cars/PlayerControllerBase.hpp"

#include <algorithm>

#include "cars/DriverGameLink.hpp"
#include "cars/FxManager.hpp"
#include "cars/MiniMapController.hpp"
#include "cars/RaceRegistry.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/StageLevel.hpp"
#include "data/UserData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "services/DebugMode.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace {

constexpr float kExplosionFxSeconds = 6.8f;
constexpr float kTeleportLift = 0.5f;        // m above the target point
constexpr float kResetPointHeight = 1.5f;    // height limit of the reset point search
constexpr float kFinishBrakeSpeed = 100.0f;  // km/h above which a finished car brakes
// Health fraction at or below which a damage step takes the first wheel off.
constexpr float kWheelLossFraction = 0.05f;
constexpr float kRepairAskFraction = 0.5f;
constexpr float kBotWreckSlowMotion = 0.3f;

// Looked up again on each call and possibly null, so the callers test the result before using it.
DriverGameLink* Game() { return Wiring<DriverGameLink>::Get(); }

bool InState(std::initializer_list<GameState> states) {
  const GameState current = GameStateManager::CurrentState();
  return std::find(states.begin(), states.end(), current) != states.end();
}

}  // namespace

PlayerControllerBase::PlayerControllerBase() = default;
PlayerControllerBase::~PlayerControllerBase() = default;

// ---- state ----

void PlayerControllerBase::set_state(PlayerState value) {
  if (_state == value) return;
  _last = _state;
  _state = value;
  // The fields change before the reaction, so code called from it already sees the new state.
  StateChanged(value);
  OnStateChanged.Invoke(_last, _state);
}

void PlayerControllerBase::StateChanged(PlayerState current) {
  switch (current) {
    case PlayerState::Stop:
    case PlayerState::Complete:
    case PlayerState::Failed:
      if (PathStatistics* path = pathStatistics.get()) path->set_run(false);
      // Passing false keeps Complete and Failed in place; with true the car would move on to Stop
      // straight away.
      Stop(false);
      break;
    case PlayerState::Ready:
      // Ends a hold that is still running, so that two of them never write to the car at once.
      StopCarStart();
      if (gameObject()->activeInHierarchy()) carStart_ = StartCoroutine(IECarStart());
      break;
    case PlayerState::Run:
      StopCarStart();
      break;
    default:
      break;
  }
}

// An id other than 0 is not a bot, but isPlayerCar wants exactly 1, so a car with id 2 would be
// neither.
bool PlayerControllerBase::isBot() const { return statistics.id == 0; }

void PlayerControllerBase::set_isBot(bool value) {
  _isBot = value;
  statistics.id = value ? 0 : 1;
  // Turning a bot back into the player's car leaves the teleport count as it is.
  if (value && statistics.teleportCount() != kBotTeleports) statistics.set_teleportCount(kBotTeleports);
}

// ---- set-up, run and stop ----

void PlayerControllerBase::Init() {
  uncontactLayer = engine::LayerMask::NameToLayer(kUnContactLayer);
  carLayer = engine::LayerMask::NameToLayer(kCarLayer);
  // A part already assigned is kept, which lets designers preset it. The flight balance further
  // down is the exception and is looked up afresh each time.
  if (!carController) {
    carController = GetComponent<vehicle::CarController>();
    if (!carController) carController = GetComponentInChildren<vehicle::CarController>(true);
  }
  vehicle::CarController* car = carController.get();
  if (car) car->controlFlags = 0;
  if (!deco) deco = GetComponent<CarDecoBase>();
  // Must be settled before the route and contact parts, because those are searched on the moving
  // body's object and not on this one.
  if (car && !carTranform) carTranform = car->transform();
  if (!questController_) questController_ = GetComponent<QuestControllerBase>();
  if (QuestControllerBase* quests = questController_.get()) quests->Init(this);
  if (engine::Transform* body = carTranform.get()) {
    if (!pathStatistics) pathStatistics = body->gameObject()->GetComponent<PathStatistics>();
    if (!contactController) contactController = body->gameObject()->GetComponent<CarContactBase>();
  }
  if (car && !carBot) carBot = car->GetComponent<CarBot>();
  if (car) {
    // The car may call back after this component is gone, so the callback keeps a Ref and tests it
    // instead of using a bare pointer.
    engine::Ref<PlayerControllerBase> self(this);
    car->resetCallback = [self] {
      if (PlayerControllerBase* driver = self.get()) driver->CheckAndTeleport(0.0f, false, false);
    };
  }
  carFlightAutoBalance = GetComponent<CarFlightAutoBalanceBase>();
  // Applies a setting that set_autoBalance may have stored before the part was found.
  if (CarFlightAutoBalanceBase* balance = carFlightAutoBalance.get()) balance->set_enabled(_autoBalance);
  teleportProcess = false;
  damageProcess = false;
  if (car && DataManager::GameConfig()) car->nitro.holdToActivate = false;
  // Comes last so that listeners find the parts in place. A second Init in a row repeats the
  // set-up but raises no event.
  set_state(PlayerState::Init);
}

// Calling this while already in Run still renews the inputs and the control, only without a state
// event. DoTeleport depends on that to give back the control a wreck took away.
void PlayerControllerBase::Run() {
  inputs = std::make_shared<vehicle::CarInputs>();
  if (vehicle::CarController* car = carController.get()) {
    car->canControl = true;
    car->externalController = isBot();
  }
  if (PathStatistics* path = pathStatistics.get()) path->set_run(true);
  if (QuestControllerBase* quests = questController_.get()) quests->run = !isBot();
  set_state(PlayerState::Run);
}

// With setState true the body runs twice when the state really changes: set_state reacts by
// calling Stop(false), then this call carries on. Each step here must therefore stay harmless when
// repeated.
void PlayerControllerBase::Stop(bool setState) {
  // The touch inputs belong to the player, so a bot that stops must not wipe them.
  if (!isBot()) vehicle::InputManager::ResetTouchInputs();
  if (setState) set_state(PlayerState::Stop);
  vehicle::CarController* car = carController.get();
  if (car) car->canControl = false;
  if (CarBot* bot = carBot.get()) bot->set_run(false);
  if (PathStatistics* path = pathStatistics.get()) path->set_run(false);
  if (QuestControllerBase* quests = questController_.get()) quests->run = false;
  inputs = std::make_shared<vehicle::CarInputs>();
  if (!car) return;
  car->set_inputs(std::make_shared<vehicle::CarInputs>());
  car->inputs()->orbitX = 0.0f;
  car->inputs()->orbitY = 0.0f;
  car->set_boostInput(0.0f);
  car->nitro.set_active(false);
  statistics.set_NoState(0);
}

void PlayerControllerBase::SetupToRun(WayPointContainer* wayPoint) {
  if (PathStatistics* path = pathStatistics.get()) path->Init(wayPoint);
  if (CarBot* bot = carBot.get()) bot->SetBehaviorFollowPath(wayPoint);
}

// ---- quests ----

bool PlayerControllerBase::RegisterQuest(StageLevel& currentLevel) {
  QuestControllerBase* quests = questController_.get();
  if (!quests) return false;
  if (DriverGameLink* game = Game()) game->ActiveQuestZones(false);
  // Drops the handlers already on the level, so a listener for its completion has to be added
  // after this call.
  currentLevel.onCompleted.Clear();
  return quests->Register(currentLevel);
}

bool PlayerControllerBase::ExitsQuestType(GameMode type) const {
  QuestControllerBase* quests = questController_.get();
  return quests && quests->ExitsQuestType(type);
}

void PlayerControllerBase::SkipMission() {
  if (QuestControllerBase* quests = questController_.get()) quests->SkipMission();
}

// ---- control flag word ----

int PlayerControllerBase::controlSetting() const {
  vehicle::CarController* car = carController.get();
  return car ? car->controlFlags : 0;
}

// The word is posted even when there is no car to store it, in which case controlSetting still
// reads 0.
void PlayerControllerBase::SetControlSetting(int value, bool isPost) {
  if (vehicle::CarController* car = carController.get()) car->controlFlags = value;
  if (isPost) statistics.PostValue(PlayerStatisticsId::CONTROLID, static_cast<float>(value), true);
}

void PlayerControllerBase::SetControlSetting(CarControlSetting setting, bool isPost) {
  SetControlSetting(ControlFlag(setting), isPost);
}

void PlayerControllerBase::SetControlSetting(std::span<const CarControlSetting> settings, bool isPost) {
  SetControlSetting(ControlFlag(settings), isPost);
}

void PlayerControllerBase::LockControl() {
  // Changed without posting, so CONTROLID listeners are not told about the lock.
  SetControlSetting(CarControlSetting::None, false);
  if (vehicle::CarController* car = carController.get()) {
    auto record = std::make_shared<vehicle::CarInputs>();
    car->set_inputs(record);
    car->set_steerInput(0.0f);
    car->set_throttleInput(0.0f);
    car->StopEngine();
  }
  driverHelper = 0.0f;
}

void PlayerControllerBase::SetInfo(const std::string& name, const std::string& countryID) {
  statistics.name = name;
  statistics.countryID = countryID;
}

void PlayerControllerBase::set_autoBalance(bool on) {
  // Stored even when the part is not found yet; Init applies it later.
  _autoBalance = on;
  if (CarFlightAutoBalanceBase* balance = carFlightAutoBalance.get()) balance->set_enabled(on);
}

// ---- lifecycle ----

void PlayerControllerBase::Awake() {
  Init();
  damageSaver = CarDamageSaver{};
}

void PlayerControllerBase::OnEnable() {
  if (autoRaceRegister) RaceRegistry::Register(this);
}

void PlayerControllerBase::OnDisable() {
  // Done without looking at autoRaceRegister, so a car that other code registered leaves the
  // registry too.
  RaceRegistry::Remove(this);
  StopShield();
  // A pending teleport is dropped (teleports run at once, so teleportProcess here means one is
  // waiting) and no longer blocks damage and teleports; the releases and the layer restore are
  // done now, so the car never stays kinematic or passing through other cars when it comes back.
  engine::Tweens::Kill(gameObject());
  teleportProcess = false;
  engine::Tweens::Complete(this);
}

void PlayerControllerBase::OnDestroy() {
  engine::Tweens::Kill(gameObject());
  // The restore callbacks capture a bare `this` and would run on a destroyed object if they were
  // left pending. The wreck timers carry no tag and rely on their Ref check instead.
  engine::Tweens::Kill(this);
  MiniMapController::RemoveTrack(transform());
  StopCarStart();
}

void PlayerControllerBase::Update() {
  vehicle::CarController* car = carController.get();
  if (!car) return;
  // Applies to bots as well as the player's car, hence its place ahead of the player test below.
  if (_state == PlayerState::Complete || _state == PlayerState::Failed || _state == PlayerState::Waiting) {
    HoldFinished();
    return;
  }
  if (!isPlayerCar() || (_state != PlayerState::Ready && _state != PlayerState::Run)) return;
  // Auto-play takes the wheel only while the computer driver actually drives the car.
  if (DebugMode::IsAutoPlay() && carBot && carBot->run()) return;
  inputs = vehicle::InputManager::inputs();
  // Driving a wreck leads to the repair question and the inputs are held back. The flag can be
  // stale until the next UpdateStatistics, so the current health is tested as well: a car just
  // repaired to 80 % drives on even while the flag is still up.
  if (inputs->AnyDriving() && requireRepare && statistics.hpPercent() < kRepairAskFraction)
    ShowRepairCar();
  else
    car->set_inputs(inputs);
  DrainHP();
}

// Needs a car controller; Update, its caller, has already returned when there is none. Steering
// goes to one end while braking from high speed and to the other end on the handbrake.
void PlayerControllerBase::HoldFinished() {
  vehicle::CarController* car = carController.get();
  if (car->speed() > kFinishBrakeSpeed) {
    car->set_brakeInput(1.0f);
    car->set_steerInput(-1.0f);
  } else {
    car->set_handbrakeInput(1.0f);
    car->set_steerInput(1.0f);
  }
  car->set_direction(1);
  car->set_throttleInput(0.0f);
}

void PlayerControllerBase::DrainHP() {
  // A wreck has nothing left to drain: without this a car teleported at health 0 would explode
  // again in its first frame instead of asking for a repair.
  if (statistics.hp > startDrainHP || statistics.hp <= 0) return;
  // The wait in seconds equals the health before the hit, so the loss speeds up. From 20, the
  // first point goes at once, the next after 20 s, then after 19 s, and the last one about 209 s
  // after the start if nothing else hits the car.
  if (timeReduceHP <= 0.0f) {
    timeReduceHP = static_cast<float>(statistics.hp);
    DoTakeDamage(1, 1, static_cast<float>(statistics.hp), -1.0f);
  }
  timeReduceHP -= engine::Time::deltaTime();
}

// ---- start line ----

engine::Routine PlayerControllerBase::IECarStart() {
  if (vehicle::CarController* car = carController.get()) car->canControl = true;
  // Has no end of its own and runs until StopCarStart. The controller is fetched again each frame
  // because it may disappear between two frames.
  for (;;) {
    if (vehicle::CarController* car = carController.get()) {
      car->set_handbrakeInput(1.0f);
      car->set_steerInput(0.0f);
      // Bots rev against the handbrake; the player's throttle comes from the inputs that Update
      // hands over during Ready.
      if (isBot()) car->set_throttleInput(1.0f);
    }
    co_await engine::NextFrame{};
  }
}

void PlayerControllerBase::StopCarStart() {
  if (carStart_) StopCoroutine(carStart_);
  carStart_ = {};
}

// ---- shield ----

void PlayerControllerBase::AddShieldAmount(int value) {
  statistics.set_shieldAmount(statistics.shieldAmount() + static_cast<float>(value));
}

void PlayerControllerBase::ActiveShield() {
  statistics.set_shieldAmount(statistics.shieldAmount() - 1.0f);
  if (isPlayerCar())
    if (UserData* user = DataManager::UserData()) user->shield -= 1.0f;
  if (statistics.shieldAmount() > 0.0f) DoShield(kShieldSeconds);
}

void PlayerControllerBase::DoShield(float time) {
  // Total and remaining time grow together, so the bar stays a true fraction. With 4 s left of a
  // 10 s shield, adding 10 s gives 14 of 20, and the bar shows 0.7.
  totalShieldTime += time;
  shieldTime += time;
  if (!shield_ && gameObject()->activeInHierarchy()) shield_ = StartCoroutine(IEShield());
}

engine::Routine PlayerControllerBase::IEShield() {
  SetBodyLayer(uncontactLayer);
  statistics.PostValue(PlayerStatisticsId::SHIELDSTATE, 1.0f, false);
  while (shieldTime > 0.0f) {
    shieldTime -= engine::Time::deltaTime();
    // The last step can take the time below zero, so it is clamped before the division.
    statistics.set_shield(totalShieldTime > 0.0f ? std::max(shieldTime, 0.0f) / totalShieldTime : 0.0f);
    co_await engine::NextFrame{};
  }
  // Cleared first so that StopShield does not try to stop the routine it is being called from.
  shield_ = {};
  StopShield();
}

// Also called when no shield is running, and even then it puts the body back on the car layer and
// posts the off state.
void PlayerControllerBase::StopShield() {
  if (shield_) StopCoroutine(shield_);
  shield_ = {};
  statistics.set_shield(0.0f);
  totalShieldTime = 0.0f;
  shieldTime = 0.0f;
  SetBodyLayer(carLayer);
  statistics.PostValue(PlayerStatisticsId::SHIELDSTATE, 0.0f, false);
}

void PlayerControllerBase::SetBodyLayer(int layer) {
  // A negative index is taken as no such layer, and the body stays on the one it has.
  if (layer < 0) return;
  CarContactBase* contact = contactController.get();
  engine::Collider* body = contact ? contact->body.get() : nullptr;
  if (body) body->gameObject()->set_layer(layer);
}

// ---- nitro ----

void PlayerControllerBase::AddEnergy(float energy, ModifierType modifier, bool isActiveNow) {
  vehicle::CarController* car = carController.get();
  if (!car) return;
  // For example, 50 percent of a 200 point maximum adds 100 points, while Point passes the number
  // through unchanged.
  const float amount = modifier == ModifierType::Percent ? car->nitro.maxEnergy() * energy / 100.0f : energy;
  if (gameObject()->activeInHierarchy()) StartCoroutine(IEAddEnergy(amount, kEnergyDuration, isActiveNow));
}

engine::Routine PlayerControllerBase::IEAddEnergy(float energy, float duration, bool isActiveNow) {
  // Nitro that is already burning keeps its kind; only idle nitro is switched to soft.
  if (vehicle::CarController* car = carController.get(); car && !car->nitro.active()) car->nitro.set_soft(true);
  float left = energy;
  float time = duration;
  while (time > 0.0f) {
    vehicle::CarController* car = carController.get();
    if (!car) co_return;
    // Capped by what is left, so a long frame cannot add too much. Of 30 points over 0.2 s, a 0.02
    // s frame adds 3, while a 0.3 s frame would work out at 45 and adds 30.
    const float step = std::min(left, energy / duration * engine::Time::deltaTime());
    car->nitro.AddEnergy(step);
    left -= step;
    time -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (vehicle::CarController* car = carController.get(); car && isActiveNow) car->nitro.SoftActivate();
}

void PlayerControllerBase::SetMaxNosEnergy() {
  vehicle::CarController* car = carController.get();
  if (!car) return;
  // Emptied first so that adding the full maximum starts from zero.
  car->nitro.set_energy(0.0f);
  car->nitro.AddEnergy(car->nitro.maxEnergy());
}

// ---- health and damage ----

void PlayerControllerBase::DoTakeDamage(int damage, int vibrationLevel, float /*delayTeleport*/, float slowMotionTime) {
  // A second pass happens only when two wheels are off, and it takes all the remaining health so
  // that it ends in the wreck branch. At 40 of 100, a hit of 10 then reports 30 % first and the
  // wreck after it.
  for (;;) {
    // A hit that arrives during a pending teleport or a wreck is lost, not kept for later.
    if (teleportProcess || damageProcess) return;
    if (GameStateManager::CurrentState() != GameState::Play || _state != PlayerState::Run) return;
    statistics.hp -= damage;
    // Health can be below zero at this point, since the clamp to 0 follows only in the wreck
    // branch.
    OnHPPercentChanged.Invoke(statistics.hpPercent());
    vehicle::CarController* car = carController.get();
    if (statistics.hp <= 0) {
      statistics.hp = 0;
      // Set before the explosion, so that any further hit it brings is turned away at the top.
      damageProcess = true;
      if (slowMotionTime > 0.0f)
        if (DriverGameLink* game = Game()) game->DoTimeSlow(kBotWreckSlowMotion, slowMotionTime);
      if (CarDecoBase* body = deco.get()) body->Explosion(kExplosionForce, isPlayerCar() ? vibrationLevel : 0);
      if (car) {
        car->damage.set_intact(false);
        car->canControl = false;
      }
      if (isBot()) {
        engine::Ref<PlayerControllerBase> self(this);
        // Carries no tag, so disabling the car does not cancel the repair, and the Ref check
        // covers a car destroyed in the meantime.
        engine::Tweens::DelayedCall(kRestoreDelay, [self] {
          PlayerControllerBase* driver = self.get();
          if (!driver) return;
          driver->RepairCar();
          if (vehicle::CarController* repaired = driver->carController.get()) repaired->canControl = true;
        });
      } else {
        CheckCarDestroy();
      }
      return;
    }
    const float fraction = statistics.hpPercent();
    const int detached = car ? static_cast<int>(car->damage.detachedWheels().size()) : 0;
    // At 5 % or less, one wheel comes off if none has yet, and the step ends there. The two-wheel
    // rule below is therefore reached only above 5 %.
    if (fraction <= kWheelLossFraction) {
      if (detached == 0) BreakRandomWheel();
      return;
    }
    if (detached < 2) return;
    // Two wheels off: whatever health is left goes at once.
    damage = statistics.hp;
    vibrationLevel = 0;
    slowMotionTime = 0.0f;
  }
}

// Takes the first wheel still attached in list order, so the choice is predictable: with wheel 0
// gone, wheel 1 is next.
void PlayerControllerBase::BreakRandomWheel() {
  vehicle::CarController* car = carController.get();
  if (!car) return;
  for (std::size_t i = 0; i < car->wheels.size(); ++i)
    if (car->wheels[i].attached()) {
      car->damage.DetachWheel(static_cast<int>(i));
      return;
    }
}

void PlayerControllerBase::BreakAllWheel() {
  vehicle::CarController* car = carController.get();
  if (!car) return;
  for (std::size_t i = 0; i < car->wheels.size(); ++i)
    if (car->wheels[i].attached()) car->damage.DetachWheel(static_cast<int>(i));
}

void PlayerControllerBase::CheckCarDestroy() {
  // Once the result is decided or about to be, a wreck no longer changes it.
  if (InState({GameState::WaitComplete, GameState::WaitGameOver, GameState::Complete, GameState::GameOver})) return;
  QuestControllerBase* quests = questController_.get();
  if (quests && quests->IsDoingQuest()) {
    GameStateManager::WaitGameOver();
    return;
  }
  // Holds the repair popup back until the delay has passed, leaving time for the wreck to be seen.
  delayExplosion = true;
  engine::Ref<PlayerControllerBase> self(this);
  engine::Tweens::DelayedCall(kRestoreDelay, [self] {
    if (PlayerControllerBase* driver = self.get()) driver->CarDestroyed();
  });
}

// Only lifts the block. The popup still waits for the next driving input in Update.
void PlayerControllerBase::CarDestroyed() { delayExplosion = false; }

void PlayerControllerBase::RepairCar() {
  if (vehicle::CarController* car = carController.get()) {
    car->damage.set_intact(false);
    car->Repair();
    car->damage.ReattachWheels();
  }
  // Without a game config the health stays as it was, but the wreck flag is still cleared and the
  // event still sent.
  if (GameConfig* config = DataManager::GameConfig()) statistics.hp = config->healthPlayer();
  // Nothing here sets canControl: the bot's timer turns it on itself after this call, and Run does
  // so too.
  damageProcess = false;
  OnCarRepaired.Invoke(statistics.hp);
}

void PlayerControllerBase::ShowRepairCar() {
  DriverGameLink* game = Game();
  // Update can ask again every frame while the player presses a control, so a popup already on
  // screen must stop the request.
  if (!game || game->RepairPopupShowing() || delayExplosion) return;
  game->ShowRepairPopup(*this, statistics.hpPercent());
}

// ---- teleports and placement ----

void PlayerControllerBase::CheckAndTeleport(float delayTeleport, bool isTrigger, bool isExplosion) {
  if (teleportProcess || !InState({GameState::Play, GameState::Complete, GameState::GameOver})) return;
  // The last count is not spent: a player's car with 3 teleports twice, going to 2 and then 1, and
  // the next call goes to the failure check. Bots pass whatever their count is.
  if (statistics.teleportCount() > 1 || isBot()) {
    // Raised before the wait, not after it, so the car takes no damage and accepts no second
    // teleport in the meantime.
    teleportProcess = true;
    if (delayTeleport > 0.0f) {
      engine::Ref<PlayerControllerBase> self(this);
      engine::Tweens::DelayedCall(delayTeleport, [self, isExplosion] {
        if (PlayerControllerBase* driver = self.get()) driver->Teleport(isExplosion);
      }, false).SetTarget(gameObject());
    } else {
      Teleport(isExplosion);
    }
    return;
  }
  // isTrigger matters only on this path, when no teleport is left: the car blows up before the
  // game checks for a failed result.
  if (isTrigger)
    if (CarDecoBase* body = deco.get()) body->Explosion(kExplosionForce, 2);
  if (DriverGameLink* game = Game()) game->CheckResultFailed();
}

void PlayerControllerBase::Teleport(bool isExplosion) {
  statistics.set_teleportCount(statistics.teleportCount() - 1);
  vehicle::CarController* car = carController.get();
  // LockControl may have switched the engine off, and the car has to be able to drive away after
  // the move.
  if (car && !car->engineRunning()) car->StartEngine();
  if (isPlayerCar()) {
    if (DriverGameLink* game = Game()) game->StopFlyDistance();
  } else if (isBot()) {
    // Only bots get their health back here. The player's car keeps what it had, even 0, and then
    // asks for a repair.
    if (GameConfig* config = DataManager::GameConfig()) statistics.hp = config->healthBot();
  }
  DoTeleport(isExplosion);
  // Lowered after the move, so hits during it are still refused.
  teleportProcess = false;
  damageProcess = false;
}

void PlayerControllerBase::DoTeleport(bool isExplosion) {
  // Has to come before the change to the no-contact layer below, because it puts the body back on
  // the car layer.
  StopShield();
  teleportCountdown = teleportTime;
  // Read before the move, since both the explosion effect and the search for the closest reset
  // point need the old place.
  const engine::Vector3 position = (carTranform ? carTranform.get() : transform())->position();
  if (isExplosion) FxManager::PlayExplosionFx(position, transform(), kExplosionFxSeconds);
  engine::Transform* target = nullptr;
  // The quest's own point wins, then the preferred resetPoint, and only then the closest one the
  // game can find.
  if (QuestControllerBase* quests = questController_.get()) target = quests->PvpResetPoint();
  if (!target) {
    if (resetPoint)
      target = resetPoint.get();
    else if (DriverGameLink* game = Game())
      target = game->ClosestResetPoint(position, kResetPointHeight);
  }
  // With no target the car stays where it is, but the steps after this still run.
  TeleportToPoint(target);
  if (!GetComponent<CarContactBase>()) return;
  SetBodyLayer(uncontactLayer);
  Run();
  AfterRestoreDelay(kRestoreDelay, [this] { SetBodyLayer(carLayer); });
}

void PlayerControllerBase::TeleportToPoint(engine::Transform* point) {
  vehicle::CarController* car = carController.get();
  engine::Rigidbody* body = car ? car->rigid() : nullptr;
  if (point && car && body) {
    // Clears the torque left from before the move so that it does not push the car off when the
    // body is released.
    for (std::size_t i = 0; i < car->wheels.size() && i < 4; ++i)
      if (vehicle::WheelCollider* wheel = car->wheels[i].wheelCollider.get()) wheel->motorTorque = 0.0f;
    // Made kinematic before the pose changes, so forces do not act on the body until the delayed
    // release.
    body->set_isKinematic(true);
    // The lift keeps the wheels from starting inside the ground: a point at height 2.0 puts the
    // car at 2.5.
    car->transform()->SetPositionAndRotation(point->position() + engine::Vector3::up() * kTeleportLift,
                                             point->rotation());
    body->set_inertiaTensorRotation(engine::Quaternion::identity());
    body->set_angularVelocity(engine::Vector3::zero());
    car->set_speed(0.0f);
    body->set_velocity(engine::Vector3::zero());
  }
  // Scheduled even when nothing was moved, which then merely clears the kinematic flag once more.
  AfterRestoreDelay(kReleaseDelay, [this] { ReleaseKinematic(); });
}

void PlayerControllerBase::SetPosition(engine::Vector3 position, engine::Quaternion rot) {
  vehicle::CarController* car = carController.get();
  engine::Rigidbody* body = car ? car->rigid() : nullptr;
  engine::Transform* moved = carTranform.get();
  if (!body || !moved) return;
  // Stops the body first, so the car does not carry its old speed into the new place.
  body->set_velocity(engine::Vector3::zero());
  body->set_useGravity(false);
  body->set_isKinematic(true);
  moved->SetPositionAndRotation(position, rot);
  body->set_useGravity(true);
  AfterRestoreDelay(kReleaseDelay, [this] { ReleaseKinematic(); });
}

void PlayerControllerBase::ReleaseKinematic() {
  // Fetched again because the car may have gone during the delay.
  vehicle::CarController* car = carController.get();
  if (engine::Rigidbody* body = car ? car->rigid() : nullptr) body->set_isKinematic(false);
}

// `restore` may run early, from inside OnDisable, so it must not count on the delay having passed.
void PlayerControllerBase::AfterRestoreDelay(float seconds, std::function<void()> restore) {
  engine::Tweens::DelayedCall(seconds, std::move(restore)).SetTarget(this);
}

void PlayerControllerBase::Reset() {
  if (vehicle::CarController* car = carController.get())
    if (engine::Rigidbody* body = car->rigid()) {
      body->set_angularVelocity(engine::Vector3::zero());
      body->set_velocity(engine::Vector3::zero());
    }
  // Local zero means the parent's own pose, so the parent decides where the car ends up.
  transform()->set_localPosition(engine::Vector3::zero());
  transform()->set_localRotation(engine::Quaternion::identity());
  statistics.set_speed(0.0f);
  statistics.set_raceTime(0.0f);
}

// ---- statistics ----

void PlayerControllerBase::UpdateStatistics(float /*deltaTime*/) {
  // Finished cars are left out, which freezes their last figures for the results.
  if (_state != PlayerState::Run && _state != PlayerState::Teleporting && _state != PlayerState::Stop) return;
  vehicle::CarController* car = carController.get();
  PathStatistics* path = pathStatistics.get();
  if (car) statistics.set_speed(car->speed());
  if (path) statistics.set_lap(path->lap());
  DriverGameLink* game = Game();
  statistics.set_raceTime(game ? game->raceTime() : 0.0f);
  if (path) statistics.set_distance(path->currentDistance());
  // Uses the speed stored a few lines above, so it has to follow that update: 2 s in the air at a
  // speed of 30 gives 60.
  statistics.set_airDistance(statistics.airTime() * statistics.speed());
  if (car) {
    statistics.set_NoState(car->nitro.active() ? 1 : 0);
    statistics.nitroMaxTime = car->nitro.maxEnergy();
    statistics.nitroType = car->nitro.soft() ? 1 : 0;
    statistics.set_nitroTime(car->nitro.energy());
  }
  statistics.RefreshAverageSpeed();
  // Read by Update, which may therefore act on a value from the previous refresh.
  requireRepare = statistics.hp <= 0;
  // With stoplap 3 the race ends once the lap counter reads 3 or more. The state is not changed
  // here, so the result time is written again on each refresh until other code takes the car out
  // of Run.
  if (stoplap > 0 && path && path->lap() >= stoplap &&
      (_state == PlayerState::Run || _state == PlayerState::Teleporting)) {
    statistics.raceTimeResult = statistics.raceTime();
    if (isPlayerCar()) GameStateManager::WaitComplete();
  }
}

void PlayerControllerBase::ActiveVelkoCamera(bool b) {
  if (engine::GameObject* camera = hoodCamera.get()) camera->SetActive(b);
}
