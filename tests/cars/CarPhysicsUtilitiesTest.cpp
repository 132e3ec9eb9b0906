// The small physics helpers of cars: the centre-of-mass shift on the axle loads, the brake caliper
// held still by the wheel listener, the parked car's sleeping wheels, explosion pushes and the
// speed label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cars/AutoCOMPosition.hpp"
#include "cars/ParkingCarHelper.hpp"
#include "cars/PhysicHelper.hpp"
#include "cars/SpeedMeter.hpp"
#include "cars/WheelCaliperTur.hpp"
#include "data/WheelBase.hpp"
#include "data/WheelDatasListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/EngineFixture.hpp"
#include "vehicle/CarBuilder.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// A runtime with a wide flat ground.
class CarPhysicsTest : public EngineTest {
 protected:
  // Built in the constructor, so fixtures that override `SetUp` already find the ground there. The
  // box is 1 m high and centred half a metre down, which puts its top at y = 0.
  CarPhysicsTest() {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->set_position({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->set_size({400.0f, 1.0f, 400.0f});
  }

  // A standard car settled on its springs.
  vehicle::CarController* StandingCar(Vector3 at = {0.0f, 0.05f, 0.0f}) {
    vehicle::CarController* car = vehicle::BuildCar({}, at);
    // One second at 60 frames per second, for the drop of 5 cm and the springs.
    Step(60);
    return car;
  }
};

// ---- centre-of-mass shift ----

class COMShift : public CarPhysicsTest {
 protected:
  // The standard car with its centre of mass marker `z` m ahead of the middle, shifting.
  AutoCOMPosition* ShiftingCar(float z, Vector3 at = {0.0f, 0.05f, 0.0f}) {
    car = vehicle::BuildCar({}, at);
    marker = car->transform()->Find("COM");
    // Added to the built position, so `z` is an offset and 0 leaves the standard car as it is.
    marker->set_localPosition(marker->localPosition() + Vector3{0.0f, 0.0f, z});
    shift = car->gameObject()->AddComponent<AutoCOMPosition>();
    Step(60);  // settled on the springs, still, before it shifts
    // Switched on last, so the marker starts to move with the first frame the test steps itself.
    shift->isUpdate = true;
    return shift;
  }
  float MarkerZ() const { return marker->localPosition().z; }

  vehicle::CarController* car = nullptr;
  engine::Transform* marker = nullptr;
  AutoCOMPosition* shift = nullptr;
};

TEST_F(COMShift, FindsItsPartsByNameOnTheStandardCar) {
  ShiftingCar(0.0f);
  EXPECT_EQ(shift->COM.get(), marker);
  // The wheel colliders are looked up by path here as well, so the test breaks when the builder's
  // names and the component's no longer agree. One front and one rear wheel, on opposite sides,
  // would reveal swapped references.
  const engine::Transform* colliders = car->transform()->Find("Wheel Colliders");
  EXPECT_EQ(shift->wheelFL.get(), colliders->Find("WheelFL")->gameObject()->GetComponent<vehicle::WheelCollider>());
  EXPECT_EQ(shift->wheelRR.get(), colliders->Find("WheelRR")->gameObject()->GetComponent<vehicle::WheelCollider>());
}

TEST_F(COMShift, MovesAwayFromTheHeavierAxleByTheFrameTime) {
  struct Case {
    float start;
    float perFrame;  // m per frame of 1/60 s
  };
  // A marker ahead of the middle loads the front axle and moves back at 1 m/s, one behind it moves
  // forward. Twelve frames make 0.2 m, so the marker goes from 0.5 to 0.3 and does not reach the
  // middle, where the direction could turn.
  for (const Case c : {Case{0.5f, -1.0f / 60.0f}, Case{-0.5f, 1.0f / 60.0f}}) {
    SCOPED_TRACE(c.start);
    // Puts the two cars at x = 10 and x = -10, so the second does not stand in the first.
    ShiftingCar(c.start, {c.start * 20.0f, 0.05f, 0.0f});
    const float before = MarkerZ();
    Step(12);
    EXPECT_NEAR(MarkerZ() - before, 12.0f * c.perFrame, 1e-4f);
  }
}

TEST_F(COMShift, StaysWhileAWheelIsOffTheGround) {
  // After the settling second and the twelve frames the car has fallen only about 7 m of the 30,
  // so no wheel touches the ground during the check.
  ShiftingCar(0.5f, {0.0f, 30.0f, 0.0f});
  const float before = MarkerZ();
  Step(12);
  EXPECT_EQ(MarkerZ(), before);
}

TEST_F(COMShift, RetriesFindingItsPartsEveryFrame) {
  GameObject* root = GameObject::Create("Bare");
  auto* bare = root->AddComponent<AutoCOMPosition>();
  bare->isUpdate = true;
  Step();
  EXPECT_FALSE(bare->COM);
  // Created only after a search has already failed; a component that looked once at its start
  // would never find it.
  GameObject* com = GameObject::Create("COM", root->transform());
  Step(5);
  EXPECT_EQ(bare->COM.get(), com->transform());
  EXPECT_EQ(com->transform()->localPosition(), Vector3::zero()) << "no wheels: no shift";
}

// ---- brake caliper ----

class Caliper : public CarPhysicsTest {
 protected:
  // A wheel template whose model carries a caliper child (unless `withCaliper` is off), under
  // "Wheels/<id>".
  static WheelBase Wheel(const std::string& id, bool withCaliper = true) {
    // The factory runs later, when the listener asks for the model, so it captures the flag by
    // value. The caliper child is made before the component that looks for it.
    engine::Resources::RegisterPrefab("Wheels/" + id, [withCaliper](engine::Transform* parent) {
      GameObject* model = GameObject::Create("Rim", parent);
      if (withCaliper) GameObject::Create("CaliperTur", model->transform());
      model->AddComponent<WheelCaliperTur>();
      return model;
    });
    WheelBase wheel;
    wheel.id = id;
    wheel.name = id;
    // Path and id together must give the key registered above, for example "Wheels/sport".
    wheel.resoucePath = "Wheels";
    return wheel;
  }

  // Car root / "Wheel Models" / anchor, with the wheel listener on the root.
  void SetUp() override {
    // The model is placed below the anchor, which makes "Wheel Models" its grandparent. That is
    // the level the caliper is moved to, so all three levels are needed.
    GameObject* root = GameObject::Create("Car");
    models = GameObject::Create("Wheel Models", root->transform())->transform();
    anchor = GameObject::Create("WheelFL_Model", models)->transform();
    anchor->set_localPosition({-0.8f, 0.34f, 1.3f});
    listener = root->AddComponent<WheelDatasListener>();
    // One wheel position, and therefore one entry in the listener's `objectList`.
    listener->wheelPosList.emplace_back(anchor);
  }

  engine::Transform* models = nullptr;
  engine::Transform* anchor = nullptr;
  WheelDatasListener* listener = nullptr;
};

TEST_F(Caliper, TheListenersNewWheelKeepsItsCaliperOffTheSpinAndTakesItAlongWhenReplaced) {
  WheelBase sport = Wheel("sport");
  listener->OnDataChanged(&sport);
  ASSERT_EQ(listener->objectList.size(), 1u);
  // No frame has run since the data change, so the caliper must have been found and moved within
  // that call.
  auto* holder = listener->objectList[0]->GetComponent<WheelCaliperTur>();
  engine::Transform* caliper = holder->caliperTur.get();
  ASSERT_TRUE(caliper);
  EXPECT_EQ(caliper->parent(), models) << "beside the spinning anchor, not under it";
  EXPECT_EQ(caliper->position(), anchor->position());
  // Stands for the spinning wheel. A caliper still below the anchor would turn with it.
  anchor->set_localRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  EXPECT_EQ(caliper->rotation(), engine::Quaternion::identity());

  // The reference reads as empty once its object is destroyed, which makes it usable for the check
  // after the swap.
  const engine::Ref<engine::Transform> old = caliper;
  WheelBase plain = Wheel("plain", false);
  listener->OnDataChanged(&plain);
  Step();
  EXPECT_FALSE(old) << "the caliper goes with its wheel model";
  // The caliper no longer hangs below its model, so removing the model alone would leave it here
  // as a second child.
  EXPECT_EQ(models->childCount(), 1) << "only the anchor is left";
  EXPECT_FALSE(listener->objectList[0]->GetComponent<WheelCaliperTur>()->caliperTur);
}

TEST_F(Caliper, AModelWithoutGrandparentStaysAsItIs) {
  // A root object has no parent, let alone a grandparent. No listener is involved, so the method
  // is called directly.
  GameObject* model = GameObject::Create("Loose");
  GameObject* caliper = GameObject::Create("CaliperTur", model->transform());
  model->AddComponent<WheelCaliperTur>()->SetWheelCaliperTur();
  EXPECT_EQ(caliper->transform()->parent(), model->transform());
}

// ---- parked car ----

class ParkedCar : public CarPhysicsTest {
 protected:
  // A standard car parked at the origin with a convex collider on each wheel model, a trigger
  // around it and the helper; a kinematic visitor far away.
  void SetUp() override {
    // The car settles before the helper is added, while its wheel colliders still carry it.
    vehicle::CarController* car = StandingCar();
    engine::GameObject* root = car->gameObject();
    // The trigger reaches 3 m to each side: a visitor at x = 2 is inside it, one at x = 50 far
    // outside.
    root->AddComponent<engine::BoxCollider>()->set_size({6.0f, 3.0f, 8.0f});
    root->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
    helper = root->AddComponent<ParkingCarHelper>();
    // A closed box of 0.4 by 0.6 by 0.6 m: eight corners and twelve triangles, two for each face.
    const auto cube = engine::CollisionMesh::Create(
        {{-0.2f, -0.3f, -0.3f}, {0.2f, -0.3f, -0.3f}, {-0.2f, 0.3f, -0.3f}, {0.2f, 0.3f, -0.3f},
         {-0.2f, -0.3f, 0.3f}, {0.2f, -0.3f, 0.3f}, {-0.2f, 0.3f, 0.3f}, {0.2f, 0.3f, 0.3f}},
        {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7, 0, 4, 1, 1, 4, 5, 2, 3, 6, 3, 7, 6});
    for (const vehicle::CarWheel& wheel : car->wheels) {
      // The three lists are filled in the same pass, so one index means the same wheel in all of
      // them. The checks below rely on that.
      helper->wheelColliders.emplace_back(wheel.wheelCollider);
      auto* mesh = wheel.wheelModel->AddComponent<engine::MeshCollider>();
      mesh->set_convex(true);
      mesh->set_sharedMesh(cube);
      helper->wheelMeshs.emplace_back(mesh);
      helper->wheelTransforms.emplace_back(wheel.wheelModel->transform());
    }
    visitor = GameObject::Create("Visitor");
    visitor->transform()->set_position({50.0f, 1.0f, 0.0f});
    // Kinematic, so it neither falls nor gets pushed and stays where the test puts it.
    visitor->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    visitor->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
    Step();
  }

  // Awake means that every wheel collider is on and every mesh collider off. A mixed state is
  // neither awake nor asleep, so a false answer here does not imply the other.
  bool WheelsAwake() const {
    for (std::size_t i = 0; i < helper->wheelColliders.size(); ++i)
      if (!helper->wheelColliders[i]->enabled() || helper->wheelMeshs[i]->enabled()) return false;
    return true;
  }
  bool WheelsAsleep() const {
    for (std::size_t i = 0; i < helper->wheelColliders.size(); ++i)
      if (helper->wheelColliders[i]->enabled() || !helper->wheelMeshs[i]->enabled()) return false;
    return true;
  }
  void VisitorTo(Vector3 position) {
    visitor->transform()->set_position(position);
    // A frame of 1/60 s is shorter than the physics step of 0.02 s and may hold none. Three frames
    // make 0.05 s, enough for two steps to notice the overlap.
    Step(3);
  }

  ParkingCarHelper* helper = nullptr;
  GameObject* visitor = nullptr;
};

TEST_F(ParkedCar, SleepsUntilAPlayerTaggedColliderComesAndAfterItLeaves) {
  EXPECT_FALSE(helper->isInteractive);
  EXPECT_TRUE(WheelsAsleep());

  VisitorTo({2.0f, 1.0f, 0.0f});
  EXPECT_TRUE(WheelsAsleep()) << "an untagged collider is no player";
  // Leaves before it gets the tag, so that the tagged visit begins with an entry of its own.
  VisitorTo({50.0f, 1.0f, 0.0f});

  visitor->set_tag("Player");
  VisitorTo({2.0f, 1.0f, 0.0f});
  EXPECT_TRUE(helper->isInteractive);
  EXPECT_TRUE(WheelsAwake());
  Vector3 position;
  engine::Quaternion rotation;
  // The wheel's pose is read from the collider itself and must match the model exactly, not just
  // nearly.
  helper->wheelColliders[2]->GetWorldPose(position, rotation);
  EXPECT_EQ(helper->wheelTransforms[2]->position(), position) << "the models follow the wheels";

  VisitorTo({50.0f, 1.0f, 0.0f});
  EXPECT_FALSE(helper->isInteractive);
  EXPECT_TRUE(WheelsAsleep());
}

// ---- explosions ----

TEST_F(CarPhysicsTest, AnExplosionPushesEachBodyOncePerColliderOfItsOwnOnTheLayers) {
  // A floating body with a box collider on its own object, or on a child when not `own`.
  const auto body = [](const char* name, Vector3 at, int layer, bool own = true) {
    GameObject* object = GameObject::Create(name);
    object->transform()->set_position(at);
    auto* rigid = object->AddComponent<engine::Rigidbody>();
    rigid->set_useGravity(false);
    GameObject* holder = own ? object : GameObject::Create("Shell", object->transform());
    // The layer goes on the object that has the collider, which is the child when `own` is false.
    holder->set_layer(layer);
    holder->AddComponent<engine::BoxCollider>();
    return rigid;
  };
  // Two colliders on one object, the box and the sphere added below, make this body appear twice
  // in the list. All three bodies stand 2 m from the centre, so only the layer and the place of
  // the collider tell them apart.
  engine::Rigidbody* twice = body("Twice", {2.0f, 5.0f, 0.0f}, 8);
  twice->gameObject()->AddComponent<engine::SphereCollider>()->set_center({0.0f, 0.0f, 0.3f});
  engine::Rigidbody* otherLayer = body("OtherLayer", {-2.0f, 5.0f, 0.0f}, 9);
  engine::Rigidbody* childCollider = body("ChildCollider", {0.0f, 5.0f, 2.0f}, 8, false);
  Step();

  std::vector<engine::Rigidbody*> pushed;
  // The mask selects layer 8 alone, which leaves out the body on layer 9.
  PhysicHelper::ExplosioWithOnDoing({0.0f, 5.0f, 0.0f}, 10.0f, 500.0f, 1 << 8,
                                    [&pushed](engine::Rigidbody* rigid) { pushed.push_back(rigid); });
  EXPECT_EQ(pushed, (std::vector<engine::Rigidbody*>{twice, twice}));
  Step();
  EXPECT_GT(twice->velocity().x, 0.0f) << "away from the centre";
  // Exact zero is a fair demand, as gravity is off and nothing else acts on the bodies.
  EXPECT_EQ(otherLayer->velocity(), Vector3::zero());
  EXPECT_EQ(childCollider->velocity(), Vector3::zero()) << "the collider's own object has no body";

  PhysicHelper::Explosion({0.0f, 5.0f, 0.0f}, 10.0f, 500.0f, 1 << 9);
  Step();
  // This body stands at x = -2, so away from the centre means a negative speed.
  EXPECT_LT(otherLayer->velocity().x, 0.0f);
}

// ---- speed label ----

TEST_F(CarPhysicsTest, TheSpeedLabelShowsAtLeastTwoWholeDigits) {
  auto* label = GameObject::Create("Speed")->AddComponent<engine::ui::Text>();
  auto* meter = label->gameObject()->AddComponent<SpeedMeter>();
  meter->speedText = label;
  struct Case {
    float speed;
    const char* text;
  };
  // Speeds are rounded to the nearest whole number, with 0.5 going up to 1, and filled with a zero
  // to two digits. Two is the minimum, not the limit: 123.6 shows as "124".
  for (const Case c : {Case{0.0f, "00"}, Case{5.0f, "05"}, Case{7.4f, "07"}, Case{0.5f, "01"}, Case{123.6f, "124"}}) {
    meter->SetTextSpeed(c.speed);
    EXPECT_EQ(label->text(), c.text) << c.speed;
  }
}

}  // namespace
}  // namespace tarmac::test
