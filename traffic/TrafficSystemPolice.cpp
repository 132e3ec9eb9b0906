// The traffic system's share of a police chase: traffic-police cars out in the city switch to their
// chase form one every 3 s, and back when the chase ends.
#include <algorithm>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficPoliceSwitch.hpp"
#include "traffic/TrafficSystem.hpp"

namespace Urbix {

void TrafficSystem::ActivePolicarTracing(PlayerControllerBase* target, int count, PoliceAction OnActive) {
  if (handOver_) StopCoroutine(handOver_);
  handOver_ = StartCoroutine(IEActivePolicarTracing(target, count, std::move(OnActive)));
}

engine::Routine TrafficSystem::IEActivePolicarTracing(engine::Ref<PlayerControllerBase> target, int count,
                                                      PoliceAction OnActive) {
  targetPlayer = target;
  if (target) target->isChased = true;
  Player::messages()(Player::MessageType::PoliceTrace, nullptr);
  if (count < 0) count = policarCount;
  totalPoliceActive = std::min(policarCount, count + totalPoliceActive);
  if (activePolice >= totalPoliceActive) co_return;
  // `cars` changes during the waits: walk it by index and read its size at every step.
  for (size_t i = 0; i < cars.size() && count >= 1; ++i) {
    TrafficCar* car = cars[i].get();
    TrafficPoliceSwitch* sw = car ? SwitchOf(*car) : nullptr;
    if (!sw || sw->IsPoliceForm()) continue;
    --count;
    ++activePolice;
    engine::Component* form = sw->SwapToPolice();
    if (OnActive) OnActive(form);
    co_await engine::WaitForSeconds{kHandOverSeconds};
    // A chase that ended, or a new target, calls no more cars.
    if (!target || !target->isChased || targetPlayer.get() != target.get()) co_return;
  }
}

void TrafficSystem::DeActivePolices(std::vector<engine::Ref<engine::Component>>& activePoliceCars) {
  if (handOver_) StopCoroutine(handOver_);
  handOver_ = {};
  for (const engine::Ref<engine::Component>& form : activePoliceCars)
    if (form)
      if (auto* sw = form->GetComponentInParent<TrafficPoliceSwitch>()) sw->SwapToTraffic();
  activePoliceCars.clear();
  activePolice = 0;
  if (PlayerControllerBase* chased = targetPlayer.get()) chased->isChased = false;
  Player::messages()(Player::MessageType::None, nullptr);
}

}  // namespace Urbix
