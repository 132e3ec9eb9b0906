// The listeners on car models: wheel models per anchor, body paint and its flash, rust on shared
// materials, glass, and the vehicle listener that dresses an owned vehicle's model.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GlassDatasListener.hpp"
#include "data/PaintDatas.hpp"
#include "data/PaintDatasListener.hpp"
#include "data/VehicleDatas.hpp"
#include "data/VehicleDatasListener.hpp"
#include "data/WheelDatas.hpp"
#include "data/WheelDatasListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Transform;

// The materials are created with these names and the listeners are told to write to them, so both
// sides must use the same constants.
constexpr const char* kColor = "_Color";
constexpr const char* kRust = "_Rust";

// The path serves as both resource key and material name. Passing {kColor} alone gives a material
// without the rust property.
Material* NewMaterial(const std::string& path, std::vector<std::string> properties = {kColor, kRust}) {
  return engine::Resources::Register(path, std::make_unique<Material>(path, "Car", std::move(properties)));
}

class CatalogueListenersTest : public HubTest {
 protected:
  // Wheel templates "wheel_a" and "wheel_b"; both models of a wheel share one material.
  void SetUp() override {
    HubTest::SetUp();
    for (const char* id : {"wheel_a", "wheel_b"}) {
      // Made outside the template function, so that every model built from it points at the same
      // material. Made inside, three anchors would give three materials and the check for a single
      // rusty one would fail.
      Material* material = NewMaterial(std::string("mat_") + id);
      // Both captures are by value because the function runs long after this loop has ended; id
      // points at a string literal, which stays valid.
      engine::Resources::RegisterPrefab(id, [id, material](Transform* parent) {
        GameObject* model = GameObject::Create(std::string("model_") + id, parent);
        model->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
        return model;
      });
    }
  }

  // Builds a car with the given number of wheel anchors as its children; 0 is allowed and suits
  // tests that fill the material list by hand. The straight curve from (0, 0) to (1, 1) passes
  // rust values through unchanged.
  static WheelDatasListener* WheelsWithAnchors(int anchors) {
    GameObject* car = GameObject::Create("Car");
    auto* wheels = car->AddComponent<WheelDatasListener>();
    for (int i = 0; i < anchors; ++i)
      wheels->wheelPosList.emplace_back(GameObject::Create("Anchor" + std::to_string(i), car->transform())->transform());
    wheels->colorRustyName = kRust;
    wheels->rustyCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return wheels;
  }

  // Lists the model names anchor by anchor, so an old model left beside a new one shows up as an
  // extra entry.
  static std::vector<std::string> ModelsUnder(const WheelDatasListener& wheels) {
    std::vector<std::string> names;
    for (const auto& anchor : wheels.wheelPosList)
      for (int i = 0; i < anchor->childCount(); ++i) names.push_back(anchor->GetChild(i)->gameObject()->name());
    return names;
  }

  // The id must match a registered template, since that decides which model appears; the name is
  // what the listener logs.
  static WheelBase Wheel(const std::string& id) {
    WheelBase wheel;
    wheel.id = id;
    wheel.name = "Wheel " + id;
    return wheel;
  }
};

