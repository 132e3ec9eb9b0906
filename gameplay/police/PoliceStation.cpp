/*
 * Starts, steps and ends police chases on one shared state. CarSight fills the in-sight list,
 * PoliceChaseActive reports rams to ChaseByContact, and the traffic system hands over chase cars
 * through AddToActives. While isUpdatePolices is set, Update steps each car and decides whether
 * the chase goes on, ends with a reward or ends in a wreck. DeActivePolices then sends the cars
 * back to traffic.
 */
#include "gameplay/police/PoliceStation.hpp"

#include <algorithm>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/MissionRewardPopup.hpp"
#include "gameplay/police/CarPolice.hpp"
#include "traffic/TrafficSystem.hpp"

namespace {

// The popup's figures for an escape: the values shown and the video's multiplier and count-down.
constexpr float kEscapeValue = 4.0f, kEscapeTarget = 4.0f, kEscapeMultiplier = 3.0f;
constexpr int kEscapeAutoAccept = 5;

}  // namespace

PoliceStation::State& PoliceStation::state() { return engine::PerRuntime<State>::Get(); }

void PoliceStation::ChaseByContact(PlayerControllerBase& player, bool isForce) {
  State& s = state();
  // A chase that ended in a wreck at 100 s blocks new ones up to and including 130 s.
  if (engine::Time::time() - s.lastTime <= kChaseCooldown) return;
  if (GameStateManager::CurrentState() != GameState::Play) return;
  // Only the player's own car is chased; a chase car ramming the traffic starts nothing.
  if (&player != Player::playerController() || player.isBot()) return;
  if (player.state() != PlayerControllerBase::PlayerState::Run || player.isChased) return;
  // Entries whose car or collider is gone must go first, or the empty test below would count them
  // as a sighting.
  std::erase_if(s.InSightPolice, [](const auto& entry) { return !entry.first || !entry.second; });
  // isForce skips the need for sight only; the checks above still apply.
  if (s.InSightPolice.empty() && !isForce) return;
  Urbix::TrafficSystem* traffic = GameplayController::trafficSystem();
  if (!traffic) {
    engine::Debug::LogWarning("PoliceStation: no traffic system in the scene; no chase");
    return;
  }
  traffic->ActivePolicarTracing(&player, -1, [](engine::Component* form) {
    if (auto* police = dynamic_cast<CarPolice*>(form)) AddToActives(police);
  });
  s.isUpdatePolices = true;
}

// Not checked for duplicates: add a car once per chase, as a second entry would step it, and run
// its countdown, twice a frame.
void PoliceStation::AddToActives(CarPolice* police) { state().activePoliceCars.emplace_back(police); }

void PoliceStation::DeActivePolices() {
  if (Urbix::TrafficSystem* traffic = GameplayController::trafficSystem())
    traffic->DeActivePolices(state().activePoliceCars);
}

void PoliceStation::RegisterPlayerInSight(engine::GameObject* policetrafficCar, engine::Collider* player) {
  if (!policetrafficCar || !player) return;
  State& s = state();
  // One entry per police car: a repeated sighting keeps the first collider.
  const bool known = std::any_of(s.InSightPolice.begin(), s.InSightPolice.end(),
                                 [policetrafficCar](const auto& entry) { return entry.first.get() == policetrafficCar; });
  if (!known) s.InSightPolice.emplace_back(policetrafficCar, player);
}

void PoliceStation::RemovePlayerInSight(const engine::GameObject* policetrafficCar) {
  std::erase_if(state().InSightPolice,
                [policetrafficCar](const auto& entry) { return entry.first.get() == policetrafficCar; });
}

// Leaves isUpdatePolices and lastTime alone, so the cooldown outlasts a reset. A chase still
// flagged as running finds an empty list on its next step and ends without a reward.
void PoliceStation::Reset() {
  State& s = state();
  s.InSightPolice.clear();
  s.activePoliceCars.clear();
}

void PoliceStation::Update() {
  if (state().isUpdatePolices) UpdatePoliceChases();
}

void PoliceStation::UpdatePoliceChases() {
  State& s = state();
  // Stays true only if each car that lost the player lost it by time and distance. One car
  // released for another reason, such as low player health, cancels the reward.
  bool all = true;
  int chasing = 0;
  std::erase_if(s.activePoliceCars, [](const engine::Ref<engine::Component>& car) { return !car; });
  // The hand-over may add cars while the chase runs: walk by index.
  for (size_t i = 0; i < s.activePoliceCars.size(); ++i) {
    auto* police = dynamic_cast<CarPolice*>(s.activePoliceCars[i].get());
    if (!police) continue;
    // Refreshes the distance and countdown that IsEscape judges.
    police->UpdateChase();
    bool inRange = false;
    if (police->IsEscape(inRange))
      all = all && inRange;
    else
      ++chasing;
  }
  const PlayerControllerBase* player = Player::playerController();
  // A missing player counts as health 0, which ends the chase and starts the cooldown like a
  // wreck.
  const int hp = player ? player->statistics.hp : 0;
  // One car still chasing keeps the whole chase alive: with two cars out of range and a third at
  // 30 m, chasing is 1 and nothing ends.
  if (chasing > 0 && hp > 1) return;

  if (hp < 2) s.lastTime = engine::Time::time();
  s.isUpdatePolices = false;
  // The empty test matters because all is still true when no car was stepped.
  if (all && !s.activePoliceCars.empty())
    if (MissionRewardPopup* popup = Wiring<MissionRewardPopup>::Get())
      popup->Show(GameMode::EscapePolice, kEscapeValue, kEscapeTarget, static_cast<std::int32_t>(escapeReward), unit,
                  kEscapeMultiplier, kEscapeAutoAccept);
  // Comes after the reward test, which needs the list of chase cars still filled.
  DeActivePolices();
}

void PoliceStation::OnDisable() {
  StopAllCoroutines();
  State& s = state();
  s.activePoliceCars.clear();
  s.isUpdatePolices = false;
  DeActivePolices();
}
