// The physics props met by a real car on the test ground: a box that blows up and sets off its
// neighbour for the same car, dormant cones that wake as the car comes near and stay physical once
// hit, and a platform that carries the car and gives it back to its own parent.
#include <gtest/gtest.h>

#include "cars/CarContact.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "gameplay/level/BoxObject.hpp"
#include "gameplay/level/PlatformMoveTrigger.hpp"
#include "gameplay/level/TriggerActiveRigid.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/InputManager.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The props here meet a simulated car, so most tests drive it and then look at what is left
// behind. Props at x 5 are in its path, those at x 3 stand beside it, and those at x 20 are out of
// reach.
class PropsDrivenTest : public LevelTest {
 protected:
  BoxObject* Box(Vector3 at) {
    GameObject* go = Volume(at, {1, 1, 1}, true);
    go->AddComponent<engine::Rigidbody>()->set_mass(20.0f);
    auto* box = go->AddComponent<BoxObject>();
    // A radius of 4 reaches a neighbour 3 away, the spacing used by the chain test.
    box->explosionRadius = 4.0f;
    box->explosionForce = 20000.0f;
    return box;
  }

  // A cone beside its wake-up volume, set up as the level does.
  TriggerActiveRigid* Cone(Vector3 at, Vector3 wake) {
    // The cone is 0.8 high and raised by 0.4, so it stands on the ground at the given height. Its
    // wake-up volume is a separate object, which can disappear without taking the cone with it.
    GameObject* prop = Volume(at + Vector3{0, 0.4f, 0}, {0.5f, 0.8f, 0.5f}, true);
    prop->set_name("Cone");
    GameObject* volume = Volume(at + Vector3{0, 1.5f, 0}, wake);
    auto* trigger = volume->AddComponent<TriggerActiveRigid>();
    trigger->target = prop;
    // Setup is left to the caller, so that a test can first add objects to the trigger or a body
    // to the cone.
    trigger->mass = 5.0f;
    return trigger;
  }

  // This returns a reference to the live inputs, so assigning through it steers the car from the
  // next frame on.
  static vehicle::CarInputs& Inputs() { return *vehicle::InputManager::inputs(); }
  float Speed() const { return player->carController->rigid()->velocity().magnitude(); }
};

TEST_F(PropsDrivenTest, ABoxSetsOffTheBoxInItsRangeForTheSameCarAndIsNotReachedByItsOwnBlast) {
  BoxObject* first = Box({5, 0.5f, 30});
  BoxObject* second = Box({8, 0.5f, 30});
  Step();
  ASSERT_TRUE(first->Contact(player));
  Step(2);
  EXPECT_EQ(first->hitTime, 99998) << "one contact: the car's, not its own blast's nor the second's";
  EXPECT_EQ(second->hitTime, 99998);
  EXPECT_EQ(second->owner(), player) << "on the same car's behalf";
  EXPECT_GT(second->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 1.0f);
  // A box does not push itself, so the first one's movement shows that the second box's blast
  // happened as well.
  EXPECT_GT(first->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 1.0f) << "pushed by the second";
}

TEST_F(PropsDrivenTest, AConeTheCarHitsWakesShowsItsBitsOnceAndStaysPhysicalForGood) {
  TriggerActiveRigid* hit = Cone({5, 0, 30}, {6, 3, 6});
  GameObject* shown = GameObject::Create("Cone Bits");
  // The object is listed before Setup because Setup is what hides the listed objects. They appear
  // again at the hit.
  hit->interactiveGameOjects.emplace_back(shown);
  // The volume is destroyed during the drive. This reference then tests false, whereas the plain
  // pointer would be left dangling.
  const engine::Ref<TriggerActiveRigid> volume(hit);
  // The cone has to be fetched now, since the trigger that points to it will be gone by the time
  // it is inspected.
  GameObject* cone = hit->target.get();
  hit->Setup();
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(cone->GetComponent<engine::Rigidbody>()) << "no body while dormant";
  EXPECT_FALSE(cone->GetComponent<engine::BoxCollider>()->enabled());
  Step();

  // The wake-up volume ends at z 33, so at 45 the car has passed both it and the cone. A cone that
  // went dormant again on exit would be caught by the checks below.
  ASSERT_TRUE(DriveUntil([&] { return PlayerZ() > 45.0f; }));
  Step(10);
  auto* body = cone->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->detectCollisions());
  EXPECT_FLOAT_EQ(body->mass(), 5.0f);
  EXPECT_GT(Vector3::Distance(cone->transform()->position(), {5, 0.4f, 30}), 1.0f) << "knocked away";
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(volume) << "the volume goes at the first hit";
}