TEST_F(CatalogueListenersTest, AWheelChangeReplacesTheModelUnderEveryAnchor) {
  WheelDatasListener* wheels = WheelsWithAnchors(3);
  WheelBase a = Wheel("wheel_a");
  WheelBase b = Wheel("wheel_b");

  wheels->OnDataChanged(&a);
  Step();
  EXPECT_EQ(ModelsUnder(*wheels), std::vector<std::string>(3, "model_wheel_a"));
  ASSERT_EQ(wheels->rustyMaterials.size(), 1u) << "one shared material, listed once";
  EXPECT_EQ(wheels->rustyMaterials[0].get(), engine::Resources::Load<Material>("mat_wheel_a"));
  EXPECT_TRUE(log->Contains("Wheel OnDataChanged: Wheel wheel_a"));

  // The first change logged this very line, so without clearing the check below would find the old
  // entry.
  log->Clear();
  wheels->OnDataChanged(&a);
  // Null is ignored as well: it neither removes the three models nor forgets the wheel.
  wheels->OnDataChanged(nullptr);
  Step();
  EXPECT_EQ(ModelsUnder(*wheels).size(), 3u);
  EXPECT_FALSE(log->Contains("Wheel OnDataChanged: Wheel wheel_a")) << "the wheel shown changes nothing";

  wheels->OnDataChanged(&b);
  // The models are counted after a frame, so the check holds whether a replaced model goes at once
  // or at the end of the frame.
  Step();
  EXPECT_EQ(ModelsUnder(*wheels), std::vector<std::string>(3, "model_wheel_b"));
  // Still 3 and not 6: the list is rebuilt for the new wheel, as is the list of rusty materials.
  EXPECT_EQ(wheels->objectList.size(), 3u);
  EXPECT_EQ(wheels->rustyMaterials[0].get(), engine::Resources::Load<Material>("mat_wheel_b"));
}

TEST_F(CatalogueListenersTest, ListenersFollowTheCatalogueOnlyWhileOnAndLeaveNoHandlerBehind) {
  WheelDatasListener* wheels = WheelsWithAnchors(1);
  WheelDatas catalogue;
  catalogue.list = {Wheel("wheel_a"), Wheel("wheel_b")};
  // The event is static and shared by all wheel catalogues, so a handler left behind would outlive
  // this test's objects. The count before the listener is switched on is the baseline to return
  // to.
  auto& changed = ItemDatas<WheelBase>::OnChanged();
  const std::size_t before = changed.Count();

  wheels->set_isListener(true);
  wheels->set_isListener(true);
  catalogue.SetChanged(&catalogue.list[0]);
  EXPECT_EQ(wheels->wheelBase, &catalogue.list[0]);
  wheels->set_isListener(false);
  EXPECT_EQ(changed.Count(), before) << "one switch-off undoes any number of switch-ons";
  // Switched off, the listener misses this change and keeps the first wheel.
  catalogue.SetChanged(&catalogue.list[1]);
  EXPECT_EQ(wheels->wheelBase, &catalogue.list[0]);

  wheels->set_isListener(true);
  // Destroyed while still switched on, so the listener itself has to take its handler off the
  // event.
  engine::DestroyImmediate(wheels->gameObject());
  EXPECT_EQ(changed.Count(), before);
  // Raised once more with the listener gone: a leftover handler would run on a destroyed
  // component.
  catalogue.SetChanged(&catalogue.list[1]);
}

// One call of SetRusty and the rust value the material should hold afterwards.
struct RustCase {
  const char* name;
  float value;
  bool force;
  float written;  // -1: nothing written
};

class RustWrites : public CatalogueListenersTest, public ::testing::WithParamInterface<RustCase> {};

