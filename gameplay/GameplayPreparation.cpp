// Mission preparation and start: from an accepted quest to a running race, the restart of the
// current mission and the player's quitting of it. Preparation runs in AcceptQuest; the race starts
// in DoingQuest only when no end of the mission was announced while it was being prepared.
#include <algorithm>
#include <cctype>
#include <string>

#include "cars/CarControlSetting.hpp"
#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/RealtimePathFinding.hpp"
#include "data/DataManager.hpp"
#include "data/Stage.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/resources/Prefab.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LoadingOverlay.hpp"
#include "gameplay/MissionIntro.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/QuestMap.hpp"
#include "gameplay/RacingManager.hpp"
#include "services/QualityManager.hpp"
#include "traffic/PoliceStationLink.hpp"
#include "traffic/TrafficSystem.hpp"
#include "vehicle/CarController.hpp"

namespace {

using PlayerState = PlayerControllerBase::PlayerState;

// A result was announced or is showing: a mission in preparation must not start, nor be quit.
bool MissionEnded() { return IsMissionEnd(GameStateManager::CurrentState()); }

// The character goes through unsigned char because toupper is undefined for negative values, which
// bytes outside ASCII can be where char is signed.
std::string UpperCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The mission map built from the quest's template under `parent`, or none (logged, nothing left).
QuestMap* BuildQuestMap(const StageLevel& quest, engine::Transform* parent) {
  const engine::Prefab* prefab = quest.prefab();
  engine::GameObject* built = prefab ? engine::Instantiate(prefab, parent) : nullptr;
  QuestMap* map = built ? built->GetComponent<QuestMap>() : nullptr;
  if (!map) {
    engine::Debug::LogError("GameplayController: the mission \"" + quest.id + "\" has no mission map; back to free roam");
    if (built) engine::Destroy(built);
  }
  return map;
}

}  // namespace

// The stage and its level are selected before the coroutine starts. The quest is passed on by
// reference, so it must outlive the whole preparation. Without a controller the selection is still
// made, but nothing is prepared.
void GameplayController::InitQuest(StageLevel& quest) {
  if (Stage* stage = GetStage(quest.stageParent)) {
    if (::StageDatas* stages = DataManager::StageDatas()) stages->set_current(stage);
    stage->set_currentLevel(&quest);
  }
  if (GameplayController* controller = instance()) controller->StartCoroutine(controller->PrepareQuest(quest));
}

// Runs across many frames: build the map, place the car, reset traffic, set up the racers, then
// banner, countdown and start. Objects may vanish during any wait, so the map, the intro and the
// mission's end are checked again afterwards.
engine::Routine GameplayController::PrepareQuest(StageLevel& quest) {
  LoadingOverlay::Show("", kPrepareLoadingSeconds);
  if (PlayerControllerBase* car = PlayerController()) {
    // Wheel state is cached while the car is still active; PlayerPrepareQuest makes the matching
    // DeactiveWheelDeattach call once the car is active again.
    if (vehicle::CarController* body = car->carController.get()) car->damageSaver.CacheDeattachWheel(*body);
    car->gameObject()->SetActive(false);
    car->set_state(PlayerState::Stop);
    car->SetControlSetting(CarControlSetting::Full, true);
  }
  set_currentMainQuest(&quest);
  engine::Ref<QuestMap> map = BuildQuestMap(quest, questObjectsParent.get());
  if (!map) {
    AbandonPreparation();
    co_return;
  }
  map->Init();
  co_await engine::WaitForSeconds{kPrepareMapWaitSeconds};

  // The map was destroyed during the wait, so there is nothing to race on and the game returns to
  // its main state.
  if (!map) {
    GameStateManager::Main(false);
    co_return;
  }
  PlayerPrepareQuest(*map, map->WayPoint.get());
  PlayerControllerBase* car = PlayerController();
  if (car) car->SetupToRun(map->WayPoint.get());
  // Route guidance is switched on only for a map with a target point; StopMissionUpdateComponent
  // and SkipMission switch its path updates off again.
  if (const engine::Transform* target = map->targetQuestPoint.get()) {
    RealtimePathFinding::set_useTrackPoint(true);
    RealtimePathFinding::SetTrackTranform(car ? car->carTranform.get() : nullptr, target->position());
    RealtimePathFinding::SetUpdate(RealtimePathFinding::UpdateType::Path, true);
  }
  if (Urbix::TrafficSystem* traffic = trafficSystem()) {
    // The player is handed over before the reset, so that traffic is rebuilt with the current car
    // known, or with null if there is none.
    traffic->player = car ? car->transform() : nullptr;
    co_await traffic->ResetTraffic();
  }

  if (RacingManager* racing = racingManager.get(); racing && map)
    co_await racing->Init(*map, vehicleBase(), RacingManager::CarCountForTier(QualityManager::QualityInt()));

  // The overlay stays up until traffic and racers are ready, which hides their set-up from the
  // player.
  LoadingOverlay::Hide();
  co_await engine::WaitForSeconds{kPrepareOverlayWaitSeconds};

  MissionIntro* intro = Wiring<MissionIntro>::Get();
  if (StageLevel* current = currentMainQuest(); current && !current->stageParent.empty())
    if (Stage* stage = GetStage(current->stageParent); stage && !stage->description.empty() && intro)
      intro->ShowBanner(UpperCase(stage->description), kBannerSeconds);
  co_await engine::WaitForSeconds{kBannerWaitSeconds};

  // An end announced during the waits must not be overwritten by the ready state.
  if (!MissionEnded()) GameStateManager::Ready();
  // Fetched again, because the intro found before the banner wait may be gone by now.
  if ((intro = Wiring<MissionIntro>::Get())) intro->StartCountdown(kCountdownSeconds);
  co_await engine::WaitForSeconds{kCountdownSeconds};

  // The mission can also end during the countdown; the race is then never started and the state
  // stays DoingQuest-free.
  if (MissionEnded()) co_return;
  GameStateManager::Play();
  // A map lost by this point counts as one lap.
  StartMission(quest, map ? map->lapCount : 1);
}

