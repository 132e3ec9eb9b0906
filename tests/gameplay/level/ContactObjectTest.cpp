// Contact objects and their adapters: which cars they accept, what an accepted contact or exit
// does and in which order, the car's relays through the physics, and the slot adapters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/TimeScaleOwner.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "gameplay/level/ContactObject.hpp"
#include "gameplay/level/ContactPlayerTriggerEvent.hpp"
#include "gameplay/level/DelayEvent.hpp"
#include "gameplay/level/FloatToIntEvent.hpp"
#include "gameplay/level/SeftContactByPlayer.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"

namespace tarmac::test {
namespace {

// Records its reactions, the slots after them, and the collision each reaction saw.
struct Recorder : ContactObject {
  // Reactions and bound slots write to the same list, so one comparison checks both what ran and
  // in which order.
  std::vector<std::string> calls;
  std::vector<engine::Collider*> seen;  // `collision.collider` when DoContact ran
  void DoContact(PlayerControllerBase*) override {
    calls.push_back("do");
    seen.push_back(collision.collider);
  }
  void DoExitContact(PlayerControllerBase*) override { calls.push_back("do exit"); }
};

class ContactObjectTest : public LevelTest {
 protected:
  // Without an object to sit on, the recorder gets its own trigger across the player's lane at z =
  // 30. The slots note whether they were given a car, so a null would show as "none".
  Recorder* Object(engine::GameObject* on = nullptr) {
    if (!on) on = Volume({5.0f, 1.0f, 30.0f}, {8.0f, 2.0f, 2.0f});
    Recorder* object = on->AddComponent<Recorder>();
    object->onContact.Bind([object](PlayerControllerBase* car) { object->calls.push_back(car ? "contact" : "contact none"); });
    object->onExit.Bind([object](PlayerControllerBase* car) { object->calls.push_back(car ? "exit" : "exit none"); });
    return object;
  }
};

TEST_F(ContactObjectTest, TheCarFilterTakesHitsTargetAndBotFlagInThatOrder) {
  using Target = ContactObject::ContactTarget;
  PlayerControllerBase* bot = Bot();
  struct Case {
    int hitTime;
    Target target;
    bool byBot;
    bool accepted;
  };
  // The first six rows pair each target with both kinds of car while hits remain. The last three
  // have none left and are refused even where the target matches.
  const Case cases[] = {
      {1, Target::All, false, true},     {1, Target::All, true, true},      {1, Target::Player, false, true},
      {1, Target::Player, true, false},  {1, Target::Bot, false, false},    {1, Target::Bot, true, true},
      {0, Target::All, false, false},    {0, Target::Player, false, false}, {0, Target::Bot, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hitTime) + " " + std::to_string(static_cast<int>(c.target)) + " " +
                 std::to_string(c.byBot));
    // A new object for each row, because an accepted contact changes both the hit count and the
    // owner.
    Recorder* object = Object();
    object->hitTime = c.hitTime;
    object->contactTarget = c.target;
    PlayerControllerBase* car = c.byBot ? bot : player;
    EXPECT_EQ(object->ContactAvaiable(car), c.accepted);
    EXPECT_EQ(object->Contact(car), c.accepted);
    // Only an accepted contact uses up a hit and sets the owner; a refused one leaves no trace.
    EXPECT_EQ(object->hitTime, c.accepted ? c.hitTime - 1 : c.hitTime);
    EXPECT_EQ(object->owner(), c.accepted ? car : nullptr);
    EXPECT_EQ(object->calls, c.accepted ? (std::vector<std::string>{"do", "contact"}) : std::vector<std::string>{});
  }
  EXPECT_FALSE(Object()->Contact(nullptr));
}

TEST_F(ContactObjectTest, ExitsCountOnlyWhenUsedAndTheLastHitRefusesTheExitAfterIt) {
  Recorder* unused = Object();
  // An exit can be accepted and still do nothing: with `useContactExit` off, the return value
  // reflects the filter alone and neither reactions nor the hit count change.
  EXPECT_TRUE(unused->ContactExit(player));
  EXPECT_EQ(unused->hitTime, 99999);
  EXPECT_TRUE(unused->calls.empty());
  unused->hitTime = 0;
  EXPECT_FALSE(unused->ContactExit(player));

  Recorder* used = Object();
  used->useContactExit = true;
  // The contact takes the count from 2 to 1, which leaves a hit for the exit to be accepted.
  used->hitTime = 2;
  EXPECT_TRUE(used->Contact(player));
  EXPECT_TRUE(used->ContactExit(player));
  EXPECT_EQ(used->calls, (std::vector<std::string>{"do", "contact", "do exit", "exit"}));

  Recorder* last = Object();
  last->useContactExit = true;
  // The contact takes the count from 1 to 0, and the exit passes through the same filter. An
  // object that should also react to leaving therefore needs a hit to spare.
  last->hitTime = 1;
  EXPECT_TRUE(last->Contact(player));
  EXPECT_FALSE(last->ContactExit(player));
  EXPECT_EQ(last->calls, (std::vector<std::string>{"do", "contact"}));
}

TEST_F(ContactObjectTest, TheCarDrivenThroughATriggerEntersAndLeavesOnceThenTheSwitchedOffObjectFeelsNothing) {
  Recorder* gate = Object();
  gate->useContactExit = true;
  gate->contactTarget = ContactObject::ContactTarget::Player;
  Recorder* closing = Object(Volume({5.0f, 1.0f, 45.0f}, {8.0f, 2.0f, 2.0f}));
  closing->disableWhenContact = true;
  closing->useContactExit = true;
  // Lets both objects start before the car sets off.
  Step();
  // z = 55 is well past both volumes, so an exit from either would have been reported by then.
  ASSERT_TRUE(DriveUntil([&] { return PlayerZ() > 55.0f; }));

  EXPECT_EQ(gate->calls, (std::vector<std::string>{"do", "contact", "do exit", "exit"}));
  EXPECT_EQ(gate->owner(), player);
  // The first accepted contact switched the collider off: no exit follows.
  EXPECT_EQ(closing->calls, (std::vector<std::string>{"do", "contact"}));
  EXPECT_FALSE(closing->_collider->enabled());
}

TEST_F(ContactObjectTest, AnObjectWithoutAColliderStillCountsAndSaysSo) {
  Recorder* bare = Object(engine::GameObject::Create("Bare"));
  // Asks for a collider to be switched off where there is none; the contact must still be accepted
  // and counted (99999 - 1).
  bare->disableWhenContact = true;
  Step();
  EXPECT_TRUE(bare->Contact(player));
  EXPECT_EQ(bare->hitTime, 99998);
  EXPECT_EQ(Lines("ContactObject Bare: no collider"), 1);
}

TEST_F(ContactObjectTest, ACollisionIsStoredAfterTheReactionAndOnlyForAnAcceptedCar) {
  PlayerControllerBase* bot = Bot();
  Recorder* wall = Object(Volume({5.0f, 1.0f, 30.0f}, {8.0f, 2.0f, 1.0f}, true));
  wall->contactTarget = ContactObject::ContactTarget::Player;
  engine::Collision first, second;
  first.collider = playerBody;
  second.collider = botBody;
  // The relays are called directly on the car side, so that each collision's content and order are
  // in the test's hands.
  auto* playerSide = static_cast<CarContact*>(player->contactController.get());
  auto* botSide = static_cast<CarContact*>(bot->contactController.get());

  // The wall takes only the player, so the refused bot must not leave its collision behind.
  botSide->CarOnCollision(second, wall);
  EXPECT_EQ(wall->collision.collider, nullptr);
  playerSide->CarOnCollision(first, wall);
  // Sent by the player's side but with the bot's collider in it, only so that the two collisions
  // can be told apart.
  playerSide->CarOnCollision(second, wall);
  // Each reaction sees the collision of the contact before.
  EXPECT_EQ(wall->seen, (std::vector<engine::Collider*>{nullptr, playerBody}));
  EXPECT_EQ(wall->collision.collider, botBody);
  // A contact without a collision leaves none.
  playerSide->CarContactObject(wall);
  EXPECT_EQ(wall->collision.collider, nullptr);
}

TEST_F(ContactObjectTest, AHardHitPropContactsForThePlayersCarWhoeverHitIt) {
  Recorder* target = Object();
  auto* prop = Volume({0.0f, 1.0f, -20.0f}, {1.0f, 1.0f, 1.0f}, true)->AddComponent<SeftContactByPlayer>();
  prop->contact = target;
  // A computer car is present and is the one that strikes, yet the contact below must be credited
  // to the player.
  Bot();
  engine::Collision hit;  // a computer car hit the prop
  hit.collider = botBody;
  // Exactly the threshold is not enough; it takes the extra 0.01 of the next hit to set the
  // contact off.
  hit.impulse = {0.0f, 0.0f, prop->forceToExplosion};
  prop->OnCollisionEnter(hit);
  EXPECT_TRUE(target->calls.empty());
  hit.impulse = {0.0f, 0.0f, prop->forceToExplosion + 0.01f};
  prop->OnCollisionEnter(hit);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"do", "contact"}));
  EXPECT_EQ(target->owner(), player);
  // The prop passes on a contact and not its own collision, so the target has none stored.
  EXPECT_EQ(target->collision.collider, nullptr);
}

