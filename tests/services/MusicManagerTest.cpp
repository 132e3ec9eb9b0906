// The music: the stored volume and the player's controls, the fades on real time (whatever the time
// scale), the duck on game time, and clip switches.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/SettingsKeys.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "services/MusicManager.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {
namespace {

// Drives the music service frame by frame and checks what its audio source, the stored volume and
// the volume event show afterwards. The fixture registers two clips and subscribes to the event
// before a service exists; CreateMusic then builds the service and runs it until the opening fade
// is over. Calls go in through the static functions or through the slider and toggle, and Seconds
// turns a wait into frames of this length. Tables cover the controls and the fades, and single
// tests cover the order of calls, clip switches and running without a service.
constexpr float kFrame = 1.0f / 60.0f;

class MusicManagerTest : public ServicesTest {
 protected:
  MusicManagerTest() {
    MusicManager::OnVolumeChanged().Add(this, [this](float v) { volumeEvents.push_back(v); });
    theme = engine::Resources::Register("Music/theme", std::make_unique<engine::AudioClip>("theme", 120.0f));
    chase = engine::Resources::Register("Music/chase", std::make_unique<engine::AudioClip>("chase", 90.0f));
  }

  enum class Control { None, Slider, Toggle };

  // The service on its own source, started; with the theme as its default clip, faded in fully.
  MusicManager* CreateMusic(Control control = Control::None, bool withDefaultClip = true) {
    engine::GameObject* go = engine::GameObject::Create("MusicManager");
    // The object stays inactive until its fields are set, so the component first runs with its
    // clip and control in place.
    go->SetActive(false);
    source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* music = go->AddComponent<MusicManager>();
    if (withDefaultClip) music->defaultClip = theme;
    if (control == Control::Slider)
      music->volumeSlider = engine::GameObject::Create("Slider")->AddComponent<engine::ui::Slider>();
    if (control == Control::Toggle)
      music->musicToogle = engine::GameObject::Create("Toggle")->AddComponent<engine::ui::Toggle>();
    go->SetActive(true);
    Step();
    // At least 96 frames, since Seconds adds one to make up for truncation. That outlasts the
    // opening fade, so tests begin with steady music, at 0.75 unless another volume is stored.
    Seconds(1.6f);
    return music;
  }

  // Real seconds, in frames.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }

  engine::AudioClip* theme = nullptr;
  engine::AudioClip* chase = nullptr;
  engine::AudioSource* source = nullptr;
  std::vector<float> volumeEvents;
};

// Setting up the slider during the start must not count as a change of volume, or the default
// would be stored and announced.
TEST_F(MusicManagerTest, TheFirstLaunchPlaysTheDefaultClipAtTheDefaultVolumeWritingNothing) {
  CreateMusic(Control::Slider);
  EXPECT_TRUE(MusicManager::IsPlaying());
  EXPECT_EQ(source->clip(), theme);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume(), 0.75f);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(SettingsKeys::MUSIC_VOLUME.name)));
  EXPECT_TRUE(volumeEvents.empty());
}

TEST_F(MusicManagerTest, TheVolumeSetterStoresAndAnnouncesOnlyChanges) {
  MusicManager::SetVolume(0.5f);
  MusicManager::SetVolume(0.5f);
  EXPECT_EQ(volumeEvents, std::vector<float>{0.5f});
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(std::string(SettingsKeys::MUSIC_VOLUME.name), -1.0f), 0.5f);
}

TEST_F(MusicManagerTest, AStoredVolumeIsTheLevelTheMusicFadesInTo) {
  engine::PlayerPrefs::SetFloat(std::string(SettingsKeys::MUSIC_VOLUME.name), 0.4f);
  MusicManager* music = CreateMusic(Control::Slider);
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  EXPECT_FLOAT_EQ(music->volumeSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(music->volumeSlider->maxValue(), 0.75f);
}

// One move of a control and the state it must leave. Source and stored volume part under a duck:
// 0.5 on the slider with a factor of 0.65 gives 0.325 on the source, while 0.5 is stored.
struct ControlCase {
  const char* name;
  bool slider;      // else the toggle
  float duck;       // the app flow's factor at the time
  float value;      // slider value; toggle on for > 0
  bool playing;
  float sourceVolume;
  float stored;
  friend void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }
};

