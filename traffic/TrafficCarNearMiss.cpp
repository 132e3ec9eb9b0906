/*
 * Turns trigger entries and exits around a car into a delayed speed check that may refresh a
 * toast. Entries fill a list of traffic colliders; an exit event, or the per-frame sweep, takes
 * one out and leads to the same coroutine. The health noted at entry is compared again when that
 * coroutine wakes.
 */
#include "traffic/TrafficCarNearMiss.hpp"

#include <algorithm>
#include <cmath>

#include "cars/PlayerControllerBase.hpp"
#include "engine/physics/Collider.hpp"
#include "framework/Wiring.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficRewardLink.hpp"
#include "vehicle/CarController.hpp"

namespace Urbix {

void TrafficCarNearMiss::OnTriggerEnter(engine::Collider* other) {
  // Noted before the tag test, so a collider of any kind moves the baseline, and damage taken
  // before the latest entry no longer counts.
  if (const PlayerControllerBase* car = playerController.get()) lastHP = static_cast<float>(car->statistics.hp);
  if (other && other->CompareTag(TrafficCar::kCarLayerName)) inside_.emplace_back(other);
}

void TrafficCarNearMiss::OnTriggerExit(engine::Collider* other) { Left(other); }

// The engine reports no exit for a collider switched off inside the volume: such a car has left.
void TrafficCarNearMiss::Update() {
  for (size_t i = 0; i < inside_.size();) {
    engine::Collider* car = inside_[i].get();
    if (car && car->isActiveAndEnabled()) {
      ++i;
      continue;
    }
    // The entry goes first, so Left gets null and skips its search; i stays, as the next entry has
    // moved into this slot.
    inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(i));
    Left(nullptr);
  }
}

void TrafficCarNearMiss::OnDisable() { inside_.clear(); }

void TrafficCarNearMiss::Left(engine::Collider* other) {
  if (other) {
    const auto it = std::find_if(inside_.begin(), inside_.end(),
                                 [other](const engine::Ref<engine::Collider>& c) { return c.get() == other; });
    if (it == inside_.end()) return;  // not a traffic car
    inside_.erase(it);
  }
  const PlayerControllerBase* car = playerController.get();
  if (car && !car->isBot()) StartCoroutine(IECheckReward());
}

engine::Routine TrafficCarNearMiss::IECheckReward() {
  if (!playerController) co_return;
  co_await engine::WaitForSeconds{kCheckDelay};
  // Fetched again because the car can be destroyed during the wait.
  const PlayerControllerBase* car = playerController.get();
  const vehicle::CarController* body = car ? car->carController.get() : nullptr;
  if (!body) co_return;
  // Whole km/h are compared: 100.9 becomes 100 and fails, 101 passes.
  const float v = std::trunc(body->speed());
  if (v <= kMinSpeed || lastHP > static_cast<float>(car->statistics.hp)) co_return;
  if (TrafficRewardLink* game = Wiring<TrafficRewardLink>::Get())
    game->UpdateToastValue(toastID, icon.get(), rewardName, v, "KM/H", "F0", v, "F0", true, -1.0f);
}

}  // namespace Urbix
