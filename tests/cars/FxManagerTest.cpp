/*
 * Exercises pooled effects through the manager's static operations: an effect is taken from its
 * pool, switched on, possibly hung under another object, switched off after its delay and then
 * returned. StartManager builds the manager with two prefabs that count their instances, and has
 * to run before anything can play. The counters tell how many objects were made, idleCount how
 * many are waiting in a pool. Game time passes only through Step and Seconds, so a test can look
 * just before and just after a switch-off.
 */
#include "cars/FxManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "tests/support/EngineFixture.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace {

// A manager with an explosion pool and a cash pool of the given sizes, started.
class FxManagerTest : public tarmac::test::EngineTest {
 protected:
  void StartManager(int explosions, int cash = 1) {
    auto* go = engine::GameObject::Create("FxManager");
    // The object stays inactive until prefabs and amounts are set, so the component cannot start
    // up with empty settings; the step after activation gives it the frame in which the pools are
    // filled.
    go->SetActive(false);
    manager = go->AddComponent<FxManager>();
    manager->explosionFx.prefab = &explosion;
    manager->explosionFx.amount = explosions;
    manager->collectMoneyFx.prefab = &cashTemplate;
    manager->collectMoneyFx.amount = cash;
    go->SetActive(true);
    Step();
  }
  // The returned prefab keeps both pointers, so the name has to be a string literal and the
  // counter has to outlive every instantiation.
  static engine::Prefab EffectTemplate(const char* name, int* made) {
    return engine::Prefab([name, made](engine::Transform* parent) {
      ++*made;
      auto* go = engine::GameObject::Create(name, parent);
      go->AddComponent<engine::ParticleSystem>();
      go->AddComponent<FxPoolObject>();
      return go;
    });
  }
  // Seconds of game time at 60 frames a second.
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

  static FxPoolObject* Playing(engine::GameObject* root) { return root->GetComponent<FxPoolObject>(); }
  // The first idle effect of that name under the manager.
  FxPoolObject* Idle(const std::string& name) {
    // This matches on the name alone and does not look at whether the child is on, so the tests
    // call it before they play anything.
    for (const auto& child : manager->gameObject()->children())
      if (child->name() == name) return Playing(child.get());
    return nullptr;
  }

  // The prefabs below hold the addresses of these counters, and the manager holds those of the
  // prefabs, so all of them live in the fixture and not in a test body.
  int explosionsMade = 0;
  int cashMade = 0;
  engine::Prefab explosion = EffectTemplate("Explosion", &explosionsMade);
  engine::Prefab cashTemplate = EffectTemplate("Cash", &cashMade);
  FxManager* manager = nullptr;
};

TEST_F(FxManagerTest, StaticOperationsPlayNothingWithoutAManager) {
  FxManager::PlayExplosionFx({1, 2, 3});
  FxManager::PlayFx(FxManager::FxName::Cash, {});
  EXPECT_EQ(explosionsMade + cashMade, 0);
}

TEST_F(FxManagerTest, PoolsAreFilledIdleUnderTheManagerAtStart) {
  StartManager(3, 2);
  EXPECT_EQ(explosionsMade, 3);
  EXPECT_EQ(cashMade, 2);
  EXPECT_EQ(manager->explosionFx.idleCount(), 3);
  for (const auto& child : manager->gameObject()->children()) EXPECT_FALSE(child->activeSelf());
}

TEST_F(FxManagerTest, AnEffectBeyondThePoolIsMadeNewAndUsedOnce) {
  StartManager(3);
  // Three plays empty the pool and the fourth has to make a new object, hence four made in all.
  for (int i = 0; i < 4; ++i) FxManager::PlayExplosionFx({static_cast<float>(i), 0, 0});
  EXPECT_EQ(explosionsMade, 4);
  EXPECT_EQ(manager->explosionFx.idleCount(), 0);
  // These 186 frames outlast all four effects. The three pooled ones return, while the extra one
  // is not kept, so the pool does not grow beyond its amount.
  Seconds(3.1f);
  EXPECT_EQ(manager->explosionFx.idleCount(), 3);
  EXPECT_EQ(manager->transform()->childCount(), 4) << "the cash effect and the three pooled explosions";
}

TEST_F(FxManagerTest, ASwitchedOffEffectReturnsOneFrameLaterOrAtOnceWhenTheManagerIsOff) {
  StartManager(2);
  FxManager::PlayExplosionFx({});
  FxPoolObject* fx = manager->explosionFx.Take();  // the second one, played by hand
  fx->gameObject()->SetActive(true);
  fx->Play();
  EXPECT_EQ(manager->explosionFx.idleCount(), 0);
  fx->gameObject()->SetActive(false);
  // The effect is already off but not yet back: its return waits for the next frame.
  EXPECT_EQ(manager->explosionFx.idleCount(), 0);
  Step();
  EXPECT_EQ(manager->explosionFx.idleCount(), 1);

  // No step separates this call from the check, so with the manager off both effects must return
  // within the call itself.
  manager->gameObject()->SetActive(false);  // also switches off the first, which lives under it
  EXPECT_EQ(manager->explosionFx.idleCount(), 2);
}

