/*
 * Checks which enter, stay and exit callbacks reach which objects as bodies move, part or are
 * switched off. Probes put on the objects add a line for each callback to the shared events list,
 * the receiver first, as in "Zone trigger-enter Car". The tests advance the scene with Simulate
 * and then count those lines or look at their order. An object without a probe leaves no lines of
 * its own, so a missing line means something only where a probe was attached before the steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "tests/engine/physics/PhysicsScene.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

class ContactReporterTest : public PhysicsTest {
 protected:
  // Matches whole lines, so the two sides of one contact are counted separately.
  int Count(const std::string& line) const { return static_cast<int>(std::count(events.begin(), events.end(), line)); }

  // A static trigger box "Zone" (2 m) at the origin.
  GameObject* Zone() {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
    Probe(zone);
    return zone;
  }

  // A weightless sphere "Car" with a body.
  GameObject* Car(Vector3 position, Vector3 velocity) {
    GameObject* car = Sphere("Car", position, 0.5f, 1.0f);
    auto* body = car->GetComponent<Rigidbody>();
    // Without gravity the car keeps its height, and its position follows from speed and step count
    // alone.
    body->set_useGravity(false);
    body->set_velocity(velocity);
    Probe(car);
    return car;
  }
};

TEST_F(ContactReporterTest, TriggerReportsEnterStayAndExitOnBothSides) {
  Zone();
  Car({-4, 0, 0}, {5, 0, 0});
  // At 5 m/s the car covers 0.1 m a step, so 80 steps take it from -4 to 4, well clear of the zone
  // on the far side.
  Simulate(80);

  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events[0], "Zone trigger-enter Car");
  EXPECT_EQ(events[1], "Car trigger-enter Zone");
  // The size check above keeps this subtraction from wrapping round.
  EXPECT_EQ(events[events.size() - 2], "Zone trigger-exit Car");
  EXPECT_EQ(events.back(), "Car trigger-exit Zone");
  EXPECT_EQ(Count("Zone trigger-enter Car"), 1);
  EXPECT_EQ(Count("Car trigger-exit Zone"), 1);
  // Overlapping for 3 m at 5 m/s: about 30 steps, the first of which is the enter.
  EXPECT_NEAR(Count("Zone trigger-stay Car"), 29, 2);
  EXPECT_EQ(Count("Zone trigger-stay Car"), Count("Car trigger-stay Zone"));
  // Between the two enters at the front and the two exits at the back there may be stays only.
  for (size_t i = 2; i + 2 < events.size(); ++i) EXPECT_NE(events[i].find("trigger-stay"), std::string::npos) << i;
}

enum class SwitchOff { DeactivateCar, DisableCarCollider, DestroyCar, DeactivateZone, DisableZoneInItsEnter };

struct SwitchOffCase {
  const char* name;
  SwitchOff how;
  bool reenters;  // switched back on while still inside: a new enter
};

class SwitchOffInsideTest : public ContactReporterTest, public ::testing::WithParamInterface<SwitchOffCase> {};

// Switches the collider off from inside its own trigger callback, as a one-shot pickup does.
class DisableOnEnter : public engine::MonoBehaviour {
 public:
  void OnTriggerEnter(engine::Collider*) override { GetComponent<engine::Collider>()->set_enabled(false); }
};

TEST_P(SwitchOffInsideTest, ReportsNoExit) {
  const SwitchOffCase& c = GetParam();
  GameObject* zone = Zone();
  // Starts at rest inside the zone, so without the switch-off the overlap would last for the whole
  // test.
  GameObject* car = Car({0.2f, 0, 0}, {0, 0, 0});
  if (c.how == SwitchOff::DisableZoneInItsEnter) zone->AddComponent<DisableOnEnter>();
  Simulate(5);
  ASSERT_EQ(Count("Car trigger-enter Zone"), 1);
  ASSERT_EQ(Count("Zone trigger-enter Car"), 1);

  // Five steps have run, yet there are just the two enters: no stay and no exit follow. The car
  // still hears its own enter although the zone went off during the same step.
  if (c.how == SwitchOff::DisableZoneInItsEnter) {
    EXPECT_EQ(events.size(), 2u);
  }
  auto* carCollider = car->GetComponent<engine::SphereCollider>();
  switch (c.how) {
    case SwitchOff::DeactivateCar: car->SetActive(false); break;
    case SwitchOff::DisableCarCollider: carCollider->set_enabled(false); break;
    // From here on car and carCollider dangle. The second switch must leave them alone in this
    // case.
    case SwitchOff::DestroyCar: engine::DestroyImmediate(car); break;
    case SwitchOff::DeactivateZone: zone->SetActive(false); break;
    case SwitchOff::DisableZoneInItsEnter: break;
  }
  // Silence is measured from here: the ten steps that follow must add no line at all, neither a
  // stay nor a late exit.
  const size_t before = events.size();
  Simulate(10);
  EXPECT_EQ(events.size(), before) << events.back();

  // Switches back on what was switched off. A destroyed car cannot return, and the zone that
  // disabled itself stays off, so those two cases expect no second enter.
  switch (c.how) {
    case SwitchOff::DeactivateCar: car->SetActive(true); break;
    case SwitchOff::DisableCarCollider: carCollider->set_enabled(true); break;
    case SwitchOff::DeactivateZone: zone->SetActive(true); break;
    case SwitchOff::DestroyCar:
    case SwitchOff::DisableZoneInItsEnter: break;
  }
  Simulate(3);
  // The car never moved, so a second enter can only come from the contact being treated as new.
  EXPECT_EQ(Count("Car trigger-enter Zone"), c.reenters ? 2 : 1);
  EXPECT_EQ(Count("Car trigger-exit Zone"), 0);
  EXPECT_EQ(Count("Zone trigger-exit Car"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ContactReporter, SwitchOffInsideTest,
    ::testing::Values(SwitchOffCase{"DeactivateCar", SwitchOff::DeactivateCar, true},
                      SwitchOffCase{"DisableCarCollider", SwitchOff::DisableCarCollider, true},
                      SwitchOffCase{"DestroyCar", SwitchOff::DestroyCar, false},
                      SwitchOffCase{"DeactivateZone", SwitchOff::DeactivateZone, true},
                      SwitchOffCase{"DisableZoneInItsEnter", SwitchOff::DisableZoneInItsEnter, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Wakes a neighbouring prop while a body is inside its trigger, as a dormant prop's volume does: the
// prop gets a body and its collider at the enter and goes back to sleep at the exit.
class WakeNeighbour : public engine::MonoBehaviour {
 public:
  GameObject* prop = nullptr;
  void OnTriggerEnter(engine::Collider*) override {
    auto* body = prop->GetComponent<Rigidbody>();
    // The body is added at the first enter and kept from then on. Later enters reuse it, which is
    // why the settings below undo what OnTriggerExit did.
    if (!body) body = prop->AddComponent<Rigidbody>();
    body->set_useGravity(false);
    body->set_isKinematic(false);
    body->set_detectCollisions(true);
    prop->GetComponent<engine::BoxCollider>()->set_enabled(true);
  }
  void OnTriggerExit(engine::Collider*) override {
    prop->GetComponent<engine::BoxCollider>()->set_enabled(false);
    auto* body = prop->GetComponent<Rigidbody>();
    // The body is not removed, just made kinematic and taken out of collision detection.
    body->set_isKinematic(true);
    body->set_detectCollisions(false);
  }
};

TEST_F(ContactReporterTest, ANeighbourWokenInsideATriggerLeavesItsEnterAndExitIntact) {
  GameObject* zone = Zone();
  // At z = 3 the prop is outside the zone and off the car's line, so it touches neither. What is
  // tested is the effect of adding a body and enabling a collider from within a callback.
  GameObject* prop = Box("Prop", {0, 0, 3}, {0.5f, 0.5f, 0.5f});
  prop->GetComponent<engine::BoxCollider>()->set_enabled(false);
  zone->AddComponent<WakeNeighbour>()->prop = prop;
  GameObject* car = Car({-4, 0, 0}, {5, 0, 0});
  Simulate(80);
  EXPECT_EQ(Count("Zone trigger-enter Car"), 1);
  EXPECT_EQ(Count("Zone trigger-exit Car"), 1) << "the car drove out";
  ASSERT_TRUE(prop->GetComponent<Rigidbody>());
  EXPECT_TRUE(prop->GetComponent<Rigidbody>()->isKinematic()) << "back to sleep";

  // Back through the volume: the sleeping prop's body keeps the volume hearing the car.
  car->GetComponent<Rigidbody>()->set_velocity({-5, 0, 0});
  // Reversed for the same 80 steps, the car goes from 4 back to -4. The counts run on from the
  // first pass, hence 2.
  Simulate(80);
  EXPECT_EQ(Count("Zone trigger-enter Car"), 2);
  EXPECT_EQ(Count("Zone trigger-exit Car"), 2);
}

TEST_F(ContactReporterTest, TriggersNeedABodyOnOneSide) {
  Zone();
  // Overlaps the zone, but neither object has a Rigidbody, so nothing is reported.
  Box("Wall", {0.5f, 0, 0}, {1, 1, 1});
  Simulate(5);
  EXPECT_TRUE(events.empty());

  GameObject* lift = Box("Lift", {-0.5f, 0, 0}, {1, 1, 1}, 1.0f);
  // A kinematic body is enough to make the trigger report.
  lift->GetComponent<Rigidbody>()->set_isKinematic(true);
  // The first step gives the enter and the second the stay.
  Simulate(2);
  EXPECT_EQ(Count("Zone trigger-enter Lift"), 1);
  EXPECT_EQ(Count("Zone trigger-stay Lift"), 1);
}

TEST_F(ContactReporterTest, ChildColliderCallbacksReachTheBodyObjectToo) {
  Zone();
  GameObject* car = Car({0.2f, 0, 0}, {0, 0, 0});
  // With the sphere gone, the car object has a body but no collider, so whatever it hears must
  // come from its children.
  runtime->DestroyImmediate(car->GetComponent<engine::SphereCollider>());
  GameObject* tail = GameObject::Create("Tail", car->transform());
  // Puts the tail at x = 4.2, outside the zone, until the body is moved.
  tail->transform()->set_localPosition({4, 0, 0});
  tail->AddComponent<engine::BoxCollider>();
  GameObject* bumper = GameObject::Create("Bumper", car->transform());
  bumper->AddComponent<engine::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
  Probe(bumper);
  // A second probe that is disabled at once. It must stay silent, which the total of three events
  // below confirms.
  Probe(bumper)->set_enabled(false);
  Simulate(1);
  EXPECT_EQ(Count("Zone trigger-enter Bumper"), 1);
  EXPECT_EQ(Count("Bumper trigger-enter Zone"), 1);
  EXPECT_EQ(Count("Car trigger-enter Zone"), 1);
  EXPECT_EQ(events.size(), 3u);

  // The body slides over: the tail comes in while the bumper leaves.
  car->transform()->set_position({-3.8f, 0, 0});
  Simulate(1);
  EXPECT_EQ(Count("Zone trigger-exit Bumper"), 1);
  EXPECT_EQ(Count("Zone trigger-enter Tail"), 1);
  // The body object hears about each child collider separately. The tail brings a second enter
  // although the body as a whole never left the zone.
  EXPECT_EQ(Count("Car trigger-enter Zone"), 2);
  EXPECT_EQ(Count("Car trigger-exit Zone"), 1);
}

TEST_F(ContactReporterTest, CompoundBodiesReportTheCollidersThatTouch) {
  auto twoPart = [&](const std::string& name, float x, float speed) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position({x, 0, 0});
    auto* body = go->AddComponent<Rigidbody>();
    body->set_useGravity(false);
    body->set_velocity({speed, 0, 0});
    // The parts sit 1.5 m below and above the body's origin. As both bodies are built alike, low
    // meets low and high meets high.
    for (int side : {-1, 1}) {
      GameObject* part = GameObject::Create(name + (side < 0 ? "Low" : "High"), go->transform());
      part->transform()->set_localPosition({0, 1.5f * static_cast<float>(side), 0});
      part->AddComponent<engine::BoxCollider>();
    }
    return Probe(go);
  };
  ContactProbe* a = twoPart("A", -2, 2);
  twoPart("B", 2, -2);
  // The centres start 4 m apart and close at 4 m/s. 60 steps are 1.2 s, enough for the bodies to
  // meet.
  Simulate(60);
  EXPECT_EQ(Count("A collision-enter BLow"), 1);
  EXPECT_EQ(Count("A collision-enter BHigh"), 1);
  EXPECT_EQ(Count("A collision-enter BLow") + Count("A collision-enter BHigh"), 2);
  for (const engine::Collision& c : a->collisions) {
    ASSERT_GT(c.contactCount, 0);
    const std::string& self = c.GetContact(0).thisCollider->name();
    // Cutting off the first letter turns ALow and BLow into Low, so matching parts compare equal.
    // This relies on one-letter body names.
    EXPECT_EQ(self.substr(1), c.collider->name().substr(1)) << self << " touching " << c.collider->name();
  }
}

TEST_F(ContactReporterTest, CollisionExitsWhenTheBodiesPart) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  // The crate's underside starts exactly on the ground's top at y = 0, so contact begins without a
  // fall.
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  ContactProbe* probe = Probe(crate);
  Simulate(5);
  ASSERT_EQ(Count("Crate collision-enter Ground"), 1);
  // Five steps leave room for four stays after the enter; three are enough to pass.
  EXPECT_GE(Count("Crate collision-stay Ground"), 3);
  // Moved by hand, so that the contact ends within a single step.
  crate->transform()->set_position({0, 3, 0});
  Simulate(1);
  EXPECT_EQ(events.back(), "Crate collision-exit Ground");
  // An exit has no contact points but still names the other collider. Code that reads
  // GetContact(0) has to check the count first.
  EXPECT_EQ(probe->collisions.back().contactCount, 0);
  EXPECT_EQ(probe->collisions.back().collider->name(), "Ground");
}

}  // namespace
}  // namespace tarmac::test
