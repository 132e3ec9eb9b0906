// The car modifiers that change a car's motion and values: pushes, body setters, the car's own
// values, slow motion, the flight-balance volume, the contact particle and the flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cars/CarFlightAutoBalance.hpp"
#include "cars/PlayerStatisticsId.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "framework/GameStateManager.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/level/AddForceToContact.hpp"
#include "gameplay/level/BoostEnergy.hpp"
#include "gameplay/level/CarEngineSetter.hpp"
#include "gameplay/level/CarPhysicSetter.hpp"
#include "gameplay/level/CarStatsModifile.hpp"
#include "gameplay/level/ChangeLayerContact.hpp"
#include "gameplay/level/ContactAddForce.hpp"
#include "gameplay/level/ContactEffect.hpp"
#include "gameplay/level/ControlSetter.hpp"
#include "gameplay/level/DamageDealer.hpp"
#include "gameplay/level/FlagTrigger.hpp"
#include "gameplay/level/SetCarDownForce.hpp"
#include "gameplay/level/SpeedLimit.hpp"
#include "gameplay/level/TimeScaleModifile.hpp"
#include "gameplay/level/TriggerScaleCarFlightAutoBalance.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"
#include "vehicle/CarController.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

// Most tests call a modifier's methods directly on a car instead of driving into it, so that one
// effect can be measured alone. Expected numbers often rest on the modifiers' default values, as
// with the 150 speed cap, so changing a default changes these tests.
class CarModifiersTest : public LevelTest {
 protected:
  // Makes a bare object without a collider, so nothing can touch it by accident. The position is
  // set before the component is added, and T may be any component: the collision push test makes
  // rigid bodies with it.
  template <class T>
  static T* Modifier(Vector3 at = Vector3::zero()) {
    engine::GameObject* go = engine::GameObject::Create("Modifier");
    go->transform()->set_position(at);
    return go->AddComponent<T>();
  }
  engine::Rigidbody* Body() const { return player->carController->rigid(); }
  // The player's car held still high above the ground, without gravity or drag, so that only the
  // modifiers move it.
  void Float() {
    // Downforce, gravity and drag would each alter the velocity between a push and its check, and
    // the tolerances are as small as 0.01 m/s. The 30 m lift keeps the wheels off the ground, and
    // the velocities are cleared so that later readings are pure gains.
    player->carController->downforce = 0.0f;
    Body()->set_useGravity(false);
    Body()->set_drag(0.0f);
    Body()->set_position(Body()->position() + Vector3{0.0f, 30.0f, 0.0f});
    Body()->set_velocity(Vector3::zero());
    Body()->set_angularVelocity(Vector3::zero());
    Step(2);
  }
  Vector3 Velocity() const { return Body()->velocity(); }
};

// ---- pushes ----

TEST_F(CarModifiersTest, APushWithoutTriggerUseWaitsForARecordedCollisionThenPushesAwayFromTheObject) {
  Float();
  // The pad is 5 m south at the car's own height, so "away from the object" is exactly +Z and the
  // X gain must stay near zero.
  auto* pad = Modifier<AddForceToContact>(player->transform()->position() - Vector3{0.0f, 0.0f, 5.0f});
  pad->forceMode = engine::ForceMode::VelocityChange;
  pad->force = 4.0f;
  // The car side records the collision after an accepted contact.
  ASSERT_TRUE(pad->Contact(player));
  // The test does the car side's part by hand. The first contact found no recorded collider and so
  // did not push; the next one finds this one and does.
  pad->collision.collider = playerBody;
  Step(2);
  EXPECT_LT(Velocity().magnitude(), 0.01f) << "the first hit only records";
  ASSERT_TRUE(pad->Contact(player));
  Step(2);
  EXPECT_NEAR(Velocity().z, 4.0f, 0.05f) << "north, away from the pad to the south";
  EXPECT_NEAR(Velocity().x, 0.0f, 0.01f);

  auto* trigger = Modifier<AddForceToContact>();
  trigger->useTrigger = true;
  trigger->forceMode = engine::ForceMode::VelocityChange;
  trigger->force = 2.0f;
  // The direction has length 3, yet the gain checked below is 2 m/s and not 6: only its heading
  // counts and `force` sets the size.
  trigger->customDirectionForce = {3.0f, 0.0f, 0.0f};
  trigger->Contact(player);
  Step(2);
  EXPECT_NEAR(Velocity().x, 2.0f, 0.05f) << "a trigger pad pushes at once, along its own direction";
}

