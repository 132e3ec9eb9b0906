/*
 * Builds, replaces and controls the player's car, and keeps a listener table that outlives it.
 * PrepareCar and the vehicle-changed event both lead to SetupCar, which stores the old car's state
 * in last_, destroys that car, instantiates the chosen prefab, connects statistics, settings and
 * damage, then places and starts the new car from last_ and announces it. The static functions
 * work on a per-runtime service, so callers need no slot instance. Dead listeners are purged on
 * the next registration or attach.
 */
#include "cars/Player.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "cars/CarUpgradeDatas.hpp"
#include "cars/GameplaySettingManager.hpp"
#include "cars/MiniMapController.hpp"
#include "cars/RealtimePathFinding.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/resources/Prefab.hpp"
#include "framework/GameSettings.hpp"
#include "framework/SettingsKeys.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

// The id and token together identify an entry for removal, and the same pair may occur more than
// once. Without an owner an entry lives until it is removed; with one it is dead as soon as the
// owner's life token expires.
struct Entry {
  int id;
  const void* token;
  PlayerStatistics::Listener listener;
  const engine::Object* owner;
  std::weak_ptr<const void> ownerLife;
  bool Dead() const { return owner && ownerLife.expired(); }
};

// The slot's class-wide state, per runtime: it outlives every car of the run.
struct Statics : engine::RuntimeService {
  std::vector<Entry> table;
  // A raw pointer to statistics that belong to a car, valid only while statisticsLife has not
  // expired. Read it through Player::statistics(), which makes that check.
  PlayerStatistics* statistics = nullptr;
  std::weak_ptr<const void> statisticsLife;
  engine::Ref<PlayerControllerBase> playerController;
  Player::MessageEvent messages;
};

Statics& statics() { return engine::Runtime::Current().Service<Statics>(); }

using State = PlayerControllerBase::PlayerState;

// The first-vehicle choice is done, or the configuration does not ask for it.
bool FirstVehicleChosen(const GameConfig& config) {
  return !config.FTUE_CharacterSelect() || GameSettings::Get(SettingsKeys::FTUE_CHARACTER_SELECT) == 1;
}

}  // namespace

// ---- class-wide ----

PlayerControllerBase* Player::playerController() { return statics().playerController.get(); }

Player::MessageEvent& Player::messages() { return statics().messages; }

PlayerStatistics* Player::statistics() {
  Statics& s = statics();
  return s.statisticsLife.expired() ? nullptr : s.statistics;
}

void Player::RegisterValueUpdateListener(int id, const void* token, PlayerStatistics::Listener listener,
                                         const engine::Object* owner) {
  Statics& s = statics();
  std::erase_if(s.table, [](const Entry& e) { return e.Dead(); });
  s.table.push_back({id, token, listener, owner, owner ? owner->LifeToken() : std::weak_ptr<const void>()});
  // The table took its own copy of the listener in the line before, so this move has to stay
  // second; the other order would store a moved-from listener.
  if (PlayerStatistics* car = statistics()) car->RegisterListener(id, token, std::move(listener), owner);
}

void Player::RemoveValueUpdateListener(int id, const void* token) {
  Statics& s = statics();
  auto last = std::find_if(s.table.rbegin(), s.table.rend(),
                           [&](const Entry& e) { return e.id == id && e.token == token; });
  // A reverse iterator's base() points one past its element, hence the step with next. For entries
  // A, B, A the search for A stops at index 2, and next(last).base() is index 2 as well, so the
  // newest A goes and the first stays.
  if (last != s.table.rend()) s.table.erase(std::next(last).base());
  if (PlayerStatistics* car = statistics()) car->RemoveListener(id, token);
}

void Player::RaiseEvent(int id, float value) {
  const std::vector<Entry> table = statics().table;  // a listener may change the table
  // The copied entries still watch their owners' lives, so an owner destroyed by an earlier
  // listener in this loop is skipped. A listener that is merely removed from the table during the
  // loop is still called.
  for (const Entry& e : table)
    if (e.id == id && !e.Dead()) e.listener(value);
}

