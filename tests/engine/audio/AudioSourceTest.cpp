/*
 * Plays clips on audio sources through simulated 0.1 s frames and checks where playback stands
 * after a known time: whether it has advanced, wrapped, paused or ended. The source tests share a
 * fixture that owns two clips and hands out sources holding plain pointers to them, so the clips
 * have to stay alive while a source plays, and one test frees a clip on purpose. The listener's
 * pause and volume and the time scale are static settings, not properties of one source. The last
 * test needs no engine and checks only a clip's own data.
 */
#include "engine/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

class AudioSourceTest : public EngineTest {
 protected:
  AudioSource* Source(const char* name = "Speaker") {
    auto* s = engine::GameObject::Create(name)->AddComponent<AudioSource>();
    s->set_clip(clip.get());
    return s;
  }
  // Steps of 0.1 s.
  void Seconds(float s) { Step(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }

  // The lengths, 1 s and 0.5 s, decide the waits in the tests: 0.6 s outlasts the shot but not the
  // clip, and 1.1 s outlasts both.
  std::unique_ptr<AudioClip> clip = std::make_unique<AudioClip>("sfx_unlock", 1.0f);
  std::unique_ptr<AudioClip> shot = std::make_unique<AudioClip>("efx_explosion_01", 0.5f);
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthThenStops) {
  AudioSource* s = Source();
  // With this off, the explicit Play is the only thing that starts the clip.
  s->playOnAwake = false;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.5f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  // 0.5 + 0.6 = 1.1 s, a whole step past the 1 s clip, so rounding in the summed steps cannot
  // leave it just short of its end. The position then returns to 0.
  Seconds(0.6f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopWrapsAndPitchScalesTheRate) {
  AudioSource* s = Source();
  s->loop = true;
  s->set_pitch(2.0f);
  s->Play();
  // 0.7 s at pitch 2 covers 1.4 s of clip; less one length of 1 s, the position is 0.4.
  Seconds(0.7f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
  // Out-of-range values are clamped, not refused: pitch 9 becomes 3 and volume 1.5 becomes 1.
  s->set_pitch(9.0f);
  EXPECT_FLOAT_EQ(s->pitch(), 3.0f);
  s->set_volume(1.5f);
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
}

// Sound plays on real time: slow motion does not stretch a clip and a stopped clock does not hold it.
class AudioTimeScale : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

TEST_P(AudioTimeScale, AClipPlaysOnRealTimeAndEndsOnTime) {
  AudioSource* s = Source();
  s->playOnAwake = false;
  engine::Time::set_timeScale(GetParam());
  s->Play();
  s->PlayOneShot(shot.get());
  Seconds(0.6f);
  EXPECT_NEAR(s->time(), 0.6f, 1e-4f);
  EXPECT_EQ(s->activeOneShots(), 0);
  Seconds(0.5f);
  EXPECT_FALSE(s->isPlaying());
}

// Test names may not contain a dot, so the scale is multiplied by 10: 0.5 gives Scale5.
INSTANTIATE_TEST_SUITE_P(Scales, AudioTimeScale, ::testing::Values(1.0f, 0.5f, 0.0f),
                         [](const auto& row) { return "Scale" + std::to_string(static_cast<int>(row.param * 10)); });

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayOrUnPauseResume) {
  AudioSource* s = Source();
  s->Play();
  Seconds(0.3f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // A wait as long as the clip itself; a position that still ran would not be at 0.3 afterwards.
  Seconds(1.0f);
  EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
  s->UnPause();
  Seconds(0.2f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  s->Pause();
  s->Play();
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f) << "Play resumes a paused source";
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.0f) << "Play restarts a playing source";
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheListenerPauseFreezesEverySourceUntilLifted) {
  AudioSource* music = Source("Music");
  AudioSource* ui = Source("Ui");
  ui->ignoreListenerPause = true;
  music->Play();
  ui->Play();
  AudioListener::set_pause(true);
  Seconds(0.4f);
  // Unlike the source's own Pause, the listener's pause leaves isPlaying true and only holds the
  // position.
  EXPECT_TRUE(music->isPlaying()) << "paused by the listener, still playing";
  EXPECT_FLOAT_EQ(music->time(), 0.0f);
  EXPECT_NEAR(ui->time(), 0.4f, 1e-4f);

  // Started and stopped during the pause.
  AudioSource* late = Source("Late");
  late->Play();
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(late->time(), 0.0f);
  late->Stop();
  EXPECT_FALSE(late->isPlaying());

  AudioListener::set_pause(false);
  Seconds(0.3f);
  EXPECT_NEAR(music->time(), 0.3f, 1e-4f);
  AudioListener::set_volume(2.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
  AudioSource* s = Source();
  // Without a clip, isPlaying can be true only because of the one-shots.
  s->set_clip(nullptr);
  s->PlayOneShot(shot.get(), 0.5f);
  s->PlayOneShot(shot.get());
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->activeOneShots(), 2);
  Seconds(0.6f);
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log->Contains("PlayOneShot was called with a null audio clip"));
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
  AudioSource* s = Source();
  s->Play();
  s->set_enabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log->Contains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheClipSetInTheSameFrame) {
  // The clip is assigned after the component is added, so the automatic start has to wait until
  // the frame runs. The second source has no clip and stays silent.
  auto* s = engine::GameObject::Create("Preview")->AddComponent<AudioSource>();
  s->set_clip(clip.get());
  Step();
  EXPECT_TRUE(s->isPlaying());
  auto* quiet = engine::GameObject::Create("Quiet")->AddComponent<AudioSource>();
  Step();
  EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, AFreedClipStopsTheSource) {
  AudioSource* s = Source();
  s->Play();
  // The fixture held the only ownership, so this deletes the clip under a playing source, which
  // must then report null and not the old pointer.
  clip.reset();
  Step();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->clip(), nullptr);
}

TEST(AudioClip, LengthFromSamples) {
  // 22050 samples at 44100 per second last 0.5 s.
  auto c = AudioClip::Create("tick", 22050, 1, 44100);
  EXPECT_FLOAT_EQ(c->length(), 0.5f);
  EXPECT_EQ(c->samples(), 22050);
  EXPECT_TRUE(c->UnloadAudioData());
  EXPECT_EQ(c->loadState(), engine::AudioDataLoadState::Unloaded);
}

}  // namespace
}  // namespace tarmac::test
