// The car's collision side: a crash costs the player's car one point per 10000 N·s of impulse
// (rounded up, at least 2 against a police car), ramming another racer hurts only with full nitro,
// and contact objects get the car through the relays.
#include <gtest/gtest.h>

#include <cmath>

#include "cars/CarContact.hpp"
#include "cars/ContactObjectFeedback.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

class CarContactTest : public DriverTest {
 protected:
  CarContact* MakeContactCar(bool isBot = false) {
    MakeCar(isBot);
    contact = car->gameObject()->AddComponent<CarContact>();
    driver->Run();
    Step();
    return contact;
  }

  // A collision as the car's side sees it, with `other` tagged `tag`.
  engine::Collision Hit(float impulse, const char* tag) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->set_tag(tag);
    engine::Collision collision;
    collision.gameObject = other;
    collision.impulse = {impulse * 0.6f, 0.0f, impulse * 0.8f};
    return collision;
  }

  CarContact* contact = nullptr;
};

TEST_F(CarContactTest, ImpulseBecomesDamageForThePlayersCar) {
  struct Case {
    float impulse;
    const char* tag;
    int damage;
  };
  for (const Case& c : {Case{25000.0f, "Untagged", 3}, Case{15000.0f, "PoliceCar", 2}, Case{5000.0f, "PoliceCar", 2},
                        Case{35000.0f, "PoliceCar", 4}, Case{10000.0f, "Untagged", 1}, Case{0.0f, "Untagged", 0}}) {
    SCOPED_TRACE(c.impulse);
    MakeContactCar();
    const int before = driver->statistics.hp;
    contact->CarController_OnVelkoCarCollision(car, Hit(c.impulse, c.tag));
    EXPECT_EQ(before - driver->statistics.hp, c.damage);
    car->gameObject()->SetActive(false);
  }
}

TEST_F(CarContactTest, AComputerCarTakesNoCollisionDamage) {
  MakeContactCar(true);
  contact->CarController_OnVelkoCarCollision(car, Hit(50000.0f, "Untagged"));
  EXPECT_EQ(driver->statistics.hp, 100);
}

TEST_F(CarContactTest, RammingARacerWrecksItOnlyWithFullNitro) {
  PlayerControllerBase* rival = MakeCar(true, {10.0f, 0.05f, 0.0f});
  rival->Run();
  rival->gameObject()->set_tag("Player");
  MakeContactCar();
  engine::Collision ram;
  ram.gameObject = rival->gameObject();
  ram.impulse = {0.0f, 0.0f, 90000.0f};

  car->nitro.set_energy(50.0f);
  car->nitro.SoftActivate();
  contact->CarController_OnVelkoCarCollision(car, ram);
  EXPECT_EQ(rival->statistics.hp, 100) << "soft nitro";
  EXPECT_EQ(driver->statistics.hp, 100) << "a racer's touch costs the player nothing";

  car->nitro.set_active(false);
  car->nitro.set_energy(50.0f);
  car->nitro.set_active(true);
  contact->CarController_OnVelkoCarCollision(car, ram);
  EXPECT_LE(rival->statistics.hp, 0);
  EXPECT_EQ(driver->statistics.hp, 100);
}

TEST_F(CarContactTest, AZeroStrongHitIsRefusedAtStart) {
  MakeCar();
  contact = car->gameObject()->AddComponent<CarContact>();
  contact->strongHit = 0.0f;
  driver->Run();
  Step();
  EXPECT_EQ(contact->strongHit, CarContact::kStrongHit);
  contact->CarController_OnVelkoCarCollision(car, Hit(25000.0f, "Untagged"));
  EXPECT_EQ(driver->statistics.hp, 97);
}

TEST(CarContactLayers, HighestLayerOfAMask) {
  EXPECT_EQ(CarContact::ToLayer(0), -1);
  EXPECT_EQ(CarContact::ToLayer(1 << 8), 8);
  EXPECT_EQ(CarContact::ToLayer((1 << 3) | (1 << 9)), 9);
}