void Player::AttachStatistics(PlayerStatistics* car) {
  Statics& s = statics();
  s.statistics = car;
  s.statisticsLife = car ? car->LifeToken() : std::weak_ptr<const void>();
  std::erase_if(s.table, [](const Entry& e) { return e.Dead(); });
  if (!car) return;
  // Replaying the table is what carries listeners over to a new car, including those registered
  // while there was none.
  for (const Entry& e : s.table) car->RegisterListener(e.id, e.token, e.listener, e.owner);
}

void Player::Teleport() {
  if (PlayerControllerBase* car = playerController()) car->CheckAndTeleport(0.0f, false, false);
}

bool Player::RepairCar() {
  PlayerControllerBase* car = playerController();
  if (!car) return false;
  car->RepairCar();
  return true;
}

void Player::ForceSave() {
  PlayerControllerBase* car = playerController();
  if (!car || !car->carController) return;
  // The live car changes too, not just the saved record: its health becomes 99 and its damage is
  // no longer marked intact before both go to Save.
  car->statistics.hp = 99;
  car->carController->damage.set_intact(false);
  car->damageSaver.Save(car->prefabId, car->statistics.hp, car->statistics.maxHp(), *car->carController);
}

// ---- the slot ----

VehicleBase* Player::vehicleBase() const {
  // Looked up by id on each call instead of keeping a pointer; the id is empty until a car has
  // been built.
  VehicleDatas* vehicles = DataManager::VehicleDatas();
  VehicleBase* vehicle = nullptr;
  return vehicles && !vehicleId_.empty() && vehicles->TryGetById(vehicleId_, vehicle) ? vehicle : nullptr;
}

void Player::Start() {
  last_.quests.clear();
  VehicleDatas::OnChanged().Add(this, &Player::OnVehicleChanged);
}

// Must name the same object and method as the Add in Start, or the class-wide event would keep
// calling a destroyed slot.
void Player::OnDestroy() { VehicleDatas::OnChanged().Remove(this, &Player::OnVehicleChanged); }

void Player::OnVehicleChanged(VehicleBase* vehicle) {
  // A notice for the vehicle already built is ignored. The argument serves only as the trigger:
  // SetupCar asks ChooseVehicle what to build.
  if (vehicle && vehicle->id != vehicleId_) SetupCar();
}

void Player::PrepareCar(engine::Vector3 position, engine::Quaternion rotation) {
  // Has to come before the writes below, because it fills last_ from the old car. The second call,
  // inside SetupCar, then finds no car and returns early, which leaves the start pose intact.
  RememberAndDestroyCar();  // a car already there gives way to the start pose and state
  last_.position = position;
  last_.rotation = rotation;
  last_.canControl = false;
  last_.state = State::Init;
  last_.control = 0;
  SetupCar();
}

void Player::RememberAndDestroyCar() {
  PlayerControllerBase* old = controller_.get();
  if (!old) return;
  last_.position = old->transform()->position();
  last_.rotation = old->transform()->rotation();
  last_.state = old->state();
  last_.resetPoint = old->resetPoint;
  last_.control = old->controlSetting();
  if (vehicle::CarController* car = old->carController.get()) last_.canControl = car->canControl;
  if (QuestControllerBase* quests = old->questController()) {
    last_.quests = quests->activeQuests();
    isQuestUpdate_ = quests->run;
    last_.countCollision = quests->countingCollisions();
  }
  last_.currentQuestValue = old->statistics.currentQuestValue();
  last_.targetQuestValue = old->statistics.targetQuestValue();
  // Taken off the map while the old transform still exists; PlaceAndStart registers the new car's
  // transform.
  MiniMapController::RemoveTrack(old->transform());
  // Off at once: the new car is built where this one stands, before the destruction at the frame's end.
  old->gameObject()->SetActive(false);
  engine::Destroy(old->gameObject());
  controller_ = nullptr;
}