class MusicControls : public MusicManagerTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(MusicControls, ApplyThePlayersVolumeAtOnce) {
  const ControlCase& c = GetParam();
  MusicManager* music = CreateMusic(c.slider ? Control::Slider : Control::Toggle);
  MusicManager::ScaleVolume(c.duck, 0.0f);
  Step();
  // No frame runs after this, so the source and the store must follow within the setter call
  // itself.
  if (c.slider) music->volumeSlider->set_value(c.value);
  else music->musicToogle->set_isOn(c.value > 0.0f);
  EXPECT_EQ(source->isPlaying(), c.playing);
  // Zero volume pauses the source rather than stopping it, which lets the position survive.
  EXPECT_EQ(source->isPaused(), !c.playing);
  EXPECT_FLOAT_EQ(source->volume(), c.sourceVolume);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(std::string(SettingsKeys::MUSIC_VOLUME.name), -1.0f), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MusicControls,
    ::testing::Values(ControlCase{"SliderToZeroPauses", true, 1.0f, 0.0f, false, 0.0f, 0.0f},
                      ControlCase{"SliderMovedPlaysAtTheNewLevel", true, 1.0f, 0.3f, true, 0.3f, 0.3f},
                      ControlCase{"SliderDuringADuckKeepsTheDuck", true, 0.65f, 0.5f, true, 0.325f, 0.5f},
                      ControlCase{"ToggleOffSilencesAtOnce", false, 1.0f, 0.0f, false, 0.0f, 0.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MusicManagerTest, SliderBackUpResumesPausedMusicWhereItWas) {
  MusicManager* music = CreateMusic(Control::Slider);
  music->volumeSlider->set_value(0.0f);
  // Read after the pause, so it must still hold a second later; music running on silently would be
  // about 1 s further.
  const float at = source->time();
  Seconds(1.0f);
  music->volumeSlider->set_value(0.3f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), at, 1e-4f);
}

// Turning the toggle off stores 0, so turning it on cannot read the level back from the store and
// goes to 0.75.
TEST_F(MusicManagerTest, ToggleOnAfterOffRestoresTheTopVolume) {
  MusicManager* music = CreateMusic(Control::Toggle);
  music->musicToogle->set_isOn(false);
  music->musicToogle->set_isOn(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.75f);
  EXPECT_FLOAT_EQ(MusicManager::Volume(), 0.75f);
}

TEST_F(MusicManagerTest, WithoutControlsItWarns) {
  CreateMusic();
  EXPECT_TRUE(log->Contains("[MusicManager] volumeSlider or musicToggle NOT FOUND!"));
}

// A fade, how long to wait and the state expected then. The fade is held as a function because no
// service exists yet when the table is built.
struct FadeCase {
  const char* name;
  std::function<void()> start;  // on music playing at 0.75
  float seconds;
  float volume;
  float pitch;
  bool playing;
  friend void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }
};

class MusicFades : public MusicManagerTest,
                   public ::testing::WithParamInterface<std::tuple<FadeCase, float /*time scale*/>> {};

