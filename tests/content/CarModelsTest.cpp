// The player's car as the garage builds it from the selected vehicle's template shows the wheel and
// paint chosen in the garage, follows a new choice, and shows it again after a restart. The template
// is a whole race car: its driver finds every part, level objects feel it drive through them, and
// its damage rusts its own paint and wheels, no other car's; its lamps follow its pedals and its
// smoke its health.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/CarBot.hpp"
#include "cars/CarContact.hpp"
#include "cars/CarDeco.hpp"
#include "cars/ContactObjectFeedback.hpp"
#include "cars/PathStatistics.hpp"
#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/CarLooks.hpp"
#include "content/CarModels.hpp"
#include "content/CarTemplate.hpp"
#include "content/PhysicsLayers.hpp"
#include "content/scenes/SplashScene.hpp"
#include "data/PaintDatas.hpp"
#include "data/PaintDatasListener.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "data/WheelDatasListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/QuestController.hpp"
#include "tests/data/HubFixture.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;

// The tests build the selected vehicle's car from its template and read the outcome off its child
// objects, listeners and materials. Launch comes first in each test, since the vehicle, wheel and
// paint catalogues are reached through the loaded DataManager. BuildSelectedCar then makes a
// dressed car and Choose changes the stored selection. A Step usually stands between a change and
// its check, because the car's components react as frames run.
class CarModelsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    PhysicsLayers::Define();
    CarModels::Register();
  }

  // A launch of the default game up to the loaded data.
  void Launch() {
    // The templates must be handed over before the Step, which is when the manager loads them.
    // Helpers with ASSERT macros return void, since a failed ASSERT returns without a value.
    CreateMachine();
    SplashScene::SetTemplates(*GameObject::Create("DataManager")->AddComponent<DataManager>());
    Step();
    ASSERT_TRUE(DataManager::IsLoaded());
  }

  // The selected vehicle's car, dressed as the garage and the player's car slot dress it.
  static GameObject* BuildSelectedCar() {
    VehicleBase* vehicle = DataManager::VehicleDatas()->current();
    GameObject* car = engine::Instantiate(vehicle->prefab());
    // An instance fresh from the template is not yet dressed: these two calls tie it to the
    // vehicle's choices, and the checks on wheels and paint rely on both.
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
    // Ownership is granted directly, so no currency is needed. The choice is then recorded twice,
    // by name on the vehicle and as the current item of each catalogue.
    wheel->isOwner = paint->isOwner = true;
    vehicle->SetSpecialItem("wheel", wheel->name);
    vehicle->SetSpecialItem("paint", paint->name);
    DataManager::WheelDatas()->set_current(wheel);
    DataManager::PaintDatas()->set_current(paint);
    // Without the save a relaunch would have nothing to restore, and the restart check would find
    // the starter's wheel and paint.
    ASSERT_TRUE(DataManager::Save());
  }

  // Lists the models under all wheel anchors. An old model left beside a new one makes the list
  // longer than four, so comparing it with four equal names also shows that the former wheels are
  // gone.
  static std::vector<std::string> WheelModels(const GameObject* car) {
    std::vector<std::string> names;
    for (const auto& anchor : car->GetComponent<WheelDatasListener>()->wheelPosList)
      for (int i = 0; i < anchor->childCount(); ++i) names.push_back(anchor->GetChild(i)->gameObject()->name());
    return names;
  }

  // Reads the material the body's renderer holds, not the catalogue or the listener, so the tests
  // compare what is really put on the car.
  static engine::Color BodyColour(const GameObject* car) {
    const engine::Material* body =
        car->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    return body->GetColor(CarModels::kColorProperty);
  }

  // The expected colour comes from the catalogue, so a retuned paint needs no change in the tests.
  // The name must exist there.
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
  // No Step follows this build: a new car has to wear the chosen wheel and paint as soon as
  // BuildSelectedCar returns.
  const GameObject* now = BuildSelectedCar();
  EXPECT_EQ(WheelModels(now), std::vector<std::string>(4, "Wheel Turbine"));
  EXPECT_EQ(BodyColour(now), PaintColour("Paint Green"));
  EXPECT_EQ(engine::Resources::Load<engine::Material>(CarModels::kPaintMaterial)->color(), engine::Color::white())
      << "each car paints its own copy of the material";

  Relaunch();
  // SetUp does not run again within a test, so the car templates are registered anew before the
  // second launch loads its data.
  CarModels::Register();
  Launch();
  const GameObject* restarted = BuildSelectedCar();
  Step();
  EXPECT_EQ(WheelModels(restarted), std::vector<std::string>(4, "Wheel Turbine"));
  EXPECT_EQ(BodyColour(restarted), PaintColour("Paint Green"));
}

