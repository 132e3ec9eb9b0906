// The gameplay controller's start-up: from an empty play scene to free roam (or to the first
// mission of a first play). "Wait a frame" waits for the end of the current frame.
#include "cars/CarControlSetting.hpp"
#include "cars/GameplayCameraManager.hpp"
#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/StageDatas.hpp"
#include "data/UserData.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Prefab.hpp"
#include "framework/GameSettings.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/SettingsKeys.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/GarageScreens.hpp"
#include "gameplay/LevelMap.hpp"
#include "traffic/TrafficSystem.hpp"
#include "vehicle/InputManager.hpp"
#include "vehicle/MobileButtons.hpp"

// Runs the start-up in steps with a frame between them, so each step can rely on what the one
// before it made. It ends early in two cases, no car to drive or a first-play mission taken up,
// and then neither Ready nor FreeRun is reached here.
engine::Routine GameplayController::IEStart() {
  if (engine::FindObjectOfType<vehicle::MobileButtons>()) vehicle::InputManager::ResetTouchInputs();
  set_currentState(State::Init);
  set_currentMainQuest(nullptr);
  engine::GameObject* holder = engine::GameObject::Create("QuestMapHolder", transform());
  holder->transform()->set_localPosition(engine::Vector3::zero());
  questObjectsParent = holder->transform();
  Player::RaiseEvent(PlayerStatisticsId::CONTROLID, 0.0f);  // no control yet
  // Must precede the map steps below: this is where levelMap gets created.
  SetupModeData();
  co_await engine::WaitForEndOfFrame{};

  if (::LevelMap* map = levelMap.get()) map->Init();
  co_await engine::WaitForEndOfFrame{};

  if (Player* slot = _player.get()) {
    // Starts as the city rotation, so without a map the car still gets a full city pose. With a
    // map, GetPlayerPosition overwrites it. Passing false leaves the start point listed for a
    // later GetStartPosition.
    engine::Quaternion rotation = cityStartRotation;
    ::LevelMap* map = levelMap.get();
    const engine::Transform* start = map ? map->GetPlayerPosition(rotation, false) : nullptr;
    slot->PrepareCar(start ? start->position() : cityStartPosition, rotation);
  }
  co_await engine::WaitForEndOfFrame{};

  if (!PlayerController()) {
    OfferFirstVehicle();
    co_return;
  }
  // The city traffic takes up the car: it follows the car, loads its cars, then runs.
  Urbix::TrafficSystem* traffic = engine::FindObjectOfType<Urbix::TrafficSystem>();
  set_trafficSystem(traffic);
  if (traffic) traffic->player = PlayerController()->transform();
  co_await engine::WaitForEndOfFrame{};
  // The traffic system is asked for again after each wait, because a scene object can disappear
  // between frames.
  if (Urbix::TrafficSystem* t = trafficSystem()) t->LoadCars();
  co_await engine::WaitForEndOfFrame{};
  if (Urbix::TrafficSystem* t = trafficSystem()) t->StartUpdate();

  // A mission that starts here takes over from free roam, so the camera sweep, the ready pause and
  // the FreeRun state are skipped.
  if (PlayerControllerBase* car = PlayerController(); car && StartFirstPlayMission(*car)) co_return;
  co_await CameraSweep();

  GameStateManager::Ready();
  co_await engine::WaitForSeconds{kReadyToPlaySeconds};

  // Control, the running car and the FreeRun state are all in place before Play is announced, so
  // those who react to Play find a car that can be driven.
  SetStartControl();
  if (Player* slot = _player.get()) slot->Run(-1);
  set_currentState(State::FreeRun);
  GameStateManager::Play();
}

// Makes the first level of the first stage current and derives the mode data and the map from it.
// Without such a level, mode and levelMap keep their values and the start-up goes on.
void GameplayController::SetupModeData() {
  ::StageDatas* stages = DataManager::StageDatas();
  if (!stages || stages->list.empty() || stages->list.front().levels.empty()) {
    engine::Debug::LogWarning("GameplayController: no first level to take the mode data from");
    return;
  }
  // A reference, not a copy: the pointers handed on below must point at the elements of the list
  // itself.
  Stage& first = stages->list.front();
  stages->set_current(&first);
  first.set_currentLevel(&first.levels.front());
  const StageLevel& level = first.levels.front();
  // Reset first, so that no target of an earlier level remains. Listeners hear of the change once
  // the targets are set, but before the map is built.
  mode = ModeData{};
  mode.SetupTarget(level);
  OnModeDataChanged().Invoke(mode);
  CreateLevelMap(level);
}

void GameplayController::CreateLevelMap(const StageLevel& level) {
  const engine::Prefab* prefab = level.prefab();
  if (!prefab) {
    engine::Debug::LogError("GameplayController: no map template \"" + level.id + "\"; free roam goes on without a map");
    return;
  }
  engine::GameObject* built = engine::Instantiate(prefab, transform());
  ::LevelMap* map = built ? built->GetComponent<::LevelMap>() : nullptr;
  // An instance without the component is destroyed again, so no unusable map stays in the scene;
  // levelMap is not touched.
  if (!map) {
    engine::Debug::LogError("GameplayController: the map template \"" + level.id +
                            "\" has no LevelMap at its root; free roam goes on without a map");
    if (built) engine::Destroy(built);
    return;
  }
  levelMap = map;
}

void GameplayController::OfferFirstVehicle() {
  engine::Debug::LogWarning("GameplayController: no car to drive; the first-vehicle choice opens");
  // Saved before the choice opens, so the reset value is kept even if the app closes while the
  // player is choosing.
  GameSettings::Set(SettingsKeys::FTUE_CHARACTER_SELECT, 0);
  GameSettings::Save();
  // The callback captures nothing, so it does not depend on this controller still existing when
  // the player has chosen.
  if (GarageScreens* screens = Wiring<GarageScreens>::Get()) screens->ShowFirstVehicleChoice([] { GameStateManager::Init(); });
}

// Returns true only when the mission has been started; on false, IEStart goes on to free roam. It
// applies while the user's play count is 0 and the configuration names a level.
bool GameplayController::StartFirstPlayMission(PlayerControllerBase& car) {
  ::GameConfig* config = gameConfig();
  const ::UserData* user = userData();
  ::StageDatas* stages = DataManager::StageDatas();
  if (!config || !user || !stages || user->totalPlay() != 0 || config->FTUE_Level().empty()) return false;
  // The id comes from the remote configuration: a level that is not there, or has no map, is not played.
  StageLevel* level = stages->GetLevelById(config->FTUE_Level(), GameMode::All);
  // The id is compared as well, so a lookup that yields some other level is rejected like a
  // missing one.
  if (!level || level->id != config->FTUE_Level() || !level->prefab()) {
    engine::Debug::LogWarning("GameplayController: no first mission \"" + config->FTUE_Level() + "\"; free roam instead");
    return false;
  }
  // The level knows its stage only by id, so the list is searched for it. If no stage matches, the
  // current one stays.
  for (Stage& stage : stages->list)
    if (stage.id == level->stageParent) {
      stages->set_current(&stage);
      break;
    }
  // The car can refuse the quest. The current level is set and InitQuest runs only after it has
  // accepted.
  if (!car.RegisterQuest(*level)) return false;
  if (Stage* stage = stages->current()) stage->set_currentLevel(level);
  InitQuest(*level);
  return true;
}

// Holds IEStart until the camera routine has ended; without a camera manager it finishes at once.
engine::Routine GameplayController::CameraSweep() {
  if (GameplayCameraManager* cameras = GameplayCameraManager::instance()) co_await cameras->CacheCamera();
}