TEST_F(PropsDrivenTest, AConeTheCarOnlyPassesWakesAndGoesBackToSleep) {
  // The volume spans x 0 to 6 and takes in the car's path, while the cone stands 2 to the side of
  // it. The car wakes the cone without touching it.
  const engine::Ref<TriggerActiveRigid> passed(Cone({3, 0, 30}, {6, 3, 6}));
  GameObject* cone = passed->target.get();
  passed->Setup();
  Step();
  // The body is created at the first wake-up, so its appearance marks the moment the car enters
  // the volume.
  ASSERT_TRUE(DriveUntil([&] { return cone->GetComponent<engine::Rigidbody>() != nullptr; }));
  auto* body = cone->GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->isKinematic()) << "awake while the car is near";
  EXPECT_TRUE(body->detectCollisions());

  ASSERT_TRUE(DriveUntil([&] { return PlayerZ() > 45.0f; }));
  Step(10);
  // The same body is inspected before and after. Sleeping changes its settings and switches off
  // the cone's collider, but does not remove the component.
  EXPECT_TRUE(body->isKinematic()) << "asleep again once the car is gone";
  EXPECT_FALSE(body->detectCollisions());
  EXPECT_FALSE(cone->GetComponent<engine::BoxCollider>()->enabled());
  ASSERT_TRUE(passed) << "not impacted: the volume stays";
  EXPECT_FALSE(passed->isImpacted);
  EXPECT_NEAR(Vector3::Distance(cone->transform()->position(), {3, 0.4f, 30}), 0.0f, 0.01f) << "untouched";
}

TEST_F(PropsDrivenTest, ABodyAlreadyOnAConeIsMadeDormantWithAWarning) {
  TriggerActiveRigid* cone = Cone({20, 0, 30}, {4, 3, 4});
  auto* body = cone->target->AddComponent<engine::Rigidbody>();
  body->set_mass(12.0f);
  cone->Setup();
  EXPECT_TRUE(log->Contains("Please remove Rigidbody in Cone to improve Performance"));
  // The trigger was given a mass of 5 but takes over the 12 of the body it found, so a weight set
  // on an existing body is kept.
  EXPECT_FLOAT_EQ(cone->mass, 12.0f);
  EXPECT_EQ(cone->body.get(), body);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->detectCollisions());
}