TEST_F(FxManagerTest, AnAttachedExplosionFollowsItsParentAndLastsItsLifetime) {
  StartManager(1);
  engine::Transform* car = engine::GameObject::Create("Car")->transform();
  car->set_position({10, 0, 0});
  FxManager::PlayExplosionFx({10, 1, 0}, car, 6.8f);
  ASSERT_EQ(car->childCount(), 1);
  FxPoolObject* fx = Playing(car->GetChild(0)->gameObject());
  EXPECT_TRUE(fx->isActive());
  EXPECT_TRUE(fx->fx()->isPlaying());
  // 6.7 s is 402 frames, short of the 408 that make 6.8 s; the 12 frames of the next wait bring
  // the total to 414, past the switch-off and the return that follows it.
  Seconds(6.7f);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_EQ(fx->transform()->parent(), manager->transform());
  Step();

  // No lifetime is passed here, so the 6.8 s given to the earlier play must have stayed on the
  // pooled object.
  FxManager::PlayFx(FxManager::FxName::Explosion, {});  // the same object: 6.8 s again
  Seconds(6.7f);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(FxManagerTest, AnEarlierPlaysSwitchOffNeverCutsTheNextPlayShort) {
  StartManager(1);
  auto* car = engine::GameObject::Create("Car");
  FxManager::PlayExplosionFx({}, car->transform(), 3.0f);
  FxPoolObject* fx = Playing(car->transform()->GetChild(0)->gameObject());
  Seconds(1.0f);
  // Only the parent is switched off, so the return has to clear the effect's own active flag too;
  // otherwise it would show again as soon as it hangs under the active manager.
  car->SetActive(false);  // the car goes off with its effect: it returns early
  Step();
  ASSERT_EQ(manager->explosionFx.idleCount(), 1);
  EXPECT_EQ(fx->transform()->parent(), manager->transform());
  EXPECT_FALSE(fx->gameObject()->activeSelf()) << "idle objects stay off";
  FxManager::PlayExplosionFx({});
  // The first play would have ended at about frame 180. The second starts at frame 61, so this
  // wait reaches frame 211 and the next one frame 271, on either side of the second play's end at
  // about 241.
  Seconds(2.5f);  // past the first play's end
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  Seconds(1.0f);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(FxManagerTest, WithoutADelayAnEffectStaysOnUntilSwitchedOffThenReturns) {
  StartManager(1);
  FxPoolObject* fx = Idle("Explosion");
  // A delay of zero means no timed switch-off, not an immediate one.
  fx->delayDestroy = 0.0f;
  FxManager::PlayExplosionFx({});
  Seconds(10.0f);
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  fx->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(manager->explosionFx.idleCount(), 1);
}

TEST_F(FxManagerTest, AnEffectDestroyedWithItsParentIsNotPushedBack) {
  StartManager(1);
  auto* car = engine::GameObject::Create("Car");
  FxManager::PlayExplosionFx({}, car->transform(), 3.0f);
  engine::Destroy(car);
  // Two steps cover the destruction and the frame after it, in which a return to the pool would
  // otherwise take place.
  Step(2);
  EXPECT_EQ(manager->explosionFx.idleCount(), 0);
  FxManager::PlayExplosionFx({});
  EXPECT_EQ(explosionsMade, 2) << "the next play makes a new one";
}

TEST_F(FxManagerTest, TheManagersEndDestroysItsIdleEffects) {
  StartManager(2);
  FxPoolObject* idle = Idle("Explosion");
  engine::Ref<FxPoolObject> ref(idle);
  // Away from the manager's hierarchy the effect no longer goes down with its parent, so the
  // manager has to destroy it through its own pool.
  idle->transform()->SetParent(nullptr);  // even when moved away from the manager
  engine::Destroy(manager->gameObject());
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(FxManager::instance(), nullptr);
}

TEST_F(FxManagerTest, APlayPicksAClipAtTheEffectVolumeUnlessMuted) {
  StartManager(1);
  FxPoolObject* fx = Idle("Explosion");
  auto* source = fx->gameObject()->AddComponent<engine::AudioSource>();
  // With this off, only the effect's own play can start the source, and the single clip makes the
  // pick predictable.
  source->playOnAwake = false;
  engine::AudioClip boom("boom", 2.0f);
  fx->audioSource = source;
  fx->audioClips = {&boom};
  vehicle::VehiclePackage::set_audioVolume(0.4f);
  FxManager::PlayExplosionFx({});
  EXPECT_EQ(source->clip(), &boom);
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  EXPECT_TRUE(source->isPlaying());

  // The clip lasts 2 s and hardly any time has passed, so the source must be stopped here for the
  // silence check below to mean anything. The step returns the effect, and the pool of one then
  // hands out the same object again.
  fx->gameObject()->SetActive(false);
  Step();
  // A volume of zero counts as muted: the sound is not started, but the particles still play.
  vehicle::VehiclePackage::set_audioVolume(0.0f);
  FxManager::PlayExplosionFx({});
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(fx->fx()->isPlaying());
}

}  // namespace
