/*
 * Shows one car model at a time and steps through the CarDatas list with two buttons. Browsing
 * changes only the model and the index; Play stores the choice and then loads the scene.
 */
#include "ui/garage/CarSelector.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "ui/garage/CarDatas.hpp"

void CarSelector::Awake() {
  if (engine::ui::Button* b = previousButton.get()) b->onClick.Bind(this, &CarSelector::PreviousCar);
  if (engine::ui::Button* b = nextButton.get()) b->onClick.Bind(this, &CarSelector::NextCar);
  if (engine::ui::Button* b = playButton.get()) b->onClick.Bind(this, &CarSelector::Play);
}

void CarSelector::Start() {
  if (!CarDatas::current()) CarDatas::Load();
  ShowCar(CarDatas::current());
}

// The old model goes first, even when `car` is null. An empty list entry therefore shows nothing,
// but Step has already moved the index, so the next press goes past it.
void CarSelector::ShowCar(engine::Prefab* car) {
  if (engine::Transform* shown = currentCar.get()) engine::Destroy(shown->gameObject());
  currentCar.reset();
  if (!car) return;
  engine::GameObject* model = engine::Instantiate(car, carPosition.get());
  if (!model) return;
  // Play reads this name back as the car's id, so it has to equal the template's name.
  model->set_name(car->name());
  model->transform()->set_localPosition(engine::Vector3::zero());
  model->transform()->set_rotation(engine::Quaternion::identity());
  currentCar = model->transform();
  const auto& cars = CarDatas::datas();
  // Brings the index in line with a car that did not come from Step, as in Start; a template
  // outside the list counts as index 0.
  const auto found = std::find(cars.begin(), cars.end(), engine::Ref<engine::Prefab>(car));
  currentIndex = found == cars.end() ? 0 : static_cast<int>(found - cars.begin());
}

void CarSelector::NextCar() { Step(1); }
void CarSelector::PreviousCar() { Step(-1); }

void CarSelector::Step(int by) {
  const auto& cars = CarDatas::datas();
  const int n = static_cast<int>(cars.size());
  if (n == 0) return;
  // The remainder keeps its sign in C++, hence the added n: with 4 cars, index 0 and by = -1 give
  // (-1 + 4) % 4 = 3, the last car.
  currentIndex = ((currentIndex + by) % n + n) % n;
  ShowCar(cars[static_cast<std::size_t>(currentIndex)].get());
}

void CarSelector::Play() {
  if (engine::Transform* shown = currentCar.get()) CarDatas::SetCurrentCar(shown->gameObject()->name());
  engine::SceneManager::LoadScene(kPlayScene);
}
