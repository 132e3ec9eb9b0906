/*
 * Takes the car's quests from registration to their result. An expired timer, used-up collisions
 * or CalculateQuestResult raise an app-wide announcement, OnGameStateChanged turns it into the
 * car's end state, and OnStateChanged then runs the evaluation of the quests still listed. These
 * steps nest inside one another, so the quest list can change under a caller that raised the
 * announcement. Init has to bind a car first, because without one nothing counts down and no end
 * state is reached.
 */
#include "gameplay/QuestController.hpp"

#include <algorithm>
#include <string>

#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/GameConfig.hpp"
#include "data/StageLevel.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/QuestHud.hpp"
#include "gameplay/QuestMap.hpp"
#include "vehicle/CarController.hpp"

StageLevel* QuestController::GetQuest(GameMode type) const {
  auto found = std::find_if(quests.begin(), quests.end(), [type](const StageLevel* q) { return q->mode == type; });
  return found != quests.end() ? *found : nullptr;
}

engine::Transform* QuestController::PvpResetPoint() const {
  const QuestMap* map = questMap.get();
  Checkpoint* last = map && ExitsQuestType(GameMode::Pvp) ? map->lastCheckPoint() : nullptr;
  return last ? last->transform() : nullptr;
}

void QuestController::Init(PlayerControllerBase* car) {
  // Old handlers come off before the new car is stored, so a null car simply leaves the controller
  // unbound with an empty list.
  Unsubscribe();
  controllerBase = car;
  quests.clear();
  if (!car) return;
  car->OnStateChanged.Add(this, &QuestController::OnStateChanged);
  subscribedCar_ = car;
  if (vehicle::CarController* body = car->carController.get()) {
    body->onCollision.Add(this, &QuestController::OnCarCollision);
    // Remembered apart from the car, so Unsubscribe reaches the body that was actually subscribed
    // even if the car's carController has changed since.
    subscribedBody_ = body;
  }
}

void QuestController::Unsubscribe() {
  if (PlayerControllerBase* car = subscribedCar_.get()) car->OnStateChanged.Remove(this, &QuestController::OnStateChanged);
  if (vehicle::CarController* body = subscribedBody_.get()) body->onCollision.Remove(this, &QuestController::OnCarCollision);
  subscribedCar_ = nullptr;
  subscribedBody_ = nullptr;
}

bool QuestController::Register(StageLevel& level) {
  if (!FindEvaluation(level.mode)) {
    engine::Debug::LogWarning("QuestController: " + ToString(level.mode) + " quest \"" + level.id +
                              "\" refused: the mode has no result");
    return false;
  }
  // Taking the level out before it is pushed again keeps it listed once; registering an active
  // quest restarts it and moves it to the back.
  Remove(level);
  if (GameConfig* config = DataManager::GameConfig()) {
    level.Init(*config);
  } else {
    GameConfig defaults;
    level.Init(defaults);
  }
  ShowTimer(level.timeLeft);
  quests.push_back(&level);
  if (level.mode == GameMode::Parking) {
    startCountCollision = true;
    if (PlayerControllerBase* car = controllerBase.get()) {
      // The quest value shows the collisions still allowed, so it starts full (5 of 5 by default)
      // and OnCarCollision counts it down.
      car->statistics.set_currentQuestValue(static_cast<float>(collisionLimit));
      car->statistics.set_targetQuestValue(static_cast<float>(collisionLimit));
    }
    collisionCount = 0;
  }
  GameplayController::SetState(GameplayController::State::AcceptQuest);
  return true;
}

void QuestController::Remove(StageLevel& level) { std::erase(quests, &level); }

void QuestController::CalculateQuestResult(GameMode type) {
  StageLevel* quest = GetQuest(type);
  if (!quest) return;
  // A jump mission that ends with nothing reached still shows a toast; with a last target of 30 it
  // reads "0/30".
  if (type == GameMode::JumpCrash && quest->currentValue() == 0 && !quest->missions.empty())
    if (QuestHud* hud = Wiring<QuestHud>::Get())
      hud->ShowJumpToast(kJumpCrashToast, "0/" + std::to_string(quest->missions.back().target), kJumpToastLife);
  if (quest->isComplete() || quest->isCompleteAll()) GameStateManager::WaitComplete();
  else GameStateManager::WaitGameOver();
}