TEST_F(CarModelsTest, TheDriverFindsEveryPartOfTheRaceCar) {
  Launch();
  GameObject* car = BuildSelectedCar();
  Step();
  auto* driver = car->GetComponent<PlayerControllerBase>();
  ASSERT_TRUE(driver);
  // Each reference is compared with the component on this very car, so one that still points into
  // the template or at another car fails.
  EXPECT_EQ(driver->carController.get(), car->GetComponent<vehicle::CarController>());
  EXPECT_EQ(driver->deco.get(), car->GetComponent<CarDeco>());
  EXPECT_EQ(driver->questController(), car->GetComponent<QuestController>());
  EXPECT_EQ(driver->pathStatistics.get(), car->GetComponent<PathStatistics>());
  EXPECT_EQ(driver->carBot.get(), car->GetComponent<CarBot>());
  EXPECT_EQ(driver->contactController.get(), car->GetComponent<CarContact>());
  EXPECT_NE(car->GetComponentInChildren<engine::NavMeshAgent>(true), nullptr);

  const auto* contact = car->GetComponent<CarContact>();
  GameObject* body = car->transform()->Find("Body")->gameObject();
  EXPECT_EQ(contact->bodyCollider(), body->GetComponent<engine::Collider>());
  EXPECT_EQ(contact->collisionFeedback.get(), body->GetComponent<CollisionContactObjectFeedback>());
  ASSERT_TRUE(contact->triggerFeedback);
  EXPECT_TRUE(contact->triggerFeedback->GetComponent<engine::Collider>()->isTrigger());
  // The solid body and the trigger are separate objects with a collider each, so the tag and the
  // layer have to be right on both.
  for (const GameObject* part : {body, contact->triggerFeedback->gameObject()}) {
    EXPECT_EQ(part->tag(), "Player") << part->name();
    EXPECT_EQ(engine::LayerMask::LayerToName(part->layer()), PlayerControllerBase::kCarLayer) << part->name();
  }
  EXPECT_EQ(driver->carLayer, PhysicsLayers::kPlayer);
  EXPECT_EQ(driver->uncontactLayer, PhysicsLayers::kUnContactPlayer);
}

// A level object that counts the cars that touch it.
struct Gate : ContactObjectBase {
  // Both counters add one per call that brings a car. A contact reported again each frame, or once
  // for each of the car's colliders, would push them above one.
  int entered = 0, exited = 0;
  bool Contact(PlayerControllerBase* car) override {
    entered += car != nullptr;
    return true;
  }
  bool ContactExit(PlayerControllerBase* car) override {
    exited += car != nullptr;
    return true;
  }
};

TEST_F(CarModelsTest, ALevelObjectFeelsTheCarDriveThroughItOnce) {
  Launch();
  GameObject* ground = GameObject::Create("Ground");
  // The box is one unit high and centred at -0.5, which puts its top at height 0, just under the
  // car's start at 0.05.
  ground->transform()->set_position({0.0f, -0.5f, 0.0f});
  ground->AddComponent<engine::BoxCollider>()->set_size({400.0f, 1.0f, 400.0f});
  GameObject* gate = GameObject::Create("Gate");
  // With its size of 10 by 2 by 2 the gate stands on the ground and spans z 29 to 31, across the
  // path of a car that starts at z 0.
  gate->transform()->set_position({0.0f, 1.0f, 30.0f});
  gate->AddComponent<engine::BoxCollider>()->set_size({10.0f, 2.0f, 2.0f});
  // As a trigger it reports the car without stopping it; a solid box would block the way to z 60.
  gate->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  auto* counter = gate->AddComponent<Gate>();

  auto* slot = GameObject::Create("Player")->AddComponent<Player>();
  Step();
  slot->PrepareCar({0.0f, 0.05f, 0.0f}, engine::Quaternion::identity());
  ASSERT_TRUE(slot->controller());
  GameObject* car = slot->controller()->gameObject();
  Step();
  slot->Run(-1);
  vehicle::InputManager::inputs()->throttleInput = 1.0f;  // the player's touches
  // Gives the car at most 600 frames, ten seconds, and stops early past z 60. That is 29 units
  // beyond the gate, far enough for the whole car to have left it, so the exit is counted by then.
  for (int i = 0; i < 600 && car->transform()->position().z < 60.0f; ++i) Step();
  ASSERT_GT(car->transform()->position().z, 60.0f);
  EXPECT_EQ(counter->entered, 1);
  EXPECT_EQ(counter->exited, 1);
}

