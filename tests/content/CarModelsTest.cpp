// The player's car as the garage builds it from the selected vehicle's template shows the wheel and
// paint chosen in the garage, follows a new choice, and shows it again after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CarModels.hpp"
#include "content/scenes/SplashScene.hpp"
#include "data/PaintDatas.hpp"
#include "data/PaintDatasListener.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "data/WheelDatasListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;

class CarModelsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    CarModels::Register();
  }

  // A launch of the default game up to the loaded data.
  void Launch() {
    CreateMachine();
    SplashScene::SetTemplates(*GameObject::Create("DataManager")->AddComponent<DataManager>());
    Step();
    ASSERT_TRUE(DataManager::IsLoaded());
  }

  // The selected vehicle's car, dressed as the garage and the player's car slot dress it.
  static GameObject* BuildSelectedCar() {
    VehicleBase* vehicle = DataManager::VehicleDatas()->current();
    GameObject* car = engine::Instantiate(vehicle->prefab());
    vehicle->SetListener(car, true);
    vehicle->SetOptionsChanged(car);
    return car;
  }

  // What the garage's wheel and paint lists do on a purchase and selection.
  static void Choose(const std::string& wheelName, const std::string& paintName) {
    VehicleBase* vehicle = DataManager::VehicleDatas()->current();
    WheelBase* wheel = DataManager::WheelDatas()->FindByName(wheelName);
    PaintBase* paint = DataManager::PaintDatas()->FindByName(paintName);
    ASSERT_TRUE(wheel && paint);
    wheel->isOwner = paint->isOwner = true;
    vehicle->SetSpecialItem("wheel", wheel->name);
    vehicle->SetSpecialItem("paint", paint->name);
    DataManager::WheelDatas()->set_current(wheel);
    DataManager::PaintDatas()->set_current(paint);
    ASSERT_TRUE(DataManager::Save());
  }

  static std::vector<std::string> WheelModels(const GameObject* car) {
    std::vector<std::string> names;
    for (const auto& anchor : car->GetComponent<WheelDatasListener>()->wheelPosList)
      for (int i = 0; i < anchor->childCount(); ++i) names.push_back(anchor->GetChild(i)->gameObject()->name());
    return names;
  }

  static engine::Color BodyColour(const GameObject* car) {
    const engine::Material* body =
        car->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    return body->GetColor(CarModels::kColorProperty);
  }

  static engine::Color PaintColour(const std::string& name) {
    return DataManager::PaintDatas()->FindByName(name)->color;
  }
};

TEST_F(CarModelsTest, TheChosenWheelAndPaintShowOnTheBuiltCarAndSurviveARestart) {
  Launch();
  GameObject* before = BuildSelectedCar();
  Step();
  EXPECT_EQ(WheelModels(before), std::vector<std::string>(4, "Wheel Classic")) << "the starter's own choice";
  EXPECT_EQ(BodyColour(before), PaintColour("Paint Red"));

  Choose("Wheel Turbine", "Paint Green");
  Step();
  EXPECT_EQ(WheelModels(before), std::vector<std::string>(4, "Wheel Turbine")) << "a car on show follows the choice";
  EXPECT_EQ(BodyColour(before), PaintColour("Paint Green"));
  const GameObject* now = BuildSelectedCar();
  EXPECT_EQ(WheelModels(now), std::vector<std::string>(4, "Wheel Turbine"));
  EXPECT_EQ(BodyColour(now), PaintColour("Paint Green"));
  EXPECT_EQ(engine::Resources::Load<engine::Material>(CarModels::kPaintMaterial)->color(), engine::Color::white())
      << "each car paints its own copy of the material";

  Relaunch();
  CarModels::Register();
  Launch();
  const GameObject* restarted = BuildSelectedCar();
  Step();
  EXPECT_EQ(WheelModels(restarted), std::vector<std::string>(4, "Wheel Turbine"));
  EXPECT_EQ(BodyColour(restarted), PaintColour("Paint Green"));
}

}  // namespace
}  // namespace tarmac::test