void QuestController::SkipMission() {
  startCountCollision = false;
  PlayerControllerBase* car = controllerBase.get();
  if (car)
    if (PathStatistics* path = car->pathStatistics.get()) path->Stop();
  for (const StageLevel* quest : std::vector<StageLevel*>(quests))
    if (car && (quest->mode == GameMode::Trial || quest->mode == GameMode::Megaramp)) {
      car->resetPoint = nullptr;
      car->CheckAndTeleport(0.0f, false, false);
    }
  // Emptied before the state change, so whoever reacts to QuitMission already finds no quest
  // active.
  quests.clear();
  GameplayController::SetState(GameplayController::State::QuitMission);
}

void QuestController::Awake() { GameStateManager::OnGameStateChanged().Add(this, &QuestController::OnGameStateChanged); }

void QuestController::OnDestroy() {
  // The delayed parking end captures this controller and carries it as its target, so this call
  // removes it before the pointer dangles.
  engine::Tweens::Kill(this);
  GameStateManager::OnGameStateChanged().Remove(this, &QuestController::OnGameStateChanged);
  Unsubscribe();
}

void QuestController::Update() {
  if (!run || quests.empty()) return;
  PlayerControllerBase* car = controllerBase.get();
  if (!car || car->isBot() || car->state() != PlayerState::Run) return;
  for (auto it = quests.rbegin(); it != quests.rend(); ++it) {
    StageLevel& quest = **it;
    // The test comes before the subtraction, so a quest ends on the update after its time runs
    // out: 0.01 s left and a 0.016 s frame leave -0.006, and the next pass ends it.
    if (quest.timeLeft > 0.0f) {
      quest.timeLeft -= engine::Time::deltaTime();
      ShowTimer(quest.timeLeft);
      continue;
    }
    const bool race = quest.mode == GameMode::Pvp;
    ShowTimer(0.0f);
    // The evaluation runs inside this announcement and may empty the list.
    GameStateManager::WaitGameOver();
    // Set after the announcement, because the race summary built inside it assigns orders from the
    // race times and would overwrite this one. The car is looked up again since the announcement
    // may have changed it.
    if (race)
      if (PlayerControllerBase* still = controllerBase.get()) still->statistics.set_order(4);
    return;
  }
}

void QuestController::OnStateChanged(PlayerState, PlayerState current) {
  if (current != PlayerState::Complete && current != PlayerState::Failed) return;
  const bool success = current == PlayerState::Complete;
  // An evaluation removes its quest and may start further changes; walk a copy.
  const std::vector<StageLevel*> ended = quests;
  for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
    // An earlier evaluation in this walk may already have removed this quest, and it must not
    // produce a second result.
    if (std::find(quests.begin(), quests.end(), *it) == quests.end()) continue;
    if (Evaluation evaluate = FindEvaluation((*it)->mode)) (this->*evaluate)(**it, success);
  }
}

void QuestController::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  PlayerControllerBase* car = controllerBase.get();
  if (!car) return;
  if (current == GameState::WaitComplete) car->set_state(PlayerState::Complete);
  else if (current == GameState::WaitGameOver) car->set_state(PlayerState::Failed);
}

void QuestController::OnCarCollision(vehicle::CarController*, const engine::Collision&) {
  PlayerControllerBase* car = controllerBase.get();
  if (!startCountCollision || !car || car->isBot()) return;
  const float now = engine::Time::timeSinceLevelLoad();
  // Only a counted hit moves lastCollision: after one at 10.0 s, a hit at 10.3 s is ignored and
  // one at 10.6 s counts.
  if (now - lastCollision > kCollisionSpacing) {
    ++collisionCount;
    lastCollision = now;
  }
  car->statistics.set_currentQuestValue(static_cast<float>(collisionLimit - collisionCount));
  if (collisionCount < collisionLimit) return;
  car->Stop(false);
  // Switched off at once, so hits during the delay cannot schedule a second end.
  startCountCollision = false;
  engine::Tweens::DelayedCall(kParkingEndDelay, [this] {
    PlayerControllerBase* stopped = controllerBase.get();
    // The car may have completed or failed during the delay; only one still in Run gets the
    // failure.
    if (stopped && stopped->state() == PlayerState::Run) GameStateManager::WaitGameOver();
  }).SetTarget(this);
}

void QuestController::ShowTimer(float seconds) {
  if (QuestHud* hud = Wiring<QuestHud>::Get()) hud->ShowTimer(seconds);
}
