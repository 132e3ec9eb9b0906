/*
 * Opens and closes the settings popup and watches the game's time scale, then works its controls
 * and reads the stored values. During play the show asks the time-scale owner for a slow scale,
 * and the hide starts a ramp in game time back to full speed. Leaving play ends both at once, and
 * a pause held by someone else wins while it lasts. The tests use Step and Settle to move time, so
 * a check directly after a call sees its immediate effect.
 */
#include "ui/framework/PopupSettings.hpp"

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/GameStateManager.hpp"
#include "tests/ui/framework/InterfaceFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Time;

class PopupSettingsTest : public InterfaceTest {
 public:
  PopupSettingsTest() {
    // The interface alone has no game state, so its manager is added here for the popup to follow.
    engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    popup = Anim("PopupSettings");
  }
  static void EnterPlay() {
    GameStateManager::Main();
    GameStateManager::Init();
    GameStateManager::Ready();
    GameStateManager::Play();
  }
  UIAnim* popup = nullptr;
};

TEST_F(PopupSettingsTest, OutsidePlayTheGameRunsAtFullSpeed) {
  popup->Show();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  Settle();
  popup->Hide();
  Settle();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PopupSettingsTest, DuringPlayItSlowsTheGameAndRampsBackOverTwoAndAHalfSecondsOfGameTime) {
  EnterPlay();
  popup->Show();
  // No frame has run since the show was asked for.
  EXPECT_FLOAT_EQ(Time::timeScale(), PopupSettings::kSlowTimeScale) << "slow from the start of the show";
  Settle();
  EXPECT_FLOAT_EQ(Time::timeScale(), PopupSettings::kSlowTimeScale);

  popup->Hide();
  const float hidden = Time::time();
  float halfway = 0.0f;
  while (Time::timeScale() < 1.0f && Time::time() - hidden < 10.0f) {
    Step();
    // Takes one sample, in the first frame at or past half of the 2.5 seconds. A value of 0 means
    // not yet taken, which works because the scale stays above 0 during the ramp.
    if (halfway == 0.0f && Time::time() - hidden >= 1.25f) halfway = Time::timeScale();
  }
  EXPECT_GT(halfway, PopupSettings::kSlowTimeScale);
  EXPECT_LT(halfway, 1.0f);
  // One ramp from the start of the hide; its end does not start it again.
  EXPECT_NEAR(Time::time() - hidden, PopupSettings::kRampSeconds, 0.15f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PopupSettingsTest, LeavingPlayWhileOpenRestoresFullSpeedAtOnce) {
  EnterPlay();
  popup->Show();
  Settle();
  // Leaving play comes first and the hide second, so the hide must not start a ramp for a slowdown
  // that is already gone.
  GameStateManager::Main();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  popup->Hide();
  Settle();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(engine::Tweens::IsTweening(popup->GetComponent<PopupSettings>()->rampId()));
  EXPECT_TRUE(engine::TimeScaleOwner::Holders().empty());
}

TEST_F(PopupSettingsTest, AnAdPauseDuringTheSlowdownIsNotUndoneByIt) {
  EnterPlay();
  popup->Show();
  // The request is held in a local variable and keeps the game paused until it is released.
  engine::TimeScaleRequest ad = engine::TimeScaleOwner::Pause("ad");
  Settle();
  popup->Hide();
  Settle();
  // A real second has passed since the hide, but game time stood still, so the ramp has not moved
  // and the release brings back the slow scale.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  ad.Release();
  EXPECT_FLOAT_EQ(Time::timeScale(), PopupSettings::kSlowTimeScale) << "the ramp moves in game time";
}

TEST_F(PopupSettingsTest, DestroyingThePopupStopsItsRamp) {
  EnterPlay();
  popup->Show();
  Settle();
  popup->Hide();
  Step();
  // The id is copied because the component that gives it is gone after the destruction. A ramp
  // left running would work for a popup that no longer exists.
  const std::string ramp = popup->GetComponent<PopupSettings>()->rampId();
  ASSERT_TRUE(engine::Tweens::IsTweening(ramp));
  engine::DestroyImmediate(popup->gameObject());
  EXPECT_FALSE(engine::Tweens::IsTweening(ramp));
}

TEST_F(PopupSettingsTest, EverySettingIsStoredUnderItsKeyByThePlayersControls) {
  using engine::PlayerPrefs;
  using engine::ui::UiDriver;
  popup->Show();
  Settle();
  UiDriver::SlideTo("PopupSettings/MusicSlider", 0.5f);
  UiDriver::SlideTo("PopupSettings/SoundSlider", 0.0f);
  UiDriver::Click("PopupSettings/VibrationToggle");
  // Presses until the button takes no more presses, which must happen at the lowest level or the
  // loop would not end. The starting level does not matter this way.
  while (UiDriver::TryClick("Quality/QualityPrev")) {
  }

  // The slider covers the music's own range: 0.5 x 0.75 = 0.375. The defaults of -1 in these reads
  // would show a key that was not stored.
  EXPECT_NEAR(PlayerPrefs::GetFloat("MusicManager", -1.0f), 0.375f, 0.01f) << "half of the music's 0.75";
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundManager", -1.0f), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("VibrationManager", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("GraphicManager", -1), 0);
  EXPECT_EQ(UiDriver::ReadText("Quality/QualityStatus"), "LOW");

  UiDriver::Click("PopupSettings/ButtonClose");
  Settle();
  EXPECT_EQ(popup->status(), UIAnimStatus::IsHide);
}

}  // namespace
}  // namespace tarmac::test