// The platform's deck is 8 long, centred at z 24, so it covers z 20 to 28 and travels to z 40. The
// tests bring the car to a stop partly or wholly on it, using the car's measured bounds.
class PlatformTest : public PropsDrivenTest {
 protected:
  void SetUp() override {
    PropsDrivenTest::SetUp();
    GameObject* run = GameObject::Create("Platform");
    start = GameObject::Create("Start", run->transform())->transform();
    start->set_position({5, 0, 24});
    end = GameObject::Create("End", run->transform())->transform();
    end->set_position({5, 0, 40});
    deck = GameObject::Create("Deck", run->transform());
    deck->transform()->set_position(start->position());
    auto* floor = deck->AddComponent<engine::BoxCollider>();
    // The floor is 0.5 thick and centred 0.25 down, which puts its top level with the ground at y
    // 0 so that the car can roll onto it.
    floor->set_center({0, -0.25f, 0});
    floor->set_size({4, 0.5f, 8});
    auto* hold = deck->AddComponent<engine::BoxCollider>();
    hold->set_center({0, 1.5f, 0});
    hold->set_size({4, 3, 8});
    hold->set_isTrigger(true);
    mover = deck->AddComponent<PlatformMoveTrigger>();
    // The deck has two box colliders, so the mover is told which one is the trigger volume that
    // decides whether the car is on board.
    mover->boxCollider = hold;
    mover->startPosition = start;
    mover->endPosition = end;
    mover->moveTimeScale = 0.5f;
    // The parent is noted before the ride, because the platform puts the car under the deck and
    // must later give it back to this one.
    ownParent = player->transform()->parent();
    Step();
  }
  // Creeps forward until the car's root passes `z`, then brakes to a stop.
  void CreepTo(float z) {
    for (int i = 0; i < 900 && PlayerZ() < z; ++i) {
      // The throttle is cut at a speed of 2 and opened again below it, which holds the car to a
      // crawl without a speed controller.
      Inputs().throttleInput = Speed() < 2.0f ? 0.3f : 0.0f;  // at a walk, so that it stops short
      Step();
    }
    Inputs() = {};
    Inputs().handbrakeInput = 1.0f;  // the foot brake held at a standstill would select reverse
    // Braking ends once the car is almost still or after 300 frames, so a car that keeps rolling
    // cannot hang the test.
    for (int i = 0; i < 300 && Speed() > 0.05f; ++i) Step();
    Inputs() = {};
  }
  float DeckZ() const { return deck->transform()->position().z; }

  engine::Transform* start = nullptr;
  engine::Transform* end = nullptr;
  GameObject* deck = nullptr;
  PlatformMoveTrigger* mover = nullptr;
  engine::Transform* ownParent = nullptr;
};

TEST_F(PlatformTest, ACarWhollyOnThePlatformRidesToItsEndAndLeavesItCleanly) {
  const engine::Bounds body = playerBody->bounds();
  // The root need not be at the middle of the body, so the distances to both ends are measured and
  // used to work out where the root has to stop.
  const float nose = body.max().z - PlayerZ();
  const float tail = PlayerZ() - body.min().z;
  CreepTo(20.0f + 1.0f - nose);  // the nose a metre onto the deck, the tail off it
  Step(20);
  ASSERT_LT(playerBody->bounds().min().z, 20.0f) << "partly on";
  EXPECT_FLOAT_EQ(DeckZ(), 24.0f) << "a car only partly on it moves nothing";
  EXPECT_FALSE(mover->player);

  // This centres the body on the deck instead of the root. With a nose of 2.5 and a tail of 1.5
  // the root stops at 23.5, and the body covers 22 to 26, around 24.
  CreepTo(24.0f - (nose - tail) * 0.5f);
  for (int i = 0; i < 600 && DeckZ() < 39.9f; ++i) Step();
  EXPECT_NEAR(DeckZ(), 40.0f, 0.1f);
  EXPECT_EQ(mover->player.get(), player->transform());
  // The car is made a child of the deck, which is how it is carried while its own wheels stand
  // still.
  EXPECT_EQ(player->transform()->parent(), deck->transform());
  EXPECT_NEAR(PlayerZ(), 40.0f, 2.0f) << "carried along";

  // At its end the deck reaches to z 44, so at 55 the car has driven clear of it and must have
  // been let go.
  ASSERT_TRUE(DriveUntil([&] { return PlayerZ() > 55.0f; }, 8.0f)) << PlayerZ();
  EXPECT_EQ(player->transform()->parent(), ownParent) << "back under its own parent";
  EXPECT_FALSE(mover->player);
  // The deck goes back by itself once the car has left, and the last check makes sure that it does
  // not drag the car along.
  for (int i = 0; i < 900 && DeckZ() > 24.1f; ++i) Step();
  EXPECT_NEAR(DeckZ(), 24.0f, 0.1f) << "the platform returns";
  EXPECT_GT(PlayerZ(), 55.0f) << "the car stays where it left";
}

}  // namespace
}  // namespace tarmac::test
