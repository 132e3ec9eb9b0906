/*
 * Runs the parking countdown from trigger callbacks. OnTriggerStay does the work: its checks, in
 * order, restart timeLeft, freeze it or take one step off it. InsideCollier doubles as the
 * finished flag; once it is set, later stay reports return at once. Enter and exit touch only the
 * tint and the sign.
 */
#include "gameplay/level/ColliderInsideChecker.hpp"

#include <algorithm>
#include <cstdio>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/QuestHud.hpp"
#include "gameplay/level/LevelCar.hpp"

namespace {
void HideProgress() {
  if (QuestHud* hud = Wiring<QuestHud>::Get()) hud->HideProgress();
}

// The player's car, in a parking mission being played, below its collision limit.
bool MayPark(const PlayerControllerBase* driver) {
  // The limit itself is already too many: with collisionLimit 3, the third collision ends the
  // right to park.
  if (!driver || driver->statistics.id != 1 || GameStateManager::CurrentState() != GameState::Play) return false;
  const QuestController* quests = QuestControllerOf(driver);
  return quests && quests->ExitsQuestType(GameMode::Parking) && quests->collisionCount < quests->collisionLimit;
}
}  // namespace

std::string ColliderInsideChecker::ProgressText(float seconds) {
  char text[32];
  // Example: 2.46 gives "PARKING IN2.5". The last step can take the time slightly below zero,
  // which is shown as 0.0.
  std::snprintf(text, sizeof text, "%s%.1f", kProgressTitle, std::max(seconds, 0.0f));
  return text;
}

void ColliderInsideChecker::Start() {
  if (!_collider) _collider = GetComponent<engine::Collider>();
  Tint(idleColor);
}

void ColliderInsideChecker::Tint(engine::Color color) {
  if (engine::Material* tinted = material.get()) tinted->SetColor(materialColorName, color);
}

void ColliderInsideChecker::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(playerTag)) return;
  Tint(enterColor);
  if (engine::GameObject* sign = parkingSign.get()) sign->SetActive(false);
}

void ColliderInsideChecker::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(playerTag)) return;
  // timeLeft is left alone here; the restart comes from stay reports in which the car is only
  // partly inside.
  Tint(idleColor);
  if (engine::GameObject* sign = parkingSign.get()) sign->SetActive(true);
}

void ColliderInsideChecker::OnTriggerStay(engine::Collider* other) {
  if (InsideCollier || !other || !other->CompareTag(playerTag)) return;
  const engine::Collider* bay = _collider.get();
  // Comes before the mission test, so a tagged collider that sticks out restarts the countdown
  // even when MayPark would refuse its car.
  if (!bay || !BoundsInside(*other, *bay)) return ResetCountdown();
  PlayerControllerBase* driver = DriverOfCollider(other);
  // A car at its collision limit (or outside a parking mission) freezes the countdown where it is.
  if (!MayPark(driver)) return;
  // Headings up to 90 degrees off the bay's forward direction count; beyond that the car is facing
  // away.
  if (engine::Vector3::Dot(driver->transform()->forward(), transform()->forward()) < 0.0f) return ResetCountdown();
  Tint(insideColor);
  // Tested before the subtraction, so the bay completes on the next report after the time has run
  // out. Three seconds at a step of 0.02 take about 150 counted steps.
  if (timeLeft <= 0.0f) {
    // Set before the slot is raised, so a further report cannot complete the bay twice.
    InsideCollier = other;
    GameStateManager::WaitComplete();
    HideProgress();
    OnComplete.Invoke();
    return;
  }
  // Every "Player" collider of the car reports each step; the countdown takes the step once.
  if (engine::Time::fixedTime() == countedStep_) return;
  countedStep_ = engine::Time::fixedTime();
  timeLeft -= engine::Time::fixedDeltaTime();
  // The bar shows the share left, 1.5 of 3 s being half; a parkingTime of 0 gives an empty bar
  // instead of a division by zero.
  if (QuestHud* hud = Wiring<QuestHud>::Get())
    hud->ShowProgress(ProgressText(timeLeft), engine::Mathf::Clamp01(parkingTime > 0.0f ? timeLeft / parkingTime : 0.0f));
}

void ColliderInsideChecker::ResetCountdown() {
  // The entered tint, not the idle one, because the car is still in the trigger.
  Tint(enterColor);
  timeLeft = parkingTime;
  HideProgress();
}