TEST_F(CarModifiersTest, ATimedPushIsSpreadOverItsTimeInPhysicsSteps) {
  Float();
  auto* pad = Modifier<AddForceToContact>(player->transform()->position() - Vector3{0.0f, 0.0f, 5.0f});
  pad->useTrigger = true;
  pad->useForceTime = true;
  pad->forceMode = engine::ForceMode::VelocityChange;
  pad->force = 10.0f;  // 10 × 0.02 per frame for 0.4 / 0.02 = 20 frames
  pad->Contact(player);
  // Each push adds 0.2 m/s, so the two bounds admit between eight and eleven of the twenty pushes.
  Step(10);
  EXPECT_GT(Velocity().z, 1.5f);
  EXPECT_LT(Velocity().z, 2.3f) << "half way";
  // These frames outlast the 0.4 s of pushing; the speed holding at 4 m/s (20 × 0.2) shows that
  // the push also ends.
  Step(30);
  EXPECT_NEAR(Velocity().z, 4.0f, 0.05f) << "force × push time in all";
}

TEST_F(CarModifiersTest, ACollisionPushGoesToTheRightBodiesAlongTheRelativeVelocity) {
  struct Case {
    ContactAddForce::Mode mode;
    float own, other;  // m/s gained along the push
  };
  // The gains of a row sum to 1 m/s: one force goes to the object's own body, to the one that hit
  // it, or half to each.
  const Case cases[] = {{ContactAddForce::Mode::TakeForce, 1.0f, 0.0f},
                        {ContactAddForce::Mode::BackForce, 0.0f, 1.0f},
                        {ContactAddForce::Mode::Bold, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The bodies are placed 10 m apart and never meet, so the only collision is the one built by
    // hand below. Without gravity and at 1 kg, the speed gained is simply force × step time.
    auto Free = [](Vector3 at) {
      auto* body = Modifier<engine::Rigidbody>(at);
      body->gameObject()->AddComponent<engine::BoxCollider>();
      body->set_mass(1.0f);
      body->set_useGravity(false);
      return body;
    };
    engine::Rigidbody* own = Free({50.0f, 20.0f, 0.0f});
    engine::Rigidbody* other = Free({60.0f, 20.0f, 0.0f});
    auto* prop = own->gameObject()->AddComponent<ContactAddForce>();
    prop->mode = c.mode;
    prop->force = 50.0f;  // N: 1 m/s on 1 kg over one 0.02 s step
    Step();
    engine::Collision hit;
    hit.rigidbody = other;
    // The push follows this vector's direction, -Z, and not its length of 3; the checks below
    // negate Z to compare with the positive gains of the table.
    hit.relativeVelocity = {0.0f, 0.0f, -3.0f};
    hit.contactCount = 1;
    hit.contactPoints[0].point = {55.0f, 20.0f, 0.0f};
    prop->AddForceOnCollision(hit);
    // Several physics steps pass, but the force must act in one of them only: 50 N held over two
    // steps would give 2 m/s.
    Step(3);
    EXPECT_NEAR(-own->velocity().z, c.own, 0.02f);
    EXPECT_NEAR(-other->velocity().z, c.other, 0.02f);
    // The next case puts its bodies at the same two places, so these have to go first.
    engine::Destroy(own->gameObject());
    engine::Destroy(other->gameObject());
  }
}

// ---- the car's body ----

TEST_F(CarModifiersTest, LockingRotationFreesOnlyXAndUnlockingClearsEveryConstraint) {
  auto* setter = Modifier<CarPhysicSetter>();
  // Starting from everything frozen shows that the lock replaces the constraints instead of adding
  // to them: the position and X rotation freezes are gone afterwards.
  Body()->set_constraints(engine::RigidbodyConstraints::FreezeAll);
  setter->LockRotation(player);
  EXPECT_EQ(Body()->constraints(),
            engine::RigidbodyConstraints::FreezeRotationY | engine::RigidbodyConstraints::FreezeRotationZ);
  setter->isLockRotation = false;
  setter->LockRotation(player);
  EXPECT_EQ(Body()->constraints(), engine::RigidbodyConstraints::None);
  setter->drag = 0.3f;
  setter->ApplyDrag(player);
  EXPECT_FLOAT_EQ(Body()->drag(), 0.3f);
}

TEST_F(CarModifiersTest, ForwardVelocityDropsTheSidewaysMotionOrTurnsItAlongTheNose) {
  Float();
  auto* stats = Modifier<CarStatsModifile>();
  // Without X no direction is left to carry the speed, so the result must be a plain zero and not
  // a division by a zero length.
  Body()->set_velocity({10.0f, 0.0f, 0.0f});
  stats->SetForwardVelocity(player);
  EXPECT_EQ(Velocity(), Vector3::zero()) << "nothing left but X";
  // Dropping X leaves the +Z direction, and the full speed √(3² + 4²) = 5 is laid along it, so the
  // car does not slow down to 4.
  Body()->set_velocity({3.0f, 0.0f, 4.0f});
  stats->SetForwardVelocity(player);
  EXPECT_EQ(Velocity(), (Vector3{0.0f, 0.0f, 5.0f})) << "the speed kept";

  auto* control = Modifier<ControlSetter>();
  // Turned to face +X, the car tells its nose from the world's axes. The speed of {0, 3, 4}, its
  // vertical part included, is 5 and ends up wholly on X, and any spin is cleared.
  player->carController->transform()->set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  Body()->set_velocity({0.0f, 3.0f, 4.0f});
  Body()->set_angularVelocity({1.0f, 1.0f, 1.0f});
  control->SetForwardVelocity(player);
  EXPECT_EQ(Velocity(), (Vector3{5.0f, 0.0f, 0.0f})) << "along the nose, now east";
  EXPECT_EQ(Body()->angularVelocity(), Vector3::zero());
}

TEST_F(CarModifiersTest, ABonusForceAcceleratesTheCarAlongItsDirection) {
  Float();
  auto* stats = Modifier<CarStatsModifile>();
  // A direction of length 2 must not double the push: 50 m/s² over a 0.02 s step gives 1 m/s, as
  // for a unit vector.
  stats->forceDirection = {0.0f, 0.0f, 2.0f};
  stats->force = 50.0f;  // m/s²: 1 m/s over one step, whatever the car's mass
  stats->AddBonusForce(player);
  Step(3);
  EXPECT_NEAR(Velocity().z, 1.0f, 0.05f);
}

// ---- the car's values ----

TEST_F(CarModifiersTest, ALimitZoneCapsTheSpeedAndItsEndLiftsEveryCap) {
  auto* limit = Modifier<SpeedLimit>();
  // The 80 is there to be overwritten: the zone sets its own 150 even though that is higher, and
  // the end of the zone writes -1 without restoring anything.
  player->carController->speedLimit = 80.0f;
  limit->DolimitSpeed(player);
  EXPECT_FLOAT_EQ(player->carController->speedLimit, 150.0f);
  limit->StoplimitSpeed(player);
  EXPECT_FLOAT_EQ(player->carController->speedLimit, -1.0f) << "not the 80 it had before";

  auto* down = Modifier<SetCarDownForce>();
  down->DoContact(player);
  EXPECT_FLOAT_EQ(player->carController->downforce, 5.0f);
}

TEST_F(CarModifiersTest, TheEngineSetterLeavesACarBeingTeleportedOrWreckedAlone) {
  auto* engineSetter = Modifier<CarEngineSetter>();
  // With this false, CarEngine switches the engine off, so an engine that still runs below means
  // the call was ignored.
  engineSetter->isRuning = false;
  player->teleportProcess = true;
  engineSetter->CarEngine(player);
  EXPECT_TRUE(player->carController->engineRunning());
  player->teleportProcess = false;
  player->damageProcess = true;
  engineSetter->StopCar(player);
  EXPECT_NE(player->state(), PlayerState::Stop);
  // The same two calls take effect once both flags are down, which shows that the flags alone had
  // held them back.
  player->damageProcess = false;
  engineSetter->CarEngine(player);
  EXPECT_FALSE(player->carController->engineRunning());
  engineSetter->StopCar(player);
  EXPECT_EQ(player->state(), PlayerState::Stop);
}

TEST_F(CarModifiersTest, TheControlWordIsPostedForThePlayersCarOnly) {
  PlayerControllerBase* bot = Bot();
  auto* control = Modifier<ControlSetter>();
  control->controlSetting = ControlFlag({CarControlSetting::Gas, CarControlSetting::Steering});
  for (PlayerControllerBase* car : {player, bot}) {
    // A marker that no control word equals, so a value left unposted can be told from a posted
    // one.
    car->statistics.PostValue(PlayerStatisticsId::CONTROLID, -1.0f, true);
    control->ControlSetting(car);
    EXPECT_EQ(car->controlSetting(), control->controlSetting);
  }
  // Gas and Steering combined read back as the number 3. Both cars take the setting itself, but
  // only the player's statistics carry it.
  EXPECT_FLOAT_EQ(player->statistics.GetValue(PlayerStatisticsId::CONTROLID, 0.0f), 3.0f);
  EXPECT_FLOAT_EQ(bot->statistics.GetValue(PlayerStatisticsId::CONTROLID, 0.0f), -1.0f) << "stored, not posted";
}

TEST_F(CarModifiersTest, DamageAndNitroReachAnyCar) {
  GameStateManager::Play();
  PlayerControllerBase* bot = Bot();
  bot->Run();
  bot->statistics.hp = 50;
  auto* dealer = Modifier<DamageDealer>();
  dealer->damage = 7;
  dealer->vibrationLevel = 2;
  dealer->DoHit(bot);
  EXPECT_EQ(bot->statistics.hp, 43);

  auto* boost = Modifier<BoostEnergy>();
  vehicle::Nitro& nitro = player->carController->nitro;
  // Emptied first, so that the energy read later is the gain itself: 0.3 × the maximum, within
  // 0.5.
  nitro.set_energy(0.0f);
  boost->isActiveNow = false;
  boost->AddEnergy(player);
  Step(30);
  EXPECT_NEAR(nitro.energy(), nitro.maxEnergy() * 0.3f, 0.5f) << "30 % of the maximum";
}

// ---- time, flight, effects ----

TEST_F(CarModifiersTest, SlowMotionIsThePlayersAndGivesWayToOneAlreadyRunning) {
  auto* slow = Modifier<TimeScaleModifile>();
  int done = 0;
  slow->OnDone.Bind([&done] { ++done; });
  // A computer car's request neither slows time nor counts as done.
  slow->SlowMotion(Bot());
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "not for a computer car";

  slow->SlowMotion(player);
  Step();
  EXPECT_LT(engine::Time::timeScale(), 0.5f);
  // Three seconds are enough for the slow motion to run out, restore the scale to 1 and call
  // OnDone once.
  Step(60 * 3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(done, 1);

  GameplayController::DoTimeSlow(0.5f, 2.0f);  // a wreck's slow motion, say
  Step();
  slow->SlowMotion(player);
  // Five seconds leave time for a queued request to run as well, so `done` staying at 1 means the
  // second one was discarded and not put off.
  Step(60 * 5);
  EXPECT_EQ(done, 1) << "dropped while the other ran, and never done";
}

TEST_F(CarModifiersTest, TheFlightBalanceVolumeRaisesTheScaleWhileThePlayersCarIsInside) {
  auto* balance = player->gameObject()->GetComponent<CarFlightAutoBalance>();
  if (!balance) balance = player->gameObject()->AddComponent<CarFlightAutoBalance>();
  // The volume spans z from 27 to 33, so the sampling window of 29 to 31 lies well within it and z
  // = 45 is clear of it.
  Volume({5.0f, 1.0f, 30.0f}, {8.0f, 2.0f, 6.0f})->AddComponent<TriggerScaleCarFlightAutoBalance>();
  player->Run();
  // Stays 0 if no frame falls in the window, so a missed sample fails the check instead of passing
  // unseen.
  float inside = 0.0f;
  ASSERT_TRUE(DriveUntil([&] {
    if (PlayerZ() > 29.0f && PlayerZ() < 31.0f) inside = balance->flightStabilizationForceScale;
    return PlayerZ() > 45.0f;
  }));
  EXPECT_FLOAT_EQ(inside, 8.0f);
  EXPECT_FLOAT_EQ(balance->flightStabilizationForceScale, 1.0f) << "back once out";
}

TEST_F(CarModifiersTest, TheContactParticlePlaysOnTheObjectsFloorUnderTheCar) {
  // The object's height of 2 must not enter the result: the particle takes the car's X and Z in
  // the object's local space (car.z - 10) with a local Y of 0, which keeps it at the object's own
  // height.
  auto* effect = Modifier<ContactEffect>({0.0f, 2.0f, 10.0f});
  engine::GameObject* particle = engine::GameObject::Create("Sparks", effect->transform());
  effect->particle = particle->AddComponent<engine::ParticleSystem>();
  // Stopped first, so that a playing particle at the end can only come from Play.
  particle->GetComponent<engine::ParticleSystem>()->Stop();
  const Vector3 car = player->transform()->position();
  effect->Play(player);
  EXPECT_EQ(particle->transform()->localPosition(), (Vector3{car.x, 0.0f, car.z - 10.0f}));
  EXPECT_TRUE(effect->particle->isPlaying());
}

TEST_F(CarModifiersTest, TheFlagMovesToThePlayerThenRaisesItsSlot) {
  auto* flag = Modifier<FlagTrigger>({100.0f, 0.0f, 100.0f});
  // A place the flag never takes, so an unraised slot shows. The slot copies the flag's position
  // when it is called, so the move has to come before the event.
  Vector3 seen{-1.0f, -1.0f, -1.0f};
  flag->OnTrigger.Bind([&] { seen = flag->transform()->position(); });
  flag->SetPosition();
  EXPECT_EQ(seen, GameplayController::GetPlayerPosition());
}

TEST_F(CarModifiersTest, TheLayerSwitchStartsOnItsFirstLayerAndMovesToTheOther) {
  engine::PhysicsWorld::Current().SetLayerName(12, "Gate");
  auto* gate = Modifier<ChangeLayerContact>();
  gate->startLayerName = "Gate";
  gate->changeToLayerName = "no such layer";
  // The start layer is applied as the component starts, so both names are set before this first
  // frame.
  Step();
  EXPECT_EQ(gate->gameObject()->layer(), 12);
  gate->ChangeLayer();
  // A name that is not found does not leave the object on layer 12: it goes to layer 0, with a
  // warning.
  EXPECT_EQ(gate->gameObject()->layer(), 0) << "an unknown name is the default layer";
  const std::vector<std::string> warnings = log->messages(engine::LogType::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "ChangeLayerContact Modifier: no layer \"no such layer\"; the default layer is used"),
            warnings.end());
}

}  // namespace
}  // namespace tarmac::test
