/*
 * Keeps the loaded car list, the current template and the change event in per-runtime state. Load
 * only picks a name; SetCurrentCar stores it, finds the template and raises the event, so every
 * choice takes the same path.
 */
#include "ui/garage/CarDatas.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/GameSettings.hpp"

namespace {

struct Statics {
  engine::Ref<CarDatas> instance;
  engine::Ref<engine::Prefab> current;
  CarDatas::CarChanged onCarChanged;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

CarDatas* CarDatas::GetInstance() {
  Statics& s = statics();
  // A failed load leaves the ref empty, so the next call tries, and logs, again.
  if (!s.instance) {
    s.instance = engine::Resources::Load<CarDatas>(kResourcePath);
    if (!s.instance) engine::Debug::LogError(std::string("CarDatas: no list under ") + kResourcePath);
  }
  return s.instance.get();
}

const std::vector<engine::Ref<engine::Prefab>>& CarDatas::datas() {
  // Static, so the returned reference stays valid when there is no asset.
  static const std::vector<engine::Ref<engine::Prefab>> kNone;
  const CarDatas* list = GetInstance();
  return list ? list->cars : kNone;
}

engine::Prefab* CarDatas::current() { return statics().current.get(); }
CarDatas::CarChanged& CarDatas::OnCarChanged() { return statics().onCarChanged; }

// With no stored name and no first template, the current car stays as it was and no event is
// raised.
void CarDatas::Load() {
  const std::string stored = GameSettings::Get(SettingsKeys::CAR_DATAS);
  if (!stored.empty()) {
    SetCurrentCar(stored);
  } else if (!datas().empty() && datas().front()) {
    SetCurrentCar(datas().front()->name());
  }
}

void CarDatas::SetCurrentCar(std::string_view id) {
  GameSettings::Set(SettingsKeys::CAR_DATAS, id);
  engine::Prefab* car = GetCarByID(id);
  // With templates A and B, the id "C" is stored as "C" while A becomes current.
  if (!car && !datas().empty()) car = datas().front().get();
  statics().current = car;
  OnCarChanged().Invoke(car, datas());
}

engine::Prefab* CarDatas::GetCarByID(std::string_view id) {
  for (const engine::Ref<engine::Prefab>& car : datas())
    if (car && car->name() == id) return car.get();
  return nullptr;
}

engine::Prefab* CarDatas::GetRandomCar() {
  const auto& cars = datas();
  if (cars.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: three cars give Range(0, 3) and need an index
  // from 0 to 2.
  return cars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cars.size())))].get();
}
