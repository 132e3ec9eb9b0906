// Sound effects: playing by name through the cache, the pool and temporary objects, the stored
// effect volume and its announcements, and a pool that leaves with its service.
#include <memory>
#include <string>
#include <vector>

#include "framework/SettingsKeys.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "services/SoundManager.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;

// Plays effects through the sound service and checks which audio source carries each one, along
// with the stored effect volume and its event. The fixture registers two clips of different length
// and subscribes to the event; CreateService starts a service with a slider, and Playing lists the
// busy sources beneath it. A name is looked up in the cache or loaded, then goes to an idle pooled
// source or, when there is none, to a temporary object that is removed later. The pool belongs to
// one service and goes away with it.
class SoundManagerTest : public ServicesTest {
 protected:
  SoundManagerTest() {
    SoundManager::OnVolumeChanged().Add(this, [this](float v) { volumeEvents.push_back(v); });
    // Registered with the folder in the path, but played and cached under the bare name. The
    // lengths, 1 s and 0.5 s, matter to the pool test, where one sound must outlast the other.
    unlock = engine::Resources::Register("Sounds/sfx_unlock", std::make_unique<engine::AudioClip>("sfx_unlock", 1.0f));
    upgrade = engine::Resources::Register("Sounds/sfx_upgrade", std::make_unique<engine::AudioClip>("sfx_upgrade", 0.5f));
  }

  SoundManager* CreateService(bool loadAll = true) {
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    go->SetActive(false);
    auto* service = go->AddComponent<SoundManager>();
    // This switch also decides whether there is a pool: without the preload, effects play on
    // temporary objects.
    service->loadAllSoundsAtStart = loadAll;
    service->soundSlider = engine::GameObject::Create("Slider")->AddComponent<engine::ui::Slider>();
    go->SetActive(true);
    Step();
    return service;
  }

  // Effect objects playing under the service.
  static std::vector<engine::AudioSource*> Playing(SoundManager* service) {
    std::vector<engine::AudioSource*> out;
    for (engine::AudioSource* s : service->GetComponentsInChildren<engine::AudioSource>())
      if (s->isPlaying()) out.push_back(s);
    return out;
  }

  engine::AudioClip* unlock = nullptr;
  engine::AudioClip* upgrade = nullptr;
  std::vector<float> volumeEvents;
};

TEST_F(SoundManagerTest, StartCachesTheFolderAndBuildsThePoolWritingNothing) {
  SoundManager* service = CreateService();
  EXPECT_EQ(service->pooledCount(), 10);
  EXPECT_EQ(SoundManager::CachedClip("sfx_unlock"), unlock);
  EXPECT_FLOAT_EQ(service->soundSlider->value(), 1.0f);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(SettingsKeys::SOUND_VOLUME.name)));
  EXPECT_TRUE(volumeEvents.empty());
}

TEST_F(SoundManagerTest, PlayByNameLoadsTheClipAndPlaysItAtTheEffectVolume) {
  SoundManager* service = CreateService(false);
  SoundManager::SetVolume(0.5f);
  SoundManager::Play("sfx_upgrade");
  EXPECT_EQ(SoundManager::CachedClip("sfx_upgrade"), upgrade);
  const std::vector<engine::AudioSource*> playing = Playing(service);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->gameObject()->name(), "TempAudio - sfx_upgrade") << "no pool without the preload";
  EXPECT_FLOAT_EQ(playing[0]->volume(), 0.5f);
  EXPECT_FALSE(playing[0]->loop);
}

TEST_F(SoundManagerTest, NothingPlaysForAnEmptyNameAtVolumeZeroOrWithoutAService) {
  // Without a service the call ends before the clip is even loaded, so the cache stays empty.
  SoundManager::Play("sfx_unlock");
  EXPECT_EQ(SoundManager::CachedClip("sfx_unlock"), nullptr) << "no service";
  SoundManager* service = CreateService();
  SoundManager::Play("");
  SoundManager::SetVolume(0.0f);
  SoundManager::Play("sfx_unlock");
  EXPECT_TRUE(Playing(service).empty());
  // Only playing by name is skipped at volume 0; a clip passed directly still takes up a source.
  SoundManager::PlayClip(unlock);
  EXPECT_EQ(Playing(service).size(), 1u) << "a given clip still plays, silently";
}

