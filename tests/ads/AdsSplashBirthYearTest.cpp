// The birth-year screen of the start-up: the picker's accepted and refused ages, the count-down that
// closes the screen by itself, the confirmation that stores the year, and the consent toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/startup/AdsSplash.hpp"
#include "content/scenes/StartUp.hpp"
#include "engine/core/Clock.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameSettings.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

// Drives the splash component of a built start-up scene by pressing its buttons and stepping
// frames, then reads back its labels, the stored settings and the analytics events. The fixture
// pins the clock to kYear, so an expected year is written as kYear minus an age, and it stops the
// splash's own coroutines. A test that needs the count-down must therefore call Open() first;
// those that look only at the picker or the toggle run without it.
constexpr int kYear = 2026;

class BirthYearScreen : public AdsTest {
 protected:
  BirthYearScreen() {
    engine::Clock::SetFixed(engine::Clock::FromDate(kYear, 6, 1));
    ReadyGateway();
    RegisterSettings();
    splash = StartUp::Build()->GetComponent<AdsSplash>();
    // The screen alone, as the start-up's hand-over shows it, without the rest of the sequence.
    Step();
    // Stopping comes after the first frame, so that a coroutine begun during that frame is caught
    // as well.
    splash->StopAllCoroutines();
    splash->actionScreen->SetActive(true);
  }

  void Open() { splash->StartCoroutine(splash->IEAutoClose(splash->autoCloseTime)); }
  // Counts in frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest frame: 4.9 s
  // gives 294 frames and 5.3 s gives 318, where float error alone could drop one.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
  bool Logged(const char* name) const {
    const auto& events = service().events();
    return std::any_of(events.begin(), events.end(), [name](const auto& e) { return e.name == name; });
  }
  bool ConfirmShown() const { return splash->yearConfirmButton->gameObject()->activeSelf(); }

  AdsSplash* splash = nullptr;
};

// From age 16, seven presses reach 9. The eighth tries 8 and is refused, and the last two change
// nothing more. The older button's label shows the year it would lead to, one before the selected
// one.
TEST_F(BirthYearScreen, TheYoungerButtonStopsAtAgeNine) {
  EXPECT_EQ(splash->yearSelectContent->text(), "- - - -");
  EXPECT_EQ(splash->yearSelected(), kYear - 16);
  for (int i = 0; i < 10; ++i) splash->yearNextButton->Press();
  EXPECT_EQ(splash->yearSelected(), kYear - 9);
  EXPECT_EQ(splash->tempAge, 8) << "the refused try is remembered";
  EXPECT_FALSE(splash->yearNextButton->interactable());
  EXPECT_TRUE(splash->yearPrevButton->interactable());
  EXPECT_EQ(splash->yearSelectContent->text(), std::to_string(kYear - 9));
  EXPECT_EQ(splash->yearPrevButtonContent->text(), std::to_string(kYear - 10));
}

// Age 59 is 43 presses away from 16, so the last seven of the fifty must leave the year alone.
TEST_F(BirthYearScreen, TheOlderButtonStopsAtAgeFiftyNine) {
  for (int i = 0; i < 50; ++i) splash->yearPrevButton->Press();
  EXPECT_EQ(splash->yearSelected(), kYear - 59);
  EXPECT_FALSE(splash->yearPrevButton->interactable());
  EXPECT_TRUE(splash->yearNextButton->interactable());
}

TEST_F(BirthYearScreen, UntouchedItClosesAfterTenSecondsStoringNothing) {
  Open();
  StepSeconds(4.9f);
  EXPECT_TRUE(splash->actionScreen->activeSelf());
  EXPECT_FALSE(ConfirmShown()) << "no year was tried";
  // 10.2 s in all. Closing unanswered leaves isShowBanner() true, while a confirmation turns it
  // false.
  StepSeconds(5.3f);
  EXPECT_FALSE(splash->actionScreen->activeSelf());
  EXPECT_TRUE(Logged(AnalyticsEvents::YEAR_CONFIRM_AUTO_CLOSE));
  EXPECT_FALSE(GameSettings::Has(SettingsKeys::YEAR_SELECTED.name));
  EXPECT_TRUE(splash->isShowBanner());
}

TEST_F(BirthYearScreen, ConfirmingStoresTheYearAndTheScreenIsNotOfferedAgain) {
  Open();
  splash->yearNextButton->Press();  // age 15: a fresh count-down of 5 s, confirmable at once
  Step();
  ASSERT_TRUE(ConfirmShown());
  splash->yearConfirmButton->Press();
  Step();
  EXPECT_EQ(GameSettings::Get(SettingsKeys::YEAR_SELECTED), kYear - 15);
  EXPECT_FALSE(splash->isShowBanner());
  EXPECT_FALSE(splash->actionScreen->activeSelf());
  const auto& events = service().events();
  const auto click = std::find_if(events.begin(), events.end(),
                                  [](const auto& e) { return e.name == AnalyticsEvents::YEAR_CONFIRM_CLICK; });
  ASSERT_NE(click, events.end());
  ASSERT_TRUE(click->parameters);
  // The variant must hold a 64-bit integer; the same digits sent as text would compare unequal.
  EXPECT_EQ(click->parameters->front().value, (sdk::Parameter::Value{std::int64_t{kYear - 15}})) << "the year";
  EXPECT_FALSE(Logged(AnalyticsEvents::YEAR_CONFIRM_AUTO_CLOSE));
}

TEST_F(BirthYearScreen, AnAgeOfFiftyOrMoreIsNeverConfirmable) {
  Open();
  for (int i = 0; i < 34; ++i) splash->yearPrevButton->Press();  // age 50
  StepSeconds(4.9f);
  EXPECT_FALSE(ConfirmShown());
  // 6 s in all, less than an untouched screen gets, because a press sets a new count-down of 5 s.
  // This close also sends no auto-close event, unlike the untouched one.
  StepSeconds(1.1f);
  EXPECT_FALSE(splash->actionScreen->activeSelf());
  EXPECT_FALSE(GameSettings::Has(SettingsKeys::YEAR_SELECTED.name));
  EXPECT_FALSE(Logged(AnalyticsEvents::YEAR_CONFIRM_AUTO_CLOSE));
}

TEST_F(BirthYearScreen, OnlyTheToggleRecordsConsent) {
  splash->yearPrevButton->Press();
  splash->yearNextButton->Press();
  EXPECT_FALSE(GameSettings::Has(SettingsKeys::CONSENT_IS_ON.name)) << "picking a year is no consent";
  splash->igreeToogle->set_isOn(true);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::CONSENT_IS_ON), 1);
  EXPECT_TRUE(splash->consentIsOn());
  // Switching off stores 0 and keeps the key, so a withdrawn consent differs from one that was not
  // given yet.
  splash->igreeToogle->set_isOn(false);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::CONSENT_IS_ON), 0);
}

}  // namespace
}  // namespace tarmac::test
