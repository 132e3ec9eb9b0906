#pragma once
// The legacy car picker's list of car templates, a data asset under "Datas/CarDatas", and the car
// chosen from it, remembered by its template's name in the settings store ("cardatas"). A stored
// name that no template carries falls back to the first template (the stored name stays). The list
// loads once per runtime, on first use.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Prefab;
}

class CarDatas : public engine::Asset {
 public:
  using CarChanged = engine::Event<engine::Prefab*, const std::vector<engine::Ref<engine::Prefab>>&>;

  static constexpr const char* kResourcePath = "Datas/CarDatas";

  std::vector<engine::Ref<engine::Prefab>> cars;  // the choices, in order

  // The loaded asset; none (logged) when there is none.
  static CarDatas* GetInstance();
  // Its cars; empty without the asset.
  static const std::vector<engine::Ref<engine::Prefab>>& datas();
  static engine::Prefab* current();
  static CarChanged& OnCarChanged();  // raised after every choice

  // Chooses the stored car, or the first one when none is stored.
  static void Load();
  // Stores `id` and makes the template of that name current (the first one when none matches).
  static void SetCurrentCar(std::string_view id);
  static engine::Prefab* GetCarByID(std::string_view id);
  static engine::Prefab* GetRandomCar();
};