TEST_F(ContactObjectTest, APlayerTriggerEventPassesOnlyThePlayersCar) {
  auto* filter = engine::GameObject::Create("Filter")->AddComponent<ContactPlayerTriggerEvent>();
  int actions = 0;
  filter->DoAction.Bind([&actions] { ++actions; });
  filter->PlayerTriggerEvent(Bot());
  // A null car is ignored just like a computer car.
  filter->PlayerTriggerEvent(nullptr);
  EXPECT_EQ(actions, 0);
  filter->PlayerTriggerEvent(player);
  EXPECT_EQ(actions, 1);
}

TEST_F(ContactObjectTest, FloatsBecomeIntsTowardZeroAndValuesWithoutAnIntAreDropped) {
  auto* convert = engine::GameObject::Create("Convert")->AddComponent<FloatToIntEvent>();
  std::vector<int> values;
  convert->IntEvent.Bind([&values](int value) { values.push_back(value); });
  // Fractions are cut and not rounded (-2.7 gives -2, -0.4 gives 0). NaN and 1e20 have no int
  // value and converting them is undefined in C++, so they must be dropped before the cast: five
  // inputs, three events.
  for (float value : {-2.7f, 2.7f, -0.4f, std::numeric_limits<float>::quiet_NaN(), 1e20f}) convert->Convert(value);
  EXPECT_EQ(values, (std::vector<int>{-2, 2, 0}));
}

TEST_F(ContactObjectTest, ADelayedEventRunsOnRealTimeAndDiesWithItsObject) {
  auto* delayed = engine::GameObject::Create("Delay")->AddComponent<DelayEvent>();
  int actions = 0;
  delayed->action.Bind([&actions] { ++actions; });
  // A delay of zero or less acts within the call itself, as no frame is stepped before the count
  // is checked.
  delayed->DoActionDelay(0.0f);
  delayed->DoActionDelay(-1.0f);
  EXPECT_EQ(actions, 2);

  engine::TimeScaleRequest slow = engine::TimeScaleOwner::Slow("test", 0.25f);
  delayed->delay = 2.0f;
  delayed->DoAction();
  // 110 frames are 1.83 s and the 20 after them make 2.17 s, either side of the 2 s delay. On game
  // time at scale 0.25, only about 0.54 s would have passed.
  Step(110);
  EXPECT_EQ(actions, 2);
  Step(20);
  EXPECT_EQ(actions, 3);

  delayed->DoAction();
  engine::Destroy(delayed->gameObject());
  // 2.5 s, longer than the delay, so an action that had outlived its object would have run by now.
  Step(150);
  EXPECT_EQ(actions, 3);
}

}  // namespace
}  // namespace tarmac::test