TEST_P(RustWrites, OnlyOnRustOrWhenForcedAndOnlyWhereTheMaterialHasTheProperty) {
  WheelDatasListener* wheels = WheelsWithAnchors(0);
  Material* rusty = NewMaterial("rusty");
  Material* plain = NewMaterial("plain", {kColor});
  wheels->rustyCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);  // 0.75 maps beyond 1
  // The null entry has to be stepped over without stopping the writes to the others.
  wheels->rustyMaterials = {rusty, plain, nullptr};
  // The curve gives nothing below 0 for these inputs, so -1 still being there means that nothing
  // was written.
  rusty->SetFloat(kRust, -1.0f);
  // The number is kept even though this material does not declare the property, so a write that
  // skipped the property check would be seen.
  plain->SetFloat(kRust, -1.0f);

  wheels->SetRusty(GetParam().value, GetParam().force);
  EXPECT_FLOAT_EQ(rusty->GetFloat(kRust), GetParam().written);
  EXPECT_FLOAT_EQ(plain->GetFloat(kRust), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Listeners, RustWrites,
                         ::testing::Values(RustCase{"NoRustNotForced", 0.0f, false, -1.0f},
                                           RustCase{"NoRustForced", 0.0f, true, 0.0f},
                                           RustCase{"SomeRust", 0.25f, false, 0.5f},
                                           RustCase{"ClampedToOne", 0.75f, false, 1.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatalogueListenersTest, PaintColoursTheBodyClearsTheOldRustAndFlashesOnUpgrades) {
  Material* body = NewMaterial("body");
  auto* paints = GameObject::Create("Car")->AddComponent<PaintDatasListener>();
  paints->colorName = kColor;
  paints->materials = {body, nullptr};
  paints->colorRustyName = kRust;
  // The same material is in both lists, so one object shows the paint as well as the rust.
  paints->rustyMaterials = {body};
  PaintBase red;
  red.name = "Red";
  red.color = engine::Color::red();
  PaintBase blue = red;
  blue.name = "Blue";
  blue.color = engine::Color::blue();

  paints->OnDataChanged(&red);
  EXPECT_EQ(body->GetColor(kColor), engine::Color::red());
  body->SetFloat(kRust, 0.7f);
  paints->OnDataChanged(&blue);
  EXPECT_EQ(body->GetColor(kColor), engine::Color::blue());
  EXPECT_FLOAT_EQ(body->GetFloat(kRust), 0.0f) << "a new paint starts without rust";
  EXPECT_TRUE(log->Contains("Paint OnDataChanged: Blue"));

  VehicleBase car;
  // This car has no link to the painted body: the flash comes from the upgrade event that all
  // vehicles share, and a null item is enough to start it.
  car.SetUpgradeChanged(nullptr);
  Step(15);  // 0.25 s: white
  // Blue has no red in it, so a high red value can only come from the flash.
  EXPECT_GT(body->GetColor(kColor).r, 0.9f);
  // It starts while the body is still white. If it took the colour of that moment as the one to
  // return to, the body would stay white.
  car.SetUpgradeChanged(nullptr);  // a second flash completes the first at once
  // 60 steps are one second, enough for the second flash to run out.
  Step(60);
  EXPECT_EQ(body->GetColor(kColor), engine::Color::blue()) << "the flash ends on the paint";

  paints->set_enabled(false);
  car.SetUpgradeChanged(nullptr);
  Step(15);
  EXPECT_EQ(body->GetColor(kColor), engine::Color::blue()) << "a disabled body does not flash";
}

TEST_F(CatalogueListenersTest, GlassSwapsTheWindowMaterialAndAGlassWithoutOneIsOnlyRemembered) {
  GameObject* car = GameObject::Create("Car");
  auto* window = GameObject::Create("Window", car->transform())->AddComponent<engine::MeshRenderer>();
  Material* clear = NewMaterial("clear");
  window->set_sharedMaterial(clear);
  auto* glass = car->AddComponent<GlassDatasListener>();
  // The null renderer must be passed over when the material is swapped.
  glass->renderList = {window, nullptr};

  // It has no material, so the window keeps the clear one while the listener still records the
  // glass as its current one.
  GlassBase none;
  none.name = "None";
  glass->OnDataChanged(&none);
  EXPECT_EQ(window->sharedMaterial(), clear);
  EXPECT_EQ(glass->glassBase, &none);
  EXPECT_TRUE(log->Contains("Glass OnDataChanged: None"));

  GlassBase tint;
  tint.name = "Tint";
  tint.material = NewMaterial("tint");
  glass->OnDataChanged(&tint);
  EXPECT_EQ(window->sharedMaterial(), tint.material.get());
}

// The hub's vehicles "car_a" (the starter) and "car_b", whose template carries both listeners.
class VehicleListenerTest : public CatalogueListenersTest {
 protected:
  // Templates and chosen specials are in place before any garage is created, because a garage
  // builds its model as soon as it is activated.
  void SetUp() override {
    CatalogueListenersTest::SetUp();
    for (const char* id : {"car_a", "car_b"})
      engine::Resources::RegisterPrefab(std::string("Vehicles/") + id, [](Transform* parent) {
        GameObject* car = GameObject::Create("CarModel", parent);
        auto* wheels = car->AddComponent<WheelDatasListener>();
        wheels->wheelPosList = {GameObject::Create("Anchor", car->transform())->transform()};
        car->AddComponent<PaintDatasListener>();
        return car;
      });
    DataManager* hub = CreateHub();
    // Specials refer to items by display name, "Item wheel_b", and not by id. Both cars choose the
    // second wheel and paint, so a model that merely took the first entry would be noticed.
    for (VehicleBase& car : hub->vehicleDatas->list)
      car._specialList = {{"wheel", "Item wheel_b"}, {"paint", "Item paint_b"}, {"glass", ""}};
    CreateMachine();
    Step();
  }

  // The object is inactive while the component is added, so that isOwner is already set when the
  // listener first becomes active. On an active object it could start with the default and dress
  // the first model by the wrong rule.
  static VehicleDatasListener* Garage(bool isOwner = false) {
    GameObject* garage = GameObject::Create("Garage");
    garage->SetActive(false);
    auto* listener = garage->AddComponent<VehicleDatasListener>();
    listener->isOwner = isOwner;
    garage->SetActive(true);
    return listener;
  }
};

TEST_F(VehicleListenerTest, AnOwnedVehiclesModelShowsAndFollowsItsChosenWheelAndPaint) {
  VehicleDatasListener* garage = Garage();
  VehicleBase* starter = DataManager::VehicleDatas()->current();
  ASSERT_EQ(garage->currentData, starter);
  GameObject* model = garage->currentGO.get();
  ASSERT_NE(model, nullptr);
  auto* wheels = model->GetComponent<WheelDatasListener>();
  auto* paints = model->GetComponent<PaintDatasListener>();
  // Nothing here calls the wheel or paint listener directly; the garage passed the vehicle's
  // choice on when it built the model.
  EXPECT_EQ(wheels->wheelBase, &DataManager::WheelDatas()->list[1]);
  EXPECT_EQ(paints->painBase, &DataManager::PaintDatas()->list[1]);
  EXPECT_TRUE(wheels->isListener() && paints->isListener());

  // The model follows through the shared catalogue event, within the call and without a frame in
  // between.
  DataManager::WheelDatas()->SetChanged(&DataManager::WheelDatas()->list[0]);
  EXPECT_EQ(wheels->wheelBase, &DataManager::WheelDatas()->list[0]);
}

TEST_F(VehicleListenerTest, AVehicleNotOwnedKeepsTheTemplatesLookUnlessTheGarageTreatsAllAsOwned) {
  VehicleDatasListener* garage = Garage();
  VehicleBase* other = &DataManager::VehicleDatas()->list[1];
  // The rest of the test means nothing if the second car is owned, so this is checked first.
  ASSERT_FALSE(other->isOwner);
  // Held as a Ref and not as a raw pointer, because a Ref reads as false once its object is
  // destroyed.
  const engine::Ref<GameObject> starterModel = garage->currentGO;
  garage->OnDataChanged(other);
  Step();
  EXPECT_FALSE(starterModel) << "the model shown before is gone";
  auto* wheels = garage->currentGO->GetComponent<WheelDatasListener>();
  // The car's specials do name a wheel, but it is not put on while the car is not owned.
  EXPECT_EQ(wheels->wheelBase, nullptr);
  EXPECT_FALSE(wheels->isListener());

  // The same car, still not owned, is shown again; only the garage's flag differs, so the flag
  // alone brings the wheel on.
  VehicleDatasListener* showroom = Garage(/*isOwner=*/true);
  showroom->OnDataChanged(other);
  EXPECT_NE(showroom->currentGO->GetComponent<WheelDatasListener>()->wheelBase, nullptr);
}

}  // namespace
}  // namespace tarmac::test