TEST_F(SoundManagerTest, AMissingClipWarnsOnEveryCallAndIsNotCached) {
  CreateService();
  // Drops what the start logged, so that the count below covers the two Play calls alone.
  log->Clear();
  SoundManager::Play("sfx_missing");
  // The failed lookup is not remembered, so the second call searches and warns again.
  SoundManager::Play("sfx_missing");
  const std::vector<std::string> warnings = log->messages(LogType::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(warnings[0].rfind("[SoundManager]  There is no sound file with the name [sfx_missing] in any", 0), 0u);
  EXPECT_EQ(SoundManager::CachedClip("sfx_missing"), nullptr);
}

TEST_F(SoundManagerTest, ThePoolPrefersAnIdleSourceThatHeldTheClipThenAnyIdleThenATemporaryOne) {
  SoundManager* service = CreateService();
  engine::AudioSource* first = SoundManager::PlayTemp(unlock);
  engine::AudioSource* second = SoundManager::PlayTemp(upgrade);
  EXPECT_NE(first, second);
  // 40 frames are about 0.67 s, so the second source is idle and still holds the upgrade clip,
  // while the first is busy.
  Step(40);  // the upgrade sound (0.5 s) has ended, the unlock sound (1 s) plays on
  EXPECT_EQ(SoundManager::PlayTemp(upgrade), second);
  engine::AudioSource* third = SoundManager::PlayTemp(upgrade);
  EXPECT_NE(third, second) << "a busy same-clip source is not taken";
  EXPECT_NE(third, first);
  EXPECT_EQ(third->gameObject()->name(), "SoundObj");

  // Three of the ten pooled sources are busy here. Seven of these calls fill the pool and the rest
  // go to temporary objects, so the next call cannot find an idle source.
  for (int i = 0; i < 10; ++i) SoundManager::PlayTemp(unlock);
  engine::AudioSource* temp = SoundManager::PlayTemp(unlock);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->gameObject()->name(), "TempAudio - sfx_unlock");
  EXPECT_EQ(temp->transform()->parent(), service->transform());
  engine::Ref<engine::GameObject> tempObject(temp->gameObject());
  // About 1.17 s, longer than the 1 s clip. The raw pointer must not be used after this; the Ref
  // shows that the object is gone.
  Step(70);
  EXPECT_FALSE(static_cast<bool>(tempObject)) << "removed after the clip's length";
}

TEST_F(SoundManagerTest, PlayClipPlacesATemporarySourceWithItsDistances) {
  CreateService();
  engine::AudioSource* temp = SoundManager::PlayClip(unlock, true, {3.0f, 0.0f, 4.0f}, 500.0f, 1.0f);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->transform()->position(), (engine::Vector3{3.0f, 0.0f, 4.0f}));
  EXPECT_FLOAT_EQ(temp->maxDistance(), 500.0f);
  EXPECT_FLOAT_EQ(temp->minDistance(), 1.0f);
  EXPECT_TRUE(temp->isPlaying());
}

TEST_F(SoundManagerTest, APoolLeavesWithItsServiceAndTheNextServiceBuildsItsOwn) {
  SoundManager* service = CreateService();
  // The pool must notice that one of its objects was destroyed from outside: the count falls to 9
  // and the next call gets a live source.
  engine::DestroyImmediate(SoundManager::PlayTemp(unlock)->gameObject());  // a pooled object removed
  EXPECT_EQ(service->pooledCount(), 9);
  EXPECT_NE(SoundManager::PlayTemp(unlock), nullptr);

  engine::Destroy(service->gameObject());  // its scene unloads
  // Destroy takes effect with the frame, so the instance is checked only after a step.
  Step();
  EXPECT_EQ(SoundManager::instance(), nullptr);
  SoundManager* next = CreateService();
  EXPECT_EQ(next->pooledCount(), 10);
  SoundManager::Play("sfx_unlock");
  const std::vector<engine::AudioSource*> playing = Playing(next);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0]->gameObject()->name(), "SoundObj");
}

// The slider and the static setter lead to the same stored value, so three requests for 0.5 make
// one announcement.
TEST_F(SoundManagerTest, TheEffectVolumeIsStoredAndAnnouncedOncePerChange) {
  SoundManager* service = CreateService();
  service->soundSlider->set_value(0.5f);
  service->soundSlider->set_value(0.5f);
  SoundManager::SetVolume(0.5f);
  EXPECT_EQ(volumeEvents, std::vector<float>{0.5f});
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(std::string(SettingsKeys::SOUND_VOLUME.name), -1.0f), 0.5f);
}

TEST_F(SoundManagerTest, TheToggleSwitchesBetweenTheTopVolumeAndSilence) {
  // Stored before the service starts, so the toggle has to come up switched off.
  engine::PlayerPrefs::SetFloat(std::string(SettingsKeys::SOUND_VOLUME.name), 0.0f);
  engine::GameObject* go = engine::GameObject::Create("SoundManager");
  go->SetActive(false);
  auto* service = go->AddComponent<SoundManager>();
  service->soundToogle = engine::GameObject::Create("Toggle")->AddComponent<engine::ui::Toggle>();
  go->SetActive(true);
  Step();
  EXPECT_FALSE(service->soundToogle->isOn());
  service->soundToogle->set_isOn(true);
  EXPECT_FLOAT_EQ(SoundManager::Volume(), 1.0f);
  // The stored 0 is announced first, then the 1 from the toggle.
  EXPECT_EQ(volumeEvents, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(SoundManagerTest, AVolumeChangePlaysThePreview) {
  engine::GameObject* go = engine::GameObject::Create("SoundManager");
  go->SetActive(false);
  auto* service = go->AddComponent<SoundManager>();
  auto* preview = go->AddComponent<engine::AudioSource>();
  // With this off, the preview can only be started by the service, which must stay quiet until the
  // volume changes.
  preview->playOnAwake = false;
  service->audioSource = preview;
  service->defaultClip = unlock;
  go->SetActive(true);
  Step();
  EXPECT_FALSE(preview->isPlaying());
  SoundManager::SetVolume(0.3f);
  EXPECT_TRUE(preview->isPlaying());
  EXPECT_FLOAT_EQ(preview->volume(), 0.3f);
}

TEST_F(SoundManagerTest, LoadingAMissingFolderLogsAnError) {
  SoundManager::LoadAllSounds("Nowhere");
  EXPECT_TRUE(log->Contains("[LoadAllSounds] Nowhere is not correct!?"));
}

}  // namespace
}  // namespace tarmac::test
