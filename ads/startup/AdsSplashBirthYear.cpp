// The birth-year screen of the start-up (AdsSplash): a year picker beside the opening medium
// rectangle, a confirm button shown only in the last seconds, a count-down that closes the screen by
// itself, and a privacy notice with a consent toggle and a link to the privacy policy. A confirmed
// year is stored and the screen is not offered again.
#include <string>

#include "ads/AdsSettings.hpp"
#include "ads/AdsToast.hpp"
#include "ads/adapters/AdmobMrec.hpp"
#include "ads/startup/AdsSplash.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Application.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/text/NumberFormat.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameSettings.hpp"
#include "services/FirebaseManager.hpp"

using engine::text::ToString;

namespace {

constexpr const char* kNoYear = "- - - -";
// The count-down shows its remaining seconds, and the confirm button, over its last this many.
constexpr float kCountDownShownSeconds = 5.0f;
// The confirm button is offered for these ages of the last year tried.
constexpr int kConfirmMinAge = 6;
constexpr int kConfirmMaxAge = 49;

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

void SetShown(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
  if (button) button->set_interactable(on);
}

std::string PrivacyLink() {
  const AdsSettings* settings = AdsSettings::Instance();
  return settings ? settings->urlPrivacyPolicy() : std::string();
}

}  // namespace

void AdsSplash::WireBirthYear() {
  if (privacyPolicyButton) {
    const std::string link = PrivacyLink();
    if (link.empty()) {
      if (consentNotice) consentNotice->SetActive(false);
    } else {
      privacyPolicyButton->onClick.Bind([link] {
        engine::Application::OpenURL(link);
        FirebaseManager::LogEvent(AnalyticsEvents::YEAR_CONFIRM_CLICK_NONE);
      }, this);
    }
  }
  SetShown(yearConfirmButton, false);
  ShowYearLabels(yearSelected_, false);
  // Picking a year is no consent: only the consent toggle records it.
  if (yearPrevButton) yearPrevButton->onClick.Bind([this] { set_yearSelected(yearSelected_ - 1); }, this);
  if (yearNextButton) yearNextButton->onClick.Bind([this] { set_yearSelected(yearSelected_ + 1); }, this);
  if (yearConfirmButton) yearConfirmButton->onClick.Bind([this] { ConfirmYear(); }, this);
  if (igreeToogle) {
    igreeToogle->set_isOn(false);
    igreeToogle->onValueChanged.Bind([this](bool on) { set_consentIsOn(on); }, this);
  }
}

void AdsSplash::ShowYearLabels(int year, bool chosen) {
  SetText(yearPrevButtonContent, ToString(year - 1));
  SetText(yearNextButtonContent, ToString(year + 1));
  SetText(yearSelectContent, chosen ? ToString(year) : std::string(kNoYear));
}

void AdsSplash::set_yearSelected(int value) {
  const int age = engine::Clock::CurrentYear() - value;
  tempAge = age;
  if (age >= kMinAge && age <= kMaxAge) {
    SetInteractable(yearPrevButton, true);
    SetInteractable(yearNextButton, true);
    Log("Age Select " + ToString(age));
    yearSelected_ = value;
    ShowYearLabels(value, true);
    StopAllCoroutines();
    StartCoroutine(IEAutoClose(autoCloseTime * 0.5f));
  } else if (age < kMinAge) {
    LogError("Age Select too small " + ToString(age));
    SetInteractable(yearPrevButton, true);
    SetInteractable(yearNextButton, false);
    SetShown(yearConfirmButton, false);
  } else {
    LogError("Age Select too old " + ToString(age));
    SetInteractable(yearPrevButton, false);
    SetInteractable(yearNextButton, true);
    SetShown(yearConfirmButton, false);
  }
}

bool AdsSplash::consentIsOn() {
  consentIsOn_ = GameSettings::Get(SettingsKeys::CONSENT_IS_ON) == 1;
  return consentIsOn_;
}

void AdsSplash::set_consentIsOn(bool on) {
  consentIsOn_ = on;
  if (igreeToogle) igreeToogle->set_isOn(on);
  GameSettings::Set(SettingsKeys::CONSENT_IS_ON, on ? 1 : 0);
  GameSettings::Save();
}

engine::Routine AdsSplash::IEAutoClose(float seconds) {
  AdsToast::SetUpdate("When were you born!?", 0.85f, 0.0f, false);
  Log("DOAutoCloseAndLoadGame");
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    // Real time: the screen closes whatever the time scale.
    elapsed += engine::Time::unscaledDeltaTime();
    const float remaining = seconds - elapsed;
    if (remaining <= kCountDownShownSeconds) {
      AdsToast::SetUpdate("Auto close and show later in " + ToString(engine::Mathf::RoundToInt(remaining)) + "s", 0.90f,
                          0.0f, false);
      // Shown only while the last age tried may confirm, so a year moved past it hides it again.
      SetShown(yearConfirmButton, tempAge >= kConfirmMinAge && tempAge <= kConfirmMaxAge);
    }
    co_await engine::NextFrame{};
  }
  if (tempAge == 0) FirebaseManager::LogEvent(AnalyticsEvents::YEAR_CONFIRM_AUTO_CLOSE);
  if (mrecAd) mrecAd->DestroyAd();
  if (actionScreen) actionScreen->SetActive(false);
  co_await IECheckToShowInterOpen();
}

void AdsSplash::ConfirmYear() {
  SetShown(yearConfirmButton, false);
  if (tempAge != 0) {
    // The parameter "age" carries the birth year, as analytics has always received it.
    FirebaseManager::LogEvent(AnalyticsEvents::YEAR_CONFIRM_CLICK, {{"age", yearSelected_}});
    GameSettings::Set(SettingsKeys::YEAR_SELECTED, yearSelected_);
    GameSettings::Save();
    CountBirthYearConfirmed();
  }
  if (mrecAd) mrecAd->DestroyAd();
  if (actionScreen) actionScreen->SetActive(false);
  StopAllCoroutines();
  StartCoroutine(IECheckToShowInterOpen());
}