TEST_P(MusicFades, EndOnRealTimeWhateverTheTimeScale) {
  const auto& [c, timeScale] = GetParam();
  CreateMusic();
  // Set after CreateMusic, so the opening fade is already over. At scale 0 game time stands still,
  // and a fade that counted it would never end.
  engine::Time::set_timeScale(timeScale);
  c.start();
  Seconds(c.seconds);
  EXPECT_NEAR(source->volume(), c.volume, 1e-4f);
  EXPECT_NEAR(source->pitch(), c.pitch, 1e-4f);
  EXPECT_EQ(source->isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    Fades, MusicFades,
    ::testing::Combine(
        ::testing::Values(FadeCase{"FadeOutPlaysOnSilently", [] { MusicManager::FadeOut(1.0f); }, 1.0f, 0.0f, 1.0f, true},
                          FadeCase{"StopEndsWithPitchBackToOne", [] { MusicManager::Stop(1.0f, true); }, 1.0f, 0.0f,
                                   1.0f, false},
                          FadeCase{"FadeInAfterStopStartsFromSilence",
                                   [] {
                                     // FadeIn does nothing on playing music, so the stop has to
                                     // come first; its zero length leaves no fade-out to wait for.
                                     MusicManager::Stop(0.0f);
                                     MusicManager::FadeIn(2.0f);
                                   },
                                   2.0f, 0.75f, 1.0f, true},
                          FadeCase{"SetPitch", [] { MusicManager::SetPitch(0.5f, 0.5f); }, 0.5f, 0.75f, 0.5f, true},
                          FadeCase{"PlayAtATimeWhilePlayingIsNotLeftSilent",
                                   [] { MusicManager::Play(30.0f, 1.0f, true); }, 1.0f, 0.75f, 1.0f, true}),
        ::testing::Values(1.0f, 0.0f)),
    [](const auto& row) {
      // The suffix keeps the two runs of a row apart, as GoogleTest needs unique names within a
      // suite.
      return std::string(std::get<0>(row.param).name) + (std::get<1>(row.param) == 0.0f ? "_TimeScale0" : "");
    });

TEST_F(MusicManagerTest, StopWithPitchLowersThePitchWithTheVolume) {
  CreateMusic();
  MusicManager::Stop(1.0f, true);
  Seconds(0.5f);
  EXPECT_LT(source->pitch(), 1.0f);
  EXPECT_NEAR(source->pitch(), source->volume() / 0.75f, 1e-3f);
}

TEST_F(MusicManagerTest, PlayAtATimeRestartsThereWithAFadeIn) {
  CreateMusic();
  MusicManager::Play(30.0f, 1.0f, true);
  // Checked before any frame runs: the jump to 30 s and the drop in volume happen within the call,
  // though the music was already playing at 0.75.
  EXPECT_NEAR(source->time(), 30.0f, 0.05f);
  EXPECT_LT(source->volume(), 0.1f);
}

TEST_F(MusicManagerTest, ANewFadeCompletesTheRunningOneFirst) {
  CreateMusic();
  int done = 0;
  MusicManager::Stop(5.0f, false, [&] { ++done; });
  Step();
  int fadedIn = 0;
  MusicManager::FadeIn(1.0f, [&] { ++fadedIn; });
  // FadeIn finishes the 5 s stop within its own call, callback included, after only one frame of
  // it. That leaves the music stopped, so the fade-in is not skipped as it would be on playing
  // music.
  EXPECT_EQ(done, 1) << "the stop ran to its end";
  Seconds(1.0f);
  EXPECT_EQ(fadedIn, 1);
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
}

TEST_F(MusicManagerTest, FadeInWhilePlayingDoesNothingAndNeverCallsBack) {
  CreateMusic();
  const float at = source->time();
  int fadedIn = 0;
  MusicManager::FadeIn(1.0f, [&] { ++fadedIn; });
  Seconds(1.5f);
  EXPECT_EQ(fadedIn, 0);
  EXPECT_FLOAT_EQ(source->volume(), 0.75f);
  // About 1.6 s had played before, so going on passes at + 1, about 2.6 s, while a restart would
  // have reached only about 1.5 s.
  EXPECT_GT(source->time(), at + 1.0f) << "no restart";
}

// Unlike the fades, the duck waits while the time scale is 0. At scale 1 its 1.5 s bring 0.75 down
// to 0.75 * 0.65 = 0.4875, and a factor of 1 takes it back up.
TEST_F(MusicManagerTest, TheDuckRunsOnGameTime) {
  CreateMusic();
  engine::Time::set_timeScale(0.0f);
  MusicManager::ScaleVolume(0.65f, 1.5f);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.75f) << "held at time scale 0";
  engine::Time::set_timeScale(1.0f);
  Seconds(1.6f);
  EXPECT_NEAR(source->volume(), 0.75f * 0.65f, 1e-4f);
  MusicManager::ScaleVolume(1.0f, 1.5f);
  Seconds(1.6f);
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
}