VehicleBase* Player::ChooseVehicle() const {
  VehicleDatas* vehicles = DataManager::VehicleDatas();
  if (!vehicles) return nullptr;
  const GameConfig* config = DataManager::GameConfig();
  const UserData* profile = DataManager::UserData();
  const bool playedBefore = profile && profile->totalPlay() != 0;
  // The configured first vehicle applies until the profile has at least one play and the first
  // choice is done. A profile with 3 plays but a choice still pending gets it, and so does a
  // missing profile. If its id is not in the catalogue, the current vehicle is used.
  if (config && !(playedBefore && FirstVehicleChosen(*config))) {
    VehicleBase* first = nullptr;
    if (vehicles->TryGetById(config->FTUE_Character(), first)) return first;
  }
  return vehicles->current();
}

void Player::SetupCar() {
  RememberAndDestroyCar();
  VehicleBase* vehicle = ChooseVehicle();
  engine::GameObject* built = vehicle ? engine::Instantiate(vehicle->prefab(), transform()) : nullptr;
  PlayerControllerBase* car = built ? built->GetComponent<PlayerControllerBase>() : nullptr;
  // The old car is already gone here, so a failed build leaves the slot empty and nothing is
  // attached or announced. A built object without the controller component is destroyed again.
  if (!car) {
    engine::Debug::LogError("Player: no car to build for vehicle \"" + (vehicle ? vehicle->id : std::string()) + "\"");
    if (built) engine::Destroy(built);
    return;
  }
  controller_ = car;
  vehicleId_ = vehicle->id;
  if (vehicle::CarController* body = car->carController.get()) body->CreateAudios(true, 1.0f);
  vehicle->SetOptionsChanged(built);
  VehicleBase::SetListener(built, true);
  // Set before ApplySettingsAndDamage, which loads the saved damage under this id.
  car->prefabId = vehicle->id;
  car->set_isBot(false);
  AttachStatistics(&car->statistics);
  ApplySettingsAndDamage(*car, *vehicle);
  car->resetPoint = last_.resetPoint;
  // Comes after the damage load, so the percentage sent out reflects restored health.
  car->OnHPPercentChanged.Invoke(car->statistics.hpPercent());
  car->OnCarRepaired.Add(this, &Player::OnCarRepaired);
  statics().playerController = car;
  PlaceAndStart(*car, *vehicle);
  // Raised last: subscribers receive a car that is already placed, started and available through
  // playerController().
  CarChanged.Invoke(car);
}

void Player::ApplySettingsAndDamage(PlayerControllerBase& car, VehicleBase& vehicle) {
  car.driverHelper = GameplaySettingManager::GetDrivelper();
  if (vehicle::CarController* body = car.carController.get()) {
    body->aids.steeringHelperLinearStrength = GameplaySettingManager::GetUILinearVerlocity();
    body->aids.steeringHelperAngularStrength = GameplaySettingManager::GetUIAngularVerlocity();
  }
  car.statistics.id = 1;
  car.statistics.name = vehicle.name;
  car.damageSaver.isSaveable = true;
  // Health is overwritten only when Load returns a value; otherwise the new car keeps the health
  // it was built with.
  if (vehicle::CarController* body = car.carController.get())
    if (std::optional<int> health = car.damageSaver.Load(car.prefabId, car.statistics.maxHp(), *body))
      car.statistics.hp = *health;
}