// Undoes what PrepareQuest had done before the map failed: takes down the overlay, reactivates the
// car it had switched off and empties the active quests, then finishes the mission as not passed.
void GameplayController::AbandonPreparation() {
  LoadingOverlay::Hide();
  if (PlayerControllerBase* car = PlayerController()) {
    car->gameObject()->SetActive(true);
    if (QuestControllerBase* quests = car->questController()) quests->set_activeQuests({});
  }
  MissionFinish(false);
}

// Puts the car at the map's start, or at the city start position when the map offers none. The car
// is still inactive when called from PrepareQuest.
void GameplayController::PlayerPrepareQuest(::LevelMap& map, WayPointContainer* route) {
  engine::Quaternion rotation = cityStartRotation;
  engine::Transform* start = map.GetPlayerPosition(rotation, true);
  const engine::Vector3 position = start ? start->position() : cityStartPosition;
  PlayerControllerBase* car = PlayerController();
  if (!car) return;
  // The map is handed over only to a QuestController; a level map that is not a QuestMap is stored
  // as null.
  if (auto* quests = dynamic_cast<QuestController*>(car->questController()))
    quests->questMap = dynamic_cast<QuestMap*>(&map);
  car->resetPoint = start;
  car->set_state(PlayerState::Prepare);
  car->SetPosition(position, rotation);
  car->SetupToRun(route);
  vehicle::CarController* body = car->carController.get();
  // Both velocities are cleared so that no motion from free roam carries over into the start.
  if (engine::Rigidbody* rigid = body ? body->rigid() : nullptr) {
    rigid->set_velocity(engine::Vector3::zero());
    rigid->set_angularVelocity(engine::Vector3::zero());
  }
  // Activated only once it is placed and at rest.
  car->gameObject()->SetActive(true);
  if (body) car->damageSaver.DeactiveWheelDeattach(*body);
  car->ActiveVelkoCamera(true);
}

// Statistics are reset before Run, so the new race does not begin with the last one's figures.
// Timed offers stay off in this state, as they are made only in FreeRun.
void GameplayController::StartMission(StageLevel& quest, int laps) {
  set_currentState(State::DoingQuest);
  if (RacingManager* racing = racingManager.get()) {
    racing->ResetStatictis();
    racing->Run(laps, quest.mode);
  }
}

// Tears the running attempt down first, then registers the same quest again and goes through the
// full preparation. With no current quest it just returns to the main state.
void GameplayController::RestartMainMission() {
  StageLevel* quest = currentMainQuest();
  if (!quest) {
    GameStateManager::Main(false);
    return;
  }
  StopMissionUpdateComponent();
  if (Player* slot = _player.get()) slot->Stop();
  ClearMissionObjects();
  PlayerControllerBase* car = PlayerController();
  if (!car || !car->RegisterQuest(*quest)) {
    engine::Debug::LogError("GameplayController: the mission \"" + quest->id + "\" cannot be played again; back to free roam");
    MissionFinish(false);
    return;
  }
  // The id is copied into the handler, which looks the stage up again when the quest completes
  // instead of holding a pointer to it. The next level is unlocked only for a stage with a quest
  // zone.
  const std::string stageId = quest->stageParent;
  quest->onCompleted.Add(this, [stageId](std::int32_t) {
    if (Stage* stage = GetStage(stageId); stage && stage->questZone) stage->UnLockNextLevel();
  }, this);
  // Set before InitQuest, so that the preparation already sees it.
  isRestart = true;
  InitQuest(*quest);
}

// Ignored once a result is announced or showing, so a finished mission cannot be quit as well.
void GameplayController::SkipMission() {
  if (MissionEnded()) return;
  if (Player* slot = player()) slot->SkipMisstion();
  RealtimePathFinding::SetUpdate(RealtimePathFinding::UpdateType::Path, false);
}

// Stops path updates and withdraws the police, if a police link is wired; RestartMainMission calls
// it before clearing the mission's objects.
void GameplayController::StopMissionUpdateComponent() {
  RealtimePathFinding::SetUpdate(RealtimePathFinding::UpdateType::Path, false);
  if (PoliceStationLink* police = Wiring<PoliceStationLink>::Get()) police->DeActivePolices();
}