TEST_F(MusicManagerTest, InitWithTheCurrentClipsNameGoesOnWithoutABreak) {
  CreateMusic();
  const float at = source->time();
  MusicManager::Init(theme, 1.0f, true);
  // Only half of the given 1 s, so a fade-in wrongly started would still show as a volume below
  // 0.75.
  Seconds(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.75f);
  EXPECT_GT(source->time(), at);
}

TEST_F(MusicManagerTest, AnotherClipFadesTheOldOutUnloadsItAndFadesTheNewIn) {
  CreateMusic();
  // The 2 s are the length of the new clip's fade-in; the old clip's fade-out does not depend on
  // them.
  MusicManager::Init(chase, 2.0f, true);
  Seconds(0.3f);
  EXPECT_EQ(source->clip(), theme);
  EXPECT_LT(source->volume(), 0.75f);
  Seconds(0.3f);  // past the 0.55 s fade-out
  EXPECT_EQ(source->clip(), chase);
  EXPECT_EQ(MusicManager::currentClip(), chase);
  EXPECT_EQ(theme->loadState(), engine::AudioDataLoadState::Unloaded);
  // About 0.6 s have passed, 0.55 s of them in the fade-out, so the new clip is less than 0.1 s
  // in.
  EXPECT_LT(source->time(), 0.15f) << "from its beginning";
  Seconds(2.0f);
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
}

TEST_F(MusicManagerTest, SwitchingBackDuringTheFadeOutBringsTheMusicBackUp) {
  CreateMusic();
  MusicManager::Init(chase, 1.0f, true);
  Seconds(0.3f);
  // The theme is still fading out, so this must drop the pending switch to chase. The wait below
  // runs well past the moment that switch was due.
  MusicManager::Init(theme, 1.0f, true);
  Seconds(1.5f);
  EXPECT_EQ(source->clip(), theme);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
}

TEST_F(MusicManagerTest, AThirdClipDuringTheFadeOutReplacesTheSecond) {
  CreateMusic();
  auto* menu = engine::Resources::Register("Music/menu", std::make_unique<engine::AudioClip>("menu", 60.0f));
  MusicManager::Init(chase, 1.0f, true);
  Seconds(0.3f);
  MusicManager::Init(menu, 1.0f, true);
  // Even a full 0.55 s fade-out and the 1 s fade-in fit into this wait.
  Seconds(2.0f);
  EXPECT_EQ(source->clip(), menu);
  EXPECT_NEAR(source->volume(), 0.75f, 1e-4f);
}

TEST_F(MusicManagerTest, PlayByNameFindsTheClipResourceOrDoesNothing) {
  CreateMusic(Control::None, false);
  MusicManager::Play("Music/nothing", 1.0f, true);
  EXPECT_FALSE(MusicManager::IsPlaying());
  MusicManager::Play("Music/chase", 1.0f, true);
  Seconds(1.0f);
  EXPECT_EQ(source->clip(), chase);
  // The clip was built as "chase" but reports the path it was registered under.
  EXPECT_EQ(chase->name(), "Music/chase");
  EXPECT_TRUE(MusicManager::IsPlaying());
}

TEST_F(MusicManagerTest, ASecondServiceGivesWayToTheFirst) {
  MusicManager* first = CreateMusic();
  // A Ref tests false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<MusicManager> second(engine::GameObject::Create("MusicManager")->AddComponent<MusicManager>());
  Step();
  EXPECT_EQ(MusicManager::instance(), first);
  EXPECT_FALSE(static_cast<bool>(second));
}

TEST_F(MusicManagerTest, WithoutAServiceEveryCallIsSkipped) {
  MusicManager::Init(theme, 1.0f, true);
  MusicManager::FadeIn(1.0f);
  MusicManager::ScaleVolume(0.65f, 1.0f);
  EXPECT_FALSE(MusicManager::IsPlaying());
  EXPECT_EQ(MusicManager::Transform(), nullptr);
}

}  // namespace
}  // namespace tarmac::test
