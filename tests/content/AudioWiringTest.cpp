// The game's sound across layers: the cars' sounds follow the effect volume, and a full-screen ad
// holds the music and the effects still until it closes.
#include <memory>

#include "ads/AdsManager.hpp"
#include "content/GameWiring.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Resources.hpp"
#include "services/MusicManager.hpp"
#include "services/SoundManager.hpp"
#include "tests/support/EngineFixture.hpp"
#include "vehicle/VehiclePackage.hpp"

namespace tarmac::test {
namespace {

// Wiring in the constructor joins the layers before a test body runs, so a value set through one
// layer's static interface can be read through another's. One test moves the effect volume and
// reads it on the vehicle side; the other starts music and an effect, pauses and resumes through
// the ads manager, and compares clip times across stepped frames.
class AudioWiringTest : public EngineTest {
 protected:
  AudioWiringTest() { WireGame(); }
};

TEST_F(AudioWiringTest, TheCarsSoundsFollowTheEffectVolume) {
  SoundManager::SetVolume(0.4f);
  EXPECT_FLOAT_EQ(vehicle::VehiclePackage::audioVolume(), 0.4f);
  SoundManager::SetVolume(0.0f);
  EXPECT_FLOAT_EQ(vehicle::VehiclePackage::audioVolume(), 0.0f);
}

TEST_F(AudioWiringTest, AnAdHoldsTheMusicAndTheEffectsUntilItCloses) {
  engine::GameObject* go = engine::GameObject::Create("MusicManager");
  // Inactive while it is put together, so the clip and the play setting are in place before the
  // object goes live.
  go->SetActive(false);
  auto* music = go->AddComponent<engine::AudioSource>();
  music->playOnAwake = false;
  go->AddComponent<MusicManager>()->defaultClip =
      engine::Resources::Register("Music/theme", std::make_unique<engine::AudioClip>("theme", 120.0f));
  go->SetActive(true);
  Step(100);
  const float musicAt = music->time();
  engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  Step();
  engine::AudioSource* effect = SoundManager::PlayClip(
      engine::Resources::Register("Sounds/sfx_unlock", std::make_unique<engine::AudioClip>("sfx_unlock", 1.0f)));

  AdsManager::PauseApp(true);
  Step(120);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // The reading was taken one Step before the pause, hence the extra 1/60 s; the 120 held frames
  // add nothing.
  EXPECT_NEAR(music->time(), musicAt + 1.0f / 60.0f, 1e-3f) << "held from the pause on";
  EXPECT_TRUE(effect->isPlaying());
  // The 120 frames would be two seconds, longer than the one-second clip, so an effect that ran on
  // would have ended.
  EXPECT_LT(effect->time(), 0.05f);

  AdsManager::PauseApp(false);
  Step(30);
  EXPECT_GT(music->time(), musicAt + 0.4f);
  EXPECT_GT(effect->time(), 0.4f);
}

}  // namespace
}  // namespace tarmac::test
