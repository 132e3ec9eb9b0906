#include "cars/RaceRegistry.hpp"

#include <algorithm>

#include "cars/PlayerControllerBase.hpp"
#include "engine/core/PerRuntime.hpp"

namespace {

struct Statics {
  std::vector<engine::Ref<PlayerControllerBase>> cars;
};

auto& Cars() { return engine::PerRuntime<Statics>::Get().cars; }

}  // namespace

void RaceRegistry::Register(PlayerControllerBase* car) {
  if (car && !Contains(car)) Cars().emplace_back(car);
}

void RaceRegistry::Remove(PlayerControllerBase* car) {
  auto& cars = Cars();
  // Dead entries go with it, so the list does not keep what was destroyed without a disable.
  std::erase_if(cars, [car](const engine::Ref<PlayerControllerBase>& entry) { return !entry || entry == car; });
}

const std::vector<engine::Ref<PlayerControllerBase>>& RaceRegistry::cars() { return Cars(); }

bool RaceRegistry::Contains(const PlayerControllerBase* car) {
  const auto& cars = Cars();
  return std::any_of(cars.begin(), cars.end(), [car](const auto& entry) { return entry.get() == car; });
}
