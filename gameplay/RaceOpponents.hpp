#pragma once
// The choices behind a street race's opponents: which catalogue vehicles they drive, and which
// wheels and paints they wear. Pure functions over the catalogues, drawing from the given stream, so
// the racing manager's spawn and its tests share one rule.
#include <string>
#include <vector>

#include "cars/AIGameLevel.hpp"
#include "engine/core/Random.hpp"

class VehicleBase;

struct RaceOpponents {
  // Up to `count` vehicles of `catalogue`, never the player's: one star up for each difficulty
  // above 1, the player's star for each below 1 (each group in random order), then the rest of
  // the vehicles within one star of the player's, lowest star first, catalogue order among equals.
  static std::vector<VehicleBase*> ChooseVehicles(std::vector<VehicleBase>& catalogue, const VehicleBase& player,
                                                  const std::vector<AILevelData>& difficulties, int count,
                                                  engine::RandomStream& random);

  // Up to `count` items whose name differs from `playerName`, in random order.
  template <class Item>
  static std::vector<Item*> OtherLooks(std::vector<Item>& items, const std::string& playerName, int count,
                                       engine::RandomStream& random) {
    std::vector<Item*> others;
    for (Item& item : items)
      if (item.name != playerName) others.push_back(&item);
    Shuffle(others, random);
    if (static_cast<int>(others.size()) > count) others.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    return others;
  }

  // Fisher-Yates over the stream.
  template <class T>
  static void Shuffle(std::vector<T>& list, engine::RandomStream& random) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
      std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(random.Range(0, i + 1))]);
  }
};