// A level object that accepts a car a set number of times.
struct CountingObject : ContactObjectBase {
  int hitsLeft = 1;
  int entered = 0;
  int exited = 0;
  bool Contact(PlayerControllerBase*) override {
    ++entered;
    return hitsLeft-- > 0;
  }
  bool ContactExit(PlayerControllerBase*) override {
    ++exited;
    return true;
  }
};

TEST_F(CarContactTest, RelaysReachContactObjectsAndStoreOnlyAcceptedCollisions) {
  MakeCar();
  auto* trigger = body->AddComponent<TriggerContactObjectFeedback>();
  auto* solid = body->AddComponent<CollisionContactObjectFeedback>();
  contact = car->gameObject()->AddComponent<CarContact>();
  driver->Run();
  Step();
  car->rigid()->set_freezeRotation(true);

  engine::GameObject* gate = engine::GameObject::Create("Gate");
  auto* object = gate->AddComponent<CountingObject>();
  auto* collider = gate->AddComponent<engine::BoxCollider>();
  trigger->OnTriggerEnter(collider);
  trigger->OnTriggerExit(collider);
  EXPECT_EQ(object->entered, 1);
  EXPECT_EQ(object->exited, 1);

  engine::Collision hit;
  hit.collider = collider;
  hit.impulse = {0.0f, 0.0f, 1234.0f};
  object->hitsLeft = 1;
  solid->OnCollisionEnter(hit);
  EXPECT_FLOAT_EQ(object->collision.impulse.z, 1234.0f);
  EXPECT_FALSE(car->rigid()->freezeRotation());

  hit.impulse = {0.0f, 0.0f, 99.0f};
  solid->OnCollisionEnter(hit);
  EXPECT_FLOAT_EQ(object->collision.impulse.z, 1234.0f) << "a refused car leaves the stored collision";
}

// Two standard cars (1350 kg each) driven head-on into each other through the physics, each held at
// its speed by the limiter. A plastic crash of equal masses gives each an impulse of m/2 times the
// closing speed; the speeds put it mid-way between two damage steps.
TEST_F(CarContactTest, ACrashThroughThePhysicsCostsTheImpulsesDamage) {
  struct Case {
    float kmh;       // the player's car
    float otherKmh;  // the oncoming car; 0 parked
    int damage;
  };
  constexpr float kHalfMass = 1350.0f / 2.0f;
  for (const Case& c : {Case{27.0f, 0.0f, 1}, Case{40.0f, 40.0f, 2}, Case{67.0f, 66.0f, 3}}) {
    SCOPED_TRACE(c.kmh + c.otherKmh);
    MakeContactCar();
    vehicle::CarController* other = vehicle::BuildCar(vehicle::CarLayout{}, {0.0f, 0.05f, 120.0f},
                                                      engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto oncoming = std::make_shared<vehicle::CarInputs>();
    oncoming->throttleInput = c.otherKmh > 0.0f ? 1.0f : 0.0f;
    other->set_inputs(oncoming);
    other->speedLimit = c.otherKmh;
    car->speedLimit = c.kmh;
    float impulse = 0.0f;
    float closing = 0.0f;  // km/h, the frame before the hit
    float lastClosing = 0.0f;
    car->onCollision.Add(this, [&](vehicle::CarController*, const engine::Collision& hit) {
      if (hit.gameObject != other->gameObject() || impulse > 0.0f) return;
      impulse = hit.impulse.magnitude();
      closing = lastClosing;
    });
    vehicle::InputManager::inputs()->throttleInput = 1.0f;
    for (int frame = 0; frame < 60 * 30 && impulse == 0.0f; ++frame) {
      lastClosing = car->speed() + other->speed();
      Step();
    }
    vehicle::InputManager::inputs()->throttleInput = 0.0f;
    ASSERT_GT(impulse, 0.0f) << "the cars met";
    EXPECT_NEAR(closing, c.kmh + c.otherKmh, 3.0f);
    const float plastic = kHalfMass * closing / 3.6f;
    EXPECT_NEAR(impulse, plastic, 0.1f * plastic);
    EXPECT_EQ(100 - driver->statistics.hp, c.damage) << "impulse " << impulse;
    car->onCollision.Remove(this);
    car->gameObject()->SetActive(false);
    other->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace tarmac::test
