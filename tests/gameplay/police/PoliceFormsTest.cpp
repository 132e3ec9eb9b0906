// A police car's forms: the switch and its hierarchy guard, the chase form's closest-car values,
// damage and recovery, the "Teleport" triggers, and the siren's rhythm.
#include <gtest/gtest.h>

#include <cmath>

#include "cars/CarBot.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Light.hpp"
#include "gameplay/police/CarPoliceSiren.hpp"
#include "services/SoundManager.hpp"
#include "tests/gameplay/police/PoliceFixture.hpp"

namespace tarmac::test {
namespace {

using engine::GameObject;
using CarType = CarSwapable::CarType;

// Only counts its calls, so a test can tell how often the switcher shows or hides a form without a
// real car behind it.
class FakeForm : public CarSwapable {
 public:
  void DoShow() override { ++shows; }
  void DoHide() override { ++hides; }
  int shows = 0, hides = 0;
};

FakeForm* Form(GameObject* go, CarType type) {
  auto* form = go->AddComponent<FakeForm>();
  // The type is what DoSwap looks a form up by, so it is set here, before the tests add the
  // CarSwaper or step a frame.
  form->type = type;
  return form;
}

// Switches there and back while one form sits on the parent object of the other. Both switches
// must return the wanted form, and neither object's parent may change.
TEST_F(PoliceTest, AFormSwitchNeverPutsAFormUnderItselfOrItsOwnChild) {
  // The chase form on the switcher's object, the traffic form below it.
  GameObject* root = GameObject::Create("Police");
  FakeForm* chase = Form(root, CarType::PoliceCar);
  GameObject* below = GameObject::Create("Traffic", root->transform());
  FakeForm* patrol = Form(below, CarType::TrafficCar);
  auto* swaper = root->AddComponent<CarSwaper>();
  // The switcher picks its starting form within this frame, so current is read only afterwards.
  Step();
  EXPECT_EQ(swaper->current.get(), patrol);
  EXPECT_EQ(swaper->DoSwap(CarType::PoliceCar, false), chase);
  EXPECT_EQ(below->transform()->parent(), root->transform());
  EXPECT_EQ(swaper->DoSwap(CarType::TrafficCar, false), patrol) << "refused moves leave the switch done";
  EXPECT_EQ(root->transform()->parent(), nullptr);
  // One refusal in the log for the two switches together, not one for each.
  EXPECT_EQ(Lines("would put it under its own child"), 1);
  EXPECT_EQ(chase->hides, 2);  // at start, and now
  // No form has type 7, and an unknown type gives null rather than some fallback form.
  EXPECT_EQ(swaper->DoSwap(static_cast<CarType>(7), false), nullptr);

  // Both forms on one object (the game's police car): nothing to move, nothing logged.
  GameObject* one = GameObject::Create("One");
  Form(one, CarType::PoliceCar);
  Form(one, CarType::TrafficCar);
  auto* single = one->AddComponent<CarSwaper>();
  Step();
  single->SwapToPolice();
  single->SwapToTraffic();
  single->StartCar(-1);
  // Lines counts over the whole test, so the number staying at 1 means that the three calls on the
  // single object added nothing.
  EXPECT_EQ(Lines("would put it under its own child"), 1);
}

// The closest car owns the value: it keeps writing even when it falls back, and another car takes
// over only by coming nearer than the value last written.
TEST_F(PoliceTest, TheClosestChaseCarKeepsTheBlackboardUntilAnotherComesCloser) {
  StartCity(0);
  // Read once. The loop below calls UpdateChase by hand and steps no frames, so the player stays
  // here and car A always updates before car B.
  const engine::Vector3 at = player->transform()->position();
  auto car = [&](const char* name) {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<CarPolice>();
  };
  CarPolice* a = car("A");
  CarPolice* b = car("B");
  auto place = [&](CarPolice* p, float metres) { p->transform()->set_position(at + engine::Vector3{metres, 0, 0}); };
  std::vector<float> posted;
  // The callback writes to a local vector, so it must be removed before the test returns. The
  // checks up to the removal are EXPECTs, which do not leave the test early.
  Player::RegisterValueUpdateListener(static_cast<int>(PlayerStatisticsId::POLICEMINDISTANCE), this,
                                      [&](float value) { posted.push_back(value); });
  struct StepCase {
    float a, b;
    CarPolice* closest;
    float distance;
  };
  // In the third step A first writes 90, then B at 60 is nearer and takes over. In the fourth A at
  // 40 beats the 60 left by B, and B at 65 can no longer write.
  const std::vector<StepCase> steps = {
      {50, 70, a, 50},  // the first writer
      {90, 95, a, 90},  // falling back, the closest keeps writing
      {90, 60, b, 60},  // until another comes closer
      {40, 65, a, 40},
  };
  for (const StepCase& s : steps) {
    SCOPED_TRACE(s.distance);
    place(a, s.a);
    place(b, s.b);
    a->UpdateChase();
    b->UpdateChase();
    EXPECT_EQ(player->statistics.currentClosestPolice, s.closest->carId);
    EXPECT_NEAR(player->statistics.policeMinDistance(), s.distance, 0.01f);
    EXPECT_TRUE(s.closest->currentMin);
  }
  // B held the flag in the third step, so it must have given it up when A took over.
  EXPECT_FALSE(b->currentMin);
  // A lower bound, because one step can post twice: the third may post A's 90 and then B's 60.
  EXPECT_GE(posted.size(), steps.size());
  Player::RemoveValueUpdateListener(static_cast<int>(PlayerStatisticsId::POLICEMINDISTANCE), this);
}

// Walks one car through its damage cycle in order, each stage starting from the health the last
// one left: a small hit, a hit that must not count, a fatal hit, recovery, and then the teleport.
TEST_F(PoliceTest, AChaseCarTakesDamageFromHitsRecoversAfter8SecondsAndIsPutBackOnTheRoadByATeleport) {
  StartCity(1);
  PoliceStation::ChaseByContact(*player, true);
  ASSERT_EQ(PoliceStation::state().activePoliceCars.size(), 1u);
  // The list holds a more general reference, so the cast relies on the chase having put a
  // CarPolice there.
  auto* police = static_cast<CarPolice*>(PoliceStation::state().activePoliceCars.front().get());
  PlayerControllerBase* driver = police->policeCar.get();
  ASSERT_EQ(driver->statistics.hp, CarPolice::kChaseHealth);

  auto* wall = GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
  engine::Collision hit;
  hit.collider = wall;
  hit.gameObject = wall->gameObject();
  // 25000 / 10000 is 2.5, rounded up to 3, which takes the health from 50 to 47.
  hit.impulse = {25000.0f, 0.0f, 0.0f};
  police->ApplyDamage(hit);
  EXPECT_EQ(driver->statistics.hp, 47) << "ceil(25000 / 10000)";
  wall->gameObject()->set_tag("Player");
  police->ApplyDamage(hit);
  EXPECT_EQ(driver->statistics.hp, 47) << "the player's car without nitro does no harm";
  // Without this the next hit would still count as the player's car and do no harm.
  wall->gameObject()->set_tag("Untagged");
  // Worth 60 points against the 47 left. The check accepts any value at or below zero, so it does
  // not settle whether health stops at 0.
  hit.impulse = {600000.0f, 0.0f, 0.0f};
  police->ApplyDamage(hit);
  EXPECT_LE(driver->statistics.hp, 0);
  // Recovery must be started once by the fatal hit, and not by the smaller one before it.
  EXPECT_EQ(Lines("AutoRegeneration"), 1);
  CarBot* bot = police->GetComponent<CarBot>();
  EXPECT_FALSE(bot->run());
  // 410 frames of 0.02 s, just past the 8 s recovery.
  Seconds(8.2f);
  EXPECT_EQ(driver->statistics.hp, CarPolice::kChaseHealth);
  EXPECT_TRUE(bot->run()) << "it chases on";

  // A "Teleport" trigger: to the map's reset point nearest the car.
  auto* gate = GameObject::Create("Gate")->AddComponent<engine::BoxCollider>();
  gate->set_isTrigger(true);
  gate->gameObject()->set_tag(police->teleport);
  // Called directly and not through the physics, so where the gate stands does not matter. Its tag
  // comes from the car's own teleport field and follows that field if it changes.
  police->OnTriggerEnter(gate);
  Step();
  const engine::Vector3 reset = GameplayController::LevelMap()->resetPoints.front()->position();
  EXPECT_LT(engine::Vector3::Distance(police->transform()->position(), reset), 3.0f);
}

// Predicts the lights from the clock for each frame of 4 s, so two even and two odd seconds are
// covered, then turns the chase on to check the sound.
TEST_F(PoliceTest, TheSirenFlashesRedInEvenSecondsBlueInTheOtherPhasesAndSoundsWhileChasing) {
  GameObject* car = GameObject::Create("Police");
  auto* chase = car->AddComponent<CarPolice>();
  auto* siren = car->AddComponent<CarPoliceSiren>();
  GameObject* red = GameObject::Create("Red", car->transform());
  GameObject* blue = GameObject::Create("Blue", car->transform());
  siren->redLights.emplace_back(red->AddComponent<engine::Light>());
  siren->blueLights.emplace_back(blue->AddComponent<engine::Light>());
  siren->redLightObjects.emplace_back(red);
  siren->blueLightsObjects.emplace_back(blue);
  auto* sound = car->AddComponent<engine::AudioSource>();
  sound->set_clip(engine::Resources::Register("Sounds/siren", std::make_unique<engine::AudioClip>("siren", 3.0f)));
  siren->sound = sound;
  Step(1, 0.01f);
  // Read after the siren's first frame, because the pattern is counted from there and not from the
  // start of game time.
  const float start = engine::Time::time();
  int redFrames = 0, blueFrames = 0;
  for (int i = 0; i < 400; ++i) {  // 4 s
    // The time the coming frame will have, worked out before Step so that it matches what the
    // siren sees while it updates.
    const float t = engine::Time::time() + 0.01f - start;
    Step(1, 0.01f);
    redFrames += red->activeSelf();
    blueFrames += blue->activeSelf();
    // A beat lasts 1/20 s, five frames of 0.01 s.
    const float twentieths = t * 20.0f;
    const float phase = twentieths - std::floor(twentieths);
    if (phase < 0.1f || phase > 0.9f) continue;  // too near a beat's edge for the frame clock
    // One beat in three is lit. At t = 0.16 the count is 3.2, so beat 3 is lit in an even second:
    // red. At t = 1.06 it is 21.2, so beat 21 is lit in an odd second: blue. At t = 1.02 it is
    // beat 20: dark.
    const bool beat = static_cast<int>(std::floor(twentieths)) % 3 == 0;
    const bool even = static_cast<int>(std::floor(t)) % 2 == 0;
    SCOPED_TRACE(t);
    ASSERT_EQ(red->activeSelf(), even && beat);
    if (!(even && beat)) {
      ASSERT_EQ(blue->activeSelf(), beat);  // the red flash leaves blue as it is
    }
  }
  // Shows that each colour really was on at some time, so the comparison above did not pass on
  // dark lights alone.
  EXPECT_GT(redFrames, 0);
  EXPECT_GT(blueFrames, 0);
  EXPECT_EQ(sound->volume(), 0.0f);
  // Set by hand, as no chase is started here. This flag is the one thing changed between the
  // silent check above and the sounding one below.
  chase->isUpdate = true;
  Step(2, 0.01f);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FLOAT_EQ(sound->volume(), siren->sirenVolume * SoundManager::Volume());
}

}  // namespace
}  // namespace tarmac::test

