/*
 * Picks the vehicles for a race's computer opponents, first by difficulty and then by filling up
 * with near matches.
 */
#include "gameplay/RaceOpponents.hpp"

#include <algorithm>
#include <cstdlib>

#include "data/VehicleBase.hpp"

std::vector<VehicleBase*> RaceOpponents::ChooseVehicles(std::vector<VehicleBase>& catalogue, const VehicleBase& player,
                                                        const std::vector<AILevelData>& difficulties, int count,
                                                        engine::RandomStream& random) {
  // A scale of exactly 1 falls in neither group; its place is left to the fill at the end.
  const auto tiers = [&difficulties](bool above) {
    return static_cast<int>(std::count_if(difficulties.begin(), difficulties.end(), [above](const AILevelData& tier) {
      return above ? tier.scaleValue > 1.0f : tier.scaleValue < 1.0f;
    }));
  };
  std::vector<VehicleBase*> chosen;
  const auto taken = [&chosen](const VehicleBase* vehicle) {
    return std::find(chosen.begin(), chosen.end(), vehicle) != chosen.end();
  };
  // Up to `wanted` vehicles of exactly `star`, in random order.
  const auto takeStar = [&](int star, int wanted) {
    std::vector<VehicleBase*> pool;
    for (VehicleBase& vehicle : catalogue)
      if (vehicle.id != player.id && vehicle.star == star) pool.push_back(&vehicle);
    Shuffle(pool, random);
    for (VehicleBase* vehicle : pool)
      if (wanted-- > 0 && static_cast<int>(chosen.size()) < count) chosen.push_back(vehicle);
  };
  // With a 3-star player, scales 1.2, 0.9 and 0.9 and a count of 3, this takes one 4-star and two
  // 3-star vehicles. If only one 3-star exists, the fill adds a 2-star first.
  takeStar(player.star + 1, tiers(true));
  takeStar(player.star, tiers(false));

  std::vector<VehicleBase*> near;
  for (VehicleBase& vehicle : catalogue)
    if (vehicle.id != player.id && std::abs(vehicle.star - player.star) <= 1 && !taken(&vehicle)) near.push_back(&vehicle);
  std::stable_sort(near.begin(), near.end(), [](const VehicleBase* a, const VehicleBase* b) { return a->star < b->star; });
  for (VehicleBase* vehicle : near)
    if (static_cast<int>(chosen.size()) < count) chosen.push_back(vehicle);
  // May hold fewer than count entries, or none, when the catalogue has too few vehicles within one
  // star.
  return chosen;
}
