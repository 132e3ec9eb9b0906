/*
 * Keeps the play scene's state machine and hands its car, map and mode to the rest of the game
 * through static accessors. App-wide game states arrive in OnGameStateChanged, which passes them
 * to the car or to the mission code; the controller's own states go through set_currentState,
 * which tells listeners and then runs EnterState. MissionFinish closes the loop by clearing a
 * mission's objects and setting FreeRun. Awake registers the instance and the game-state listener,
 * and OnDestroy takes both away, except for an inert controller, which registered neither.
 */
#include "gameplay/GameplayController.hpp"

#include "cars/CarControlSetting.hpp"
#include "cars/MiniMapController.hpp"
#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/RealtimePathFinding.hpp"
#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/LevelMap.hpp"
#include "gameplay/RacingManager.hpp"
#include "traffic/TrafficSystem.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

using State = GameplayController::State;

// These outlive any one controller, so listeners stay subscribed and the zone index goes on
// counting when the next scene brings a new one.
struct Statics {
  engine::Ref<GameplayController> instance;
  engine::Event<State, State> onStateChanged;
  engine::Event<const GameplayController::ModeData&> onModeDataChanged;
  engine::Event<const std::string&> gameplayMessage;
  engine::Ref<Urbix::TrafficSystem> trafficSystem;
  int currentDatasIndex = 0;
  // Not owned. The pointer is good only while the catalogue keeps this level in place; OnDestroy
  // clears it.
  StageLevel* currentMainQuest = nullptr;  // a level of the data hub's stage catalogue
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

// ---- class-wide ----

GameplayController* GameplayController::instance() { return statics().instance.get(); }

engine::Event<State, State>& GameplayController::OnStateChanged() { return statics().onStateChanged; }

engine::Event<const GameplayController::ModeData&>& GameplayController::OnModeDataChanged() {
  return statics().onModeDataChanged;
}

engine::Event<const std::string&>& GameplayController::GameplayMessage() { return statics().gameplayMessage; }

Urbix::TrafficSystem* GameplayController::trafficSystem() { return statics().trafficSystem.get(); }
void GameplayController::set_trafficSystem(Urbix::TrafficSystem* system) { statics().trafficSystem = system; }

int GameplayController::currentDatasIndex() { return statics().currentDatasIndex; }
void GameplayController::set_currentDatasIndex(int index) { statics().currentDatasIndex = index; }

StageLevel* GameplayController::currentMainQuest() { return statics().currentMainQuest; }
void GameplayController::set_currentMainQuest(StageLevel* level) { statics().currentMainQuest = level; }

void GameplayController::SetState(State state) {
  if (GameplayController* self = instance()) self->set_currentState(state);
}

// PlayerController and vehicleBase go through here, from controller to slot to car or vehicle, and
// give null at the first missing link, so callers need one test.
Player* GameplayController::player() {
  GameplayController* self = instance();
  return self ? self->_player.get() : nullptr;
}

PlayerControllerBase* GameplayController::PlayerController() {
  Player* slot = player();
  return slot ? slot->controller() : nullptr;
}

::LevelMap* GameplayController::LevelMap() {
  GameplayController* self = instance();
  return self ? self->levelMap.get() : nullptr;
}

GameMode GameplayController::Mode() {
  GameplayController* self = instance();
  // Without a controller this gives ModeData's default, Time, so the answer alone does not tell
  // that a timed level is running.
  return self ? self->mode.mode : ModeData{}.mode;
}

GameplayController::ModeData* GameplayController::modeData() {
  GameplayController* self = instance();
  // Points into the live controller and dies with it, so it must not be kept across a scene
  // change.
  return self ? &self->mode : nullptr;
}

VehicleBase* GameplayController::vehicleBase() {
  Player* slot = player();
  return slot ? slot->vehicleBase() : nullptr;
}

bool GameplayController::forceRepair() {
  PlayerControllerBase* car = PlayerController();
  return car && car->requireRepare;
}

State GameplayController::state() {
  GameplayController* self = instance();
  return self ? self->currentState() : State::None;
}

::GameConfig* GameplayController::gameConfig() const { return DataManager::GameConfig(); }
::UserData* GameplayController::userData() const { return DataManager::UserData(); }

Stage* GameplayController::GetStage(const std::string& id) {
  ::StageDatas* stages = DataManager::StageDatas();
  if (!stages) return nullptr;
  for (Stage& stage : stages->list)
    if (stage.id == id) return &stage;
  return nullptr;
}

engine::Vector3 GameplayController::GetPlayerPosition() {
  if (PlayerControllerBase* car = PlayerController()) return car->transform()->position();
  Player* slot = player();
  return slot ? slot->transform()->position() : engine::Vector3::zero();
}

// ---- states ----

void GameplayController::set_currentState(State value) {
  if (value == _currentState) return;
  // Both fields change before the event, so a listener that asks for currentState() gets the new
  // state.
  lastState = _currentState;
  _currentState = value;
  OnStateChanged().Invoke(value, lastState);
  // A reaction may set a further state: quitting from DoingQuest raises (QuitMission, DoingQuest),
  // and MissionFinish inside the reaction then raises (FreeRun, QuitMission).
  EnterState(value);
}

void GameplayController::EnterState(State entered) {
  switch (entered) {
    case State::FreeRun:
      RealtimePathFinding::SetUpdate(RealtimePathFinding::UpdateType::Path, false);
      if (Player* slot = _player.get()) slot->Run(-1);
      if (lastState == State::QuitMission) LogState();
      break;
    case State::AcceptQuest:
      if (PlayerControllerBase* car = PlayerController()) car->SetControlSetting(CarControlSetting::None, true);
      // The timer starts a full interval here, so free roam after the mission does not begin with
      // the few seconds left of the old one.
      timeOutFree = OfferInterval();
      break;
    case State::MissionCompleted:
      MissionCompleted();
      break;
    case State::MissionFailed:
      MissionFailed();
      break;
    case State::QuitMission:
      LogState("QuitMission");
      MissionFinish(false);
      break;
    default:
      break;
  }
}

void GameplayController::CaptureState(bool capture) {
  GameplayController* self = instance();
  if (!self) return;
  // Entering leaves the previous state in lastState, and a repeated capture changes nothing
  // because the setter ignores the current state. Going back is a full state change: after a
  // capture from FreeRun, the release raises (FreeRun, CaptureSpeed) and runs the FreeRun reaction
  // again.
  if (capture) self->set_currentState(State::CaptureSpeed);
  else if (self->currentState() == State::CaptureSpeed) self->set_currentState(self->lastState);
}

void GameplayController::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  switch (current) {
    case GameState::Restart:
      RestartMainMission();
      break;
    case GameState::Ready:
      if (PlayerControllerBase* car = PlayerController()) car->set_state(PlayerControllerBase::PlayerState::Ready);
      else GameStateManager::Main(false);
      break;
    case GameState::Play:
      if (!PlayerController()) GameStateManager::Main(false);
      isRestart = false;
      // The result screen's way on (Next, then Play) returns to free roam with offers running.
      GameStatePlay();
      break;
    default:
      break;
  }
}

