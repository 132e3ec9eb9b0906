// The legacy car picker over its list of car templates, and the upgrade level debug panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/GameSettings.hpp"
#include "tests/data/HubFixture.hpp"
#include "ui/garage/CarDatas.hpp"
#include "ui/garage/CarSelector.hpp"
#include "ui/garage/VehicleStatsDebuger.hpp"

namespace tarmac::test {
namespace {

// Gives the picker a small list of car templates. RegisterCars has to run before MakeSelector,
// whose first frame already shows a car from that list.
class LegacyCarPickerTest : public HubTest {
 protected:
  // The list "A", "B", "C".
  static void RegisterCars() {
    auto list = std::make_unique<CarDatas>();
    // The template functions run long after this loop, so they capture the pointer by value. It
    // points to a string literal, which lives as long as the program.
    for (const char* name : {"A", "B", "C"})
      list->cars.emplace_back(engine::Resources::RegisterPrefab(std::string("Cars/") + name, [name](engine::Transform* parent) {
        // Built as "model A", yet the tests read "A" from the car on show, so the name given here
        // is not the one that lasts.
        return engine::GameObject::Create(std::string("model ") + name, parent);
      }));
    engine::Resources::Register(CarDatas::kResourcePath, std::move(list));
  }
  CarSelector* MakeSelector() {
    engine::GameObject* go = engine::GameObject::Create("CarSelector");
    auto* selector = go->AddComponent<CarSelector>();
    // Set before the first frame, because the selector puts its first car under this transform.
    selector->carPosition = engine::GameObject::Create("CarPosition", go->transform())->transform();
    Step();
    return selector;
  }
  // Needs a car on show, since currentCar is used without a null check.
  static std::string Shown(const CarSelector& selector) { return selector.currentCar->gameObject()->name(); }
};

TEST_F(LegacyCarPickerTest, TheButtonsStepThroughTheCarsAndWrap) {
  RegisterCars();
  CarSelector* selector = MakeSelector();
  EXPECT_EQ(Shown(*selector), "A");  // nothing stored: the first car
  EXPECT_EQ(selector->currentCar->parent(), selector->carPosition.get());
  // One step back from index 0 wraps to 2, the last of three cars. The next step forward wraps
  // from 2 to 0.
  selector->PreviousCar();
  EXPECT_EQ(selector->currentIndex, 2);
  EXPECT_EQ(Shown(*selector), "C");
  selector->NextCar();
  EXPECT_EQ(selector->currentIndex, 0);
  EXPECT_EQ(Shown(*selector), "A");
  // Three models, A, C and A again, have been placed by now. Replaced ones go away only as a frame
  // passes, so the child count is not reliable before this step.
  Step();  // the replaced models are gone
  EXPECT_EQ(selector->carPosition->childCount(), 1);

  selector->NextCar();
  selector->Play();
  // The choice is stored by name, not by index.
  EXPECT_EQ(GameSettings::Get(SettingsKeys::CAR_DATAS), "B");
  EXPECT_EQ(CarDatas::current()->name(), "B");
}

TEST_F(LegacyCarPickerTest, AnUnknownNameIsKeptButTheFirstCarIsChosen) {
  RegisterCars();
  std::vector<std::string> told;
  CarDatas::OnCarChanged().Add(this, [&told](engine::Prefab* car, const std::vector<engine::Ref<engine::Prefab>>&) {
    told.push_back(car->name());
  });
  CarDatas::SetCurrentCar("Z");
  EXPECT_EQ(GameSettings::Get(SettingsKeys::CAR_DATAS), "Z");
  EXPECT_EQ(CarDatas::current()->name(), "A");
  // Listeners hear once, and of the car really chosen: "A", not the unknown "Z" that was stored.
  EXPECT_EQ(told, std::vector<std::string>{"A"});
}

TEST_F(LegacyCarPickerTest, TheDebugSliderSetsEveryTrackOfTheCurrentVehicle) {
  LoadedHub();
  VehicleBase* car = DataManager::VehicleDatas()->current();
  for (const char* id : {VehicleBase::kTopSpeed, VehicleBase::kAcceleration, VehicleBase::kHandling}) {
    UpgradeItem& track = car->upgrade().emplace_back();
    track.id = id;
    track.maxLevel = 5;
  }
  engine::GameObject* go = engine::GameObject::Create("Debug");
  // Kept inactive while the slider and the text are attached, so the panel first starts up at the
  // activation below, with both in place.
  go->SetActive(false);
  auto* panel = go->AddComponent<VehicleStatsDebuger>();
  panel->levelSlider = engine::GameObject::Create("Slider", go->transform())->AddComponent<engine::ui::Slider>();
  panel->levelText = engine::GameObject::Create("Text", go->transform())->AddComponent<engine::ui::TextLabel>();
  go->SetActive(true);
  // The range comes from the vehicle's tracks, each with maxLevel 5.
  EXPECT_FLOAT_EQ(panel->levelSlider->maxValue(), 5.0f);
  EXPECT_EQ(panel->levelText->text(), "CAR LEVEL 0");

  panel->levelSlider->set_value(3.0f);
  for (const UpgradeItem& track : car->upgrade()) EXPECT_EQ(track.currentLevel(), 3) << track.id;
  EXPECT_EQ(panel->levelText->text(), "CAR LEVEL 3");

  // Following another vehicle shows its level and levels nothing.
  VehicleBase* other = nullptr;
  DataManager::VehicleDatas()->TryGetById("car_b", other);
  other->upgrade() = car->upgrade();
  // Uneven levels on purpose: a write-back from the slider would level them and show up.
  other->upgrade()[0].set_currentLevel(1);
  other->upgrade()[1].set_currentLevel(4);
  DataManager::VehicleDatas()->set_current(other);
  EXPECT_EQ(panel->levelText->text(), "CAR LEVEL 1");
  EXPECT_FLOAT_EQ(panel->levelSlider->value(), 1.0f);
  // Moving the slider to 1 from code must not act like a drag, which would have set this track
  // from 4 to 1.
  EXPECT_EQ(other->upgrade()[1].currentLevel(), 4);
}

}  // namespace
}  // namespace tarmac::test
