// The small effect components around the cars.
#include <gtest/gtest.h>

#include <memory>

#include "cars/FxManager.hpp"
#include "cars/FxPlay.hpp"
#include "cars/OnCollisionPlaySound.hpp"
#include "cars/ParticleEmissionSwitch.hpp"
#include "cars/ShadowProjector.hpp"
#include "cars/WeatherFX.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

class EffectsTest : public tarmac::test::EngineTest {};

TEST_F(EffectsTest, FxPlayPlaysCashAtItsPlaceAndExplosionsAttachedToItself) {
  engine::Prefab effect([](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Fx", parent);
    go->AddComponent<FxPoolObject>();
    return go;
  });
  auto* managerObject = engine::GameObject::Create("FxManager");
  // Kept inactive until both pools have their prefab and amount, so nothing that runs on
  // activation can see them half filled.
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<FxManager>();
  manager->explosionFx = {};
  manager->explosionFx.prefab = &effect;
  manager->explosionFx.amount = 1;
  manager->collectMoneyFx.prefab = &effect;
  manager->collectMoneyFx.amount = 1;
  managerObject->SetActive(true);
  Step();

  auto* player = engine::GameObject::Create("Target")->AddComponent<FxPlay>();
  player->transform()->set_position({5, 0, 5});
  player->fxName = FxManager::FxName::Cash;
  player->Play();
  // The pool was asked for one instance, so none idle means Cash took it; the player having no
  // child shows that the effect was not attached.
  EXPECT_EQ(manager->collectMoneyFx.idleCount(), 0);
  EXPECT_EQ(player->transform()->childCount(), 0);

  player->fxName = FxManager::FxName::Explosion;
  player->liveTime = 1.0f;
  player->Play();
  ASSERT_EQ(player->transform()->childCount(), 1);
  engine::Transform* fx = player->transform()->GetChild(0);
  EXPECT_EQ(fx->position(), (engine::Vector3{5, 0, 5}));
  // A frame lasts 1/60 s, so 61 frames just pass the live time of 1 second. The effect is then
  // switched off rather than destroyed, which is why fx can still be read.
  Step(61);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(EffectsTest, EmissionSwitchReachesEveryChildSystemAndPlaysOnSwitchOn) {
  auto* root = engine::GameObject::Create("Smoke");
  // Inactive during setup so that playOnAwake is off before the system wakes; otherwise isPlaying
  // could be true without the switch having done anything.
  root->SetActive(false);
  auto* own = root->AddComponent<engine::ParticleSystem>();
  own->main().playOnAwake = false;
  auto* child = engine::GameObject::Create("Sparks", root->transform())->AddComponent<engine::ParticleSystem>();
  auto* sw = root->AddComponent<ParticleEmissionSwitch>();
  root->SetActive(true);

  sw->Switch(false);
  EXPECT_FALSE(own->emission().enabled);
  EXPECT_FALSE(child->emission().enabled);
  EXPECT_FALSE(own->isPlaying());
  sw->Switch(true);
  EXPECT_TRUE(own->emission().enabled);
  EXPECT_TRUE(child->emission().enabled);
  EXPECT_TRUE(own->isPlaying());
}

TEST_F(EffectsTest, WeatherShowsOnlyTheEntryAtTheIndexModuloTheCount) {
  auto* weather = engine::GameObject::Create("Weather")->AddComponent<WeatherFX>();
  engine::GameObject* entries[3];
  for (auto*& e : entries) {
    e = engine::GameObject::Create("Fx");
    weather->prefabsFxList.emplace_back(e);
  }
  Step();  // Start picks one at random
  // Which entry gets picked is random, so only the number of shown entries can be checked.
  int on = 0;
  for (auto* e : entries) on += e->activeSelf() ? 1 : 0;
  EXPECT_EQ(on, 1);

  // 4 modulo 3 entries is 1, so the middle entry must show whatever the random pick was.
  weather->Set(4);
  EXPECT_FALSE(entries[0]->activeSelf());
  EXPECT_TRUE(entries[1]->activeSelf());
  EXPECT_FALSE(entries[2]->activeSelf());
}

struct ImpactCase {
  float impulse;
  bool plays;
  float volume;
};

class CrashSoundTest : public EffectsTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(CrashSoundTest, LoudnessFollowsTheImpulseAboveTheThreshold) {
  auto* go = engine::GameObject::Create("Car");
  auto* source = go->AddComponent<engine::AudioSource>();
  // A playing source is left alone, so one that had started by itself would hide the effect of the
  // hit.
  source->playOnAwake = false;
  auto* crash = go->AddComponent<OnCollisionPlaySound>();
  engine::AudioClip clip("crash", 1.0f);
  crash->audioClips = {&clip};
  engine::Collision hit;
  // One axis only, so the length of the impulse equals the number in the case.
  hit.impulse = {0, 0, GetParam().impulse};
  crash->OnCollisionEnter(hit);
  EXPECT_EQ(source->isPlaying(), GetParam().plays);
  if (!GetParam().plays) return;
  EXPECT_FLOAT_EQ(source->volume(), GetParam().volume);
  EXPECT_GE(source->pitch(), 0.5f);
  EXPECT_LE(source->pitch(), 1.5f);

  // No frame runs between the hits, so the source is still playing. The value 0.1 matches no
  // expected volume, so a second start would show up as a change.
  source->set_volume(0.1f);
  crash->OnCollisionEnter(hit);
  EXPECT_FLOAT_EQ(source->volume(), 0.1f) << "a playing source is left alone";
}

// 100 stays silent and its volume is not checked; 250 plays at half volume and 800 at full.
INSTANTIATE_TEST_SUITE_P(Impulses, CrashSoundTest,
                         ::testing::Values(ImpactCase{100.0f, false, 0.0f}, ImpactCase{250.0f, true, 0.5f},
                                           ImpactCase{800.0f, true, 1.0f}),
                         [](const auto& row) { return "impulse" + std::to_string(static_cast<int>(row.param.impulse)); });

TEST_F(EffectsTest, ShadowDetachesAtStartAndGoesWithItsTarget) {
  auto* car = engine::GameObject::Create("Car");
  auto* shadowObject = engine::GameObject::Create("Shadow", car->transform());
  auto* shadow = shadowObject->AddComponent<ShadowProjector>();
  shadow->target = car;
  // Turns false once its object is destroyed, which a raw pointer could not tell.
  engine::Ref<engine::GameObject> ref(shadowObject);
  Step();
  // No longer a child, the shadow is not destroyed as part of the car, so it has to go by watching
  // its target.
  EXPECT_EQ(shadowObject->transform()->parent(), nullptr);
  engine::Destroy(car);
  Step(2);
  EXPECT_FALSE(ref);
}

}  // namespace