namespace tarmac::test {
namespace {

// The sight volume ahead of a police car on patrol, through the physics: the player's car is seen
// while inside it; a traffic car is not. The chase form has no sight, and its siren sounds.
TEST_F(PoliceTest, APoliceCarOnPatrolSeesThePlayersCarAheadAndNothingElseAndGivesChaseWithItsSiren) {
  GameObject* police = engine::Instantiate(engine::Resources::Load<engine::Prefab>(PoliceCars::kCarPath),
                                           {0.0f, 0.05f, 100.0f}, engine::Quaternion::identity());
  ASSERT_NE(police, nullptr);
  Step(2);
  // Both visitors have the same body and box and differ only in layer, so the layer decides who is
  // seen. The body is kinematic to keep gravity from moving it between checks.
  auto visitor = [](const char* name, int layer, engine::Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->set_layer(layer);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->set_isKinematic(true);
    go->AddComponent<engine::BoxCollider>()->set_size({2.0f, 1.5f, 4.0f});
    go->transform()->set_position(at);
    return go;
  };
  // The police car stands at z = 100 without rotation, so the first spot is 30 m along its z axis
  // and the second is 60 m to its side.
  const engine::Vector3 ahead{0.0f, 1.0f, 130.0f}, aside{60.0f, 1.0f, 100.0f};
  // Stays in the sight volume to the end, so each later count also shows that traffic is still
  // ignored.
  GameObject* traffic = visitor("Traffic", PhysicsLayers::kCityCar, ahead);
  Step(2);
  EXPECT_TRUE(PoliceStation::state().InSightPolice.empty()) << "traffic is not the player";
  GameObject* car = visitor("PlayerCar", PhysicsLayers::kPlayer, aside);
  Step(2);
  EXPECT_TRUE(PoliceStation::state().InSightPolice.empty()) << "beside, not ahead";
  // Moved with the same object instead of creating a new one, so entering and leaving the volume
  // are both tested on one collider.
  car->transform()->set_position(ahead);
  Step(2);
  ASSERT_EQ(PoliceStation::state().InSightPolice.size(), 1u);
  EXPECT_EQ(PoliceStation::state().InSightPolice.front().second.get(), car->GetComponent<engine::Collider>());
  car->transform()->set_position(aside);
  Step(2);
  EXPECT_TRUE(PoliceStation::state().InSightPolice.empty()) << "out of sight again";
  // The player must be in view again just before the switch, or the empty list after it would
  // prove nothing.
  car->transform()->set_position(ahead);
  Step(2);
  police->GetComponent<CarSwaper>()->SwapToPolice();
  // Checked before another frame runs, so the switch itself has to clear the sighting and cannot
  // leave that to a later physics step.
  EXPECT_TRUE(PoliceStation::state().InSightPolice.empty()) << "the chase form has no sight";
  Step(2);
  const CarPoliceSiren* siren = police->GetComponent<CarPoliceSiren>();
  // An ASSERT because the lines below read through both pointers.
  ASSERT_TRUE(siren && siren->sound);
  EXPECT_NE(siren->sound->clip(), nullptr);
  EXPECT_TRUE(siren->sound->isPlaying()) << "the chase form's siren sounds";
  engine::Destroy(traffic);
}

}  // namespace
}  // namespace tarmac::test