void Player::PlaceAndStart(PlayerControllerBase& car, VehicleBase& vehicle) {
  vehicle::CarController* body = car.carController.get();
  if (body) vehicle::VehiclePackage::RegisterPlayerVehicle(body, last_.canControl);
  // The carried state, control word and quest data are written after Reset, so it cannot overwrite
  // them.
  car.Reset();
  car.statistics.set_teleportCount(kTeleportAllowance);
  if (body) {
    if (engine::Rigidbody* rigid = body->rigid()) rigid->set_velocity(engine::Vector3::zero());
    body->StartEngine();
  }
  car.SetPosition(last_.position, last_.rotation);
  if (body) {
    body->isPlayer = true;
    body->controlFlags = last_.control;
    const UserData* profile = DataManager::UserData();
    // Without a profile the car is set up with a nitro amount of 0.
    CarUpgradeDatas::SetCarStats(*body, vehicle.star, vehicle.topSpeedValue(), vehicle.accelerationValue(),
                                 vehicle.handlingValue(), vehicle.nitroValue(), profile ? profile->nitro : 0);
  }
  car.set_state(last_.state);
  MiniMapController::RegisterTrack(car.transform(), 0);
  if (QuestControllerBase* quests = car.questController()) {
    quests->set_activeQuests(last_.quests);
    quests->run = isQuestUpdate_;
    quests->set_countingCollisions(last_.countCollision);
  }
  // Written after the quests are restored, so the carried values have the last word over the quest
  // setup.
  car.statistics.set_currentQuestValue(last_.currentQuestValue);
  car.statistics.set_targetQuestValue(last_.targetQuestValue);
  car.ActiveVelkoCamera(true);
}

void Player::Run(int stopLap) {
  PlayerControllerBase* car = controller_.get();
  if (!car) return;
  car->stoplap = stopLap;
  // The shared inputs are handed over before the car starts running; without a car controller the
  // run still starts.
  if (vehicle::CarController* body = car->carController.get()) body->set_inputs(vehicle::InputManager::inputs());
  car->Run();
}

void Player::Stop() {
  if (PlayerControllerBase* car = controller_.get()) car->Stop(true);
}

void Player::SkipMisstion() {
  // Two cars are checked: the runtime's published one must exist, and the skip then goes to this
  // slot's own.
  if (!playerController()) return;
  if (PlayerControllerBase* car = controller_.get())
    if (QuestControllerBase* quests = car->questController()) quests->SkipMission();
}

void Player::OnCarRepaired(int /*health*/) {
  // A repair clears the saved damage under this car's id, whatever health it was repaired to.
  if (PlayerControllerBase* car = controller_.get()) CarDamageSaver::Clear(car->prefabId);
}

void Player::ResetCar() {
  PlayerControllerBase* car = playerController();
  const float now = engine::Time::timeSinceLevelLoad();
  // The comparison is inclusive: after a reset at 10.0 s a call at 10.5 is refused and one at 10.6
  // passes. As lastResetCar_ starts at 0, calls in the first half second of a level are refused
  // too.
  if (!car || !car->questController() || now - lastResetCar_ <= kResetCooldown) return;
  vehicle::CarController* body = car->carController.get();
  if (!body) return;
  // Righted where it stands unless a road point is found and the quest allows leaving the spot.
  engine::Transform* moving = body->transform();
  engine::Vector3 target = moving->position();
  const bool stayPut = car->ExitsQuestType(GameMode::Megaramp) || car->ExitsQuestType(GameMode::Trial);
  if (!stayPut)
    if (std::optional<engine::Vector3> road = RealtimePathFinding::GetClosestPoint(target, kRoadSearchRange))
      target = *road;
  // The car keeps its forward direction, while up comes from the world, which takes out any roll.
  vehicle::VehiclePackage::Transport(target, engine::Quaternion::LookRotation(moving->forward(), engine::Vector3::up()));
  const bool overrode = body->overrideAutoReset;
  // Raised only around ResetUpright and then put back to its earlier value, so a car that already
  // had the override keeps it.
  body->overrideAutoReset = true;
  body->ResetUpright();
  body->overrideAutoReset = overrode;
  // Recorded only after a completed reset, so calls that returned early do not start the cooldown.
  lastResetCar_ = now;
}