TEST_F(CarModelsTest, DamageRustsTheCarsOwnPaintAndWheelsAndNoOtherCars) {
  Launch();
  GameObject* damaged = BuildSelectedCar();
  GameObject* other = BuildSelectedCar();
  Step();
  // Collects the body's rust first and then that of the wheels, read from the materials the
  // listeners hold.
  const auto rust = [](const GameObject* car) {
    std::vector<float> out{car->GetComponent<PaintDatasListener>()->rustyMaterials.front()->GetFloat(
        CarModels::kRustProperty)};
    for (const auto& material : car->GetComponent<WheelDatasListener>()->rustyMaterials)
      out.push_back(material->GetFloat(CarModels::kRustProperty));
    return out;
  };
  ASSERT_EQ(rust(damaged).size(), 5u) << "the body and four wheels of its own";
  for (GameObject* car : {damaged, other}) {
    // Both cars are set to full health by hand, so the damage below starts from a known level and
    // the second car has no reason to rust.
    PlayerStatistics& stats = car->GetComponent<PlayerControllerBase>()->statistics;
    stats.hp = stats.maxHp();
  }
  Step();

  // Forty points off full health have to show as 0.4 on all five materials of this car, while the
  // other car stays at exactly 0.
  damaged->GetComponent<PlayerControllerBase>()->statistics.hp -= 40;
  Step();
  for (float r : rust(damaged)) EXPECT_NEAR(r, 0.4f, 1e-4f);
  for (float r : rust(other)) EXPECT_EQ(r, 0.0f);
  // Loads the wheel's material from its folder and id, as a later car would. Rust written to it
  // instead of to a copy would spread to other cars with that wheel.
  const WheelBase* wheel = DataManager::WheelDatas()->FindByName("Wheel Classic");
  EXPECT_EQ(engine::Resources::Load<engine::Material>(wheel->resoucePath + "/" + wheel->id)->GetFloat(
                CarModels::kRustProperty),
            0.0f)
      << "the wheel's own material stays clean";
}

TEST_F(CarModelsTest, TheLampsFollowThePedalsAndTheSmokeTheHealth) {
  Launch();
  GameObject* car = BuildSelectedCar();
  GameStateManager::Ready();
  Step();
  // Reads the lamp's own switch, whatever the state of its parents. The name must be that of a
  // child of the lights group, as the lookups are chained without a null check.
  const auto lit = [car](const char* lamp) {
    return car->transform()->Find(CarLooks::kLightsName)->Find(lamp)->gameObject()->activeSelf();
  };
  EXPECT_FALSE(lit("Brake Left"));
  EXPECT_FALSE(lit("Reverse"));
  vehicle::CarController* controller = car->GetComponent<vehicle::CarController>();
  controller->set_brakeInput(1.0f);
  Step();
  EXPECT_TRUE(lit("Brake Left"));
  EXPECT_TRUE(lit("Brake Right"));
  // Brake and direction change before the same Step, so one frame has to put the brake lamp out
  // and light the reversing lamp.
  controller->set_brakeInput(0.0f);
  controller->set_direction(-1);
  Step();
  EXPECT_FALSE(lit("Brake Left"));
  EXPECT_TRUE(lit("Reverse"));

  const engine::ParticleSystem* smoke =
      car->transform()->Find(CarLooks::kSmokeName)->gameObject()->GetComponent<engine::ParticleSystem>();
  PlayerStatistics& stats = car->GetComponent<PlayerControllerBase>()->statistics;
  struct Row {
    float health;  // fraction of the maximum
    float rate;    // smoke particles per second
  };
  // The same car goes down through the rows. Smoke is still off at 35 percent and runs at 20, so
  // its start lies between the two, and it is densest with no health left.
  for (const Row row : {Row{1.0f, 0.0f}, Row{0.35f, 0.0f}, Row{0.2f, 20.0f}, Row{0.0f, 60.0f}}) {
    // The cast drops the fraction: with a maximum of 150, 0.35 gives 52 points, not 52.5. The
    // tolerance of 0.5 on the rate takes up such rounding.
    stats.hp = static_cast<int>(row.health * static_cast<float>(stats.maxHp()));
    Step();
    EXPECT_NEAR(smoke->emission().rateOverTime.constant, row.rate, 0.5f) << "at " << row.health;
  }
}

}  // namespace
}  // namespace tarmac::test