// ---- back to free roam ----

void GameplayController::ClearMissionObjects() {
  RacingManager::RemoveBots();
  GameplayController* self = instance();
  engine::Transform* holder = self ? self->questObjectsParent.get() : nullptr;
  if (!holder) return;
  while (holder->childCount() > 0) {
    engine::Transform* child = holder->GetChild(0);
    // Detaching is what lowers childCount, so the loop ends even if Destroy removes the object
    // later.
    child->SetParent(nullptr);
    engine::Destroy(child->gameObject());
  }
}

void GameplayController::MissionFinish(bool isTeleport) {
  ClearMissionObjects();
  RacingManager::ActiveQuestZones(true);
  if (PlayerControllerBase* car = PlayerController(); car && isTeleport) {
    // Dropped before the teleport, so CheckAndTeleport finds no reset point left over from the
    // mission.
    car->resetPoint = nullptr;
    car->CheckAndTeleport(0.0f, false, false);
  }
  if (::StageDatas* stages = DataManager::StageDatas(); stages && !stages->list.empty())
    stages->set_current(&stages->list.front());
  // Last, so that listeners find the mission's objects removed, the quest zones active and the
  // stage already reset.
  SetState(State::FreeRun);
}

void GameplayController::SaveData() {
  PlayerControllerBase* car = PlayerController();
  // Both are tested because the car can be present without a controller, which is dereferenced for
  // Save.
  if (!car || !car->carController) return;
  car->damageSaver.Save(car->prefabId, car->statistics.hp, car->statistics.maxHp(), *car->carController);
}

// ---- for designers ----

void GameplayController::Stop() {
  if (Player* slot = _player.get()) slot->Stop();
  if (RacingManager* racing = racingManager.get()) racing->isRun = false;
}

void GameplayController::SetStartControl() {
  if (PlayerControllerBase* car = PlayerController()) car->SetControlSetting(CarControlSetting::Full, true);
}

void GameplayController::MuteCarsSound(bool mute) {
  if (RacingManager* racing = RacingManager::instance()) racing->MuteAllCars(mute);
}

engine::Routine GameplayController::PrePlay() {
  if (PlayerControllerBase* car = PlayerController()) {
    vehicle::VehiclePackage::RegisterPlayerVehicle(car->carController.get());
    MiniMapController::RegisterTrack(car->transform(), MiniMapController::kPlayer);
  }
  co_await engine::WaitForEndOfFrame{};
  engine::Debug::Log("Run");
}

int GameplayController::GetCarCount(GameMode questMode) const {
  ::GameConfig* config = gameConfig();
  if (!config) return 0;
  return questMode == GameMode::Time || questMode == GameMode::Trial ? config->totalCarTrial() : config->totalCarRace();
}

void GameplayController::LockCurrentCar() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  if (VehicleBase* current = vehicles ? vehicles->current() : nullptr) vehicles->LockCar(current->id);
}

// ---- lifecycle ----

void GameplayController::Awake() {
  if (!DataManager::VehicleDatas()) {
    // An inert controller claims nothing, so Start and OnDestroy must skip their work; OnDestroy
    // would otherwise clear a current mission this controller never set.
    inert_ = true;
    engine::Debug::LogWarning("GameplayController: the game data is not loaded; back to the first scene");
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    return;
  }
  statics().instance = this;
  GameStateManager::OnGameStateChanged().Add(this, &GameplayController::OnGameStateChanged);
}

void GameplayController::Start() {
  if (inert_) return;
  if (!_player) _player = engine::FindObjectOfType<Player>();
  if (!racingManager) racingManager = engine::FindObjectOfType<RacingManager>();
  timeOutFree = OfferInterval();
  StartCoroutine(IEStart());
}

void GameplayController::OnDestroy() {
  if (inert_) return;
  // The time scale outlasts the scene, so a slow motion still running must end here or the next
  // scene would start slowed.
  StopTimeSlow();
  set_currentMainQuest(nullptr);
  // Tweens tied to this object go before it does, so none of them acts on a destroyed controller.
  engine::Tweens::Kill(gameObject());
  GameStateManager::OnGameStateChanged().Remove(this, &GameplayController::OnGameStateChanged);
  if (::LevelMap* map = levelMap.get()) engine::Destroy(map->gameObject());
  // If the next scene's controller has already registered itself, its entry has to stay.
  if (statics().instance.get() == this) statics().instance = nullptr;
}
