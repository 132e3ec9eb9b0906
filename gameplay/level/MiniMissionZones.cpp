/*
 * Turns trigger contacts into mini missions. The base zone filters for a human driver in Play,
 * pays out and handles hiding and reappearing; the jump and speed zones fetch the current mission
 * of their mode and test the car against its target. A jump hides its zone at once and is measured
 * in a coroutine, while a speed capture is decided within the contact and hides the zone only on
 * success.
 */
#include "gameplay/level/MiniMissionZones.hpp"

#include <fmt/format.h>

#include "cars/PlayerControllerBase.hpp"
#include "data/DataManager.hpp"
#include "data/MiniMissionDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/ChallengeHud.hpp"
#include "gameplay/level/JumpRecording.hpp"
#include "gameplay/level/LevelCar.hpp"
#include "gameplay/level/SpeedCapture.hpp"

namespace {

MiniMission* CurrentMission(GameMode mode) {
  ::MiniMissionDatas* missions = DataManager::MiniMissionDatas();
  return missions ? missions->GetCurrentMission(mode) : nullptr;
}

}  // namespace

void MiniMissionZone::Show(bool show) {
  // Remembered apart from the visuals, so that OnEnable can tell that the zone was disabled while
  // hidden.
  hidden_ = !show;
  if (engine::GameObject* visuals = renders.get()) visuals->SetActive(show);
  if (engine::BoxCollider* box = collider.get()) box->set_enabled(show);
}

PlayerControllerBase* MiniMissionZone::PlayerOf(engine::Collider* other) const {
  if (!other || !other->gameObject()->CompareTag(tagPlayer)) return nullptr;
  if (GameStateManager::CurrentState() != GameState::Play) return nullptr;
  PlayerControllerBase* driver = DriverOfCollider(other);
  // Null stands for every rejected contact, bots included, so callers need just one test.
  return driver && !driver->isBot() ? driver : nullptr;
}

void MiniMissionZone::Complete(MiniMission& mission, float value, const std::string& unit, bool flashFirst) {
  mission.Complete();
  ChallengeHud::OfferReward(mission.mode, value, mission.target, MissionReward::FirstOf(mission.rewards), unit,
                            kRewardMultiplier, kRewardAutoAccept, flashFirst);
}

void MiniMissionZone::HideForAWhile() {
  Show(false);
  // Hiding again restarts the delay; an older timer left running would show the zone too early.
  if (showAgain_) StopCoroutine(showAgain_);
  showAgain_ = StartCoroutine(ShowAgain());
}

engine::Routine MiniMissionZone::ShowAgain() {
  co_await engine::WaitForSeconds{delayShowAgain};
  while (engine::Time::timeScale() == 0.0f) co_await engine::NextFrame{};
  // Reached only while time runs, so the zone does not reappear while the game is stopped.
  Show(true);
  showAgain_ = {};
}

void MiniMissionZone::OnEnable() {
  // Starts a fresh, full delay; without it, a zone whose timer ended with the object would stay
  // hidden.
  if (hidden_) HideForAWhile();
}

void MiniMissionZone::OnDisable() { showAgain_ = {}; }

void MiniMissionJumpDistance::OnTriggerEnter(engine::Collider* other) {
  PlayerControllerBase* driver = PlayerOf(other);
  if (!driver) return;
  // Fetched at each contact, since the current mission may have changed since the last one;
  // without a mission the contact does nothing.
  jumpDistanceMission = CurrentMission(GameMode::JumpDistance);
  if (jumpDistanceMission) Record(driver);
}

void MiniMissionJumpDistance::Record(PlayerControllerBase* driver) {
  // Needs `jumpDistanceMission`, which OnTriggerEnter stores just before calling.
  if (isJumping || !driver || !jumpDistanceMission) return;
  isJumping = true;
  Show(false);
  StartCoroutine(Recording(engine::Ref<PlayerControllerBase>(driver)));
}

engine::Routine MiniMissionJumpDistance::Recording(engine::Ref<PlayerControllerBase> car) {
  co_await JumpRecording::Record(car, toastID, icon, &distance_);
  MiniMission* mission = jumpDistanceMission;
  if (mission && distance_ >= mission->target)
    Complete(*mission, distance_, "M");
  else if (mission)
    JumpRecording::ShowShort(toastID, icon.get(), distance_, mission->target);
  // Lowered before the delay, unlike the visuals: hiding has switched off the zone's box, which
  // keeps new contacts out meanwhile.
  isJumping = false;
  HideForAWhile();
}

void MiniMissionJumpDistance::OnDisable() {
  MiniMissionZone::OnDisable();
  // Without this, a recording cut off by disabling would block later jumps.
  isJumping = false;
}

void MiniMissionSpeed::OnTriggerEnter(engine::Collider* other) {
  // Only the car's trigger colliders count here; the jump zone takes solid ones too.
  if (!other || !other->isTrigger()) return;
  PlayerControllerBase* driver = PlayerOf(other);
  if (!driver) return;
  speedMission = CurrentMission(GameMode::SpeedCapture);
  if (speedMission) Capture(driver);
}

void MiniMissionSpeed::Capture(PlayerControllerBase* driver) {
  // A second collider entering right after a success finds the zone hidden and is not paid again.
  if (!driver || !speedMission || hidden_) return;
  const float speed = SpeedCapture::DisplayedSpeed(*driver);
  const float target = speedMission->target;
  // For a target of 200, a speed below 40 shows nothing, 40 up to just under 200 shows the
  // near-miss toast and leaves the zone in place, and 200 or more completes the mission.
  if (speed < target / 5.0f) return;
  if (speed < target) {
    if (ChallengeHud* hud = Wiring<ChallengeHud>::Get())
      hud->ShowToast(toastID, icon.get(), "SPEED CAPTURE", fmt::format("{:.1f}/{}KMH", speed, target), false);
    return;
  }
  Complete(*speedMission, speed, "KMH", true);
  HideForAWhile();
}
