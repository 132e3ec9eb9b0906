#pragma once
// The first scene's start-up: takes the application from launch to the playable game. It loads the
// saved data, starts attribution, installs and fetches remote configuration, offers an app update,
// gathers consent and initialises the ad networks; when ads may be requested it pre-loads an opening
// medium rectangle and an opening interstitial in up to three tiers each, loads the main scene and
// adds the game scene, shows the birth-year screen beside a loaded rectangle, fades the sound in,
// shows the opening interstitial and finally clears IsShowing, which the app flow waits on, and
// starts the banner. Its progress goes to the loading overlay (AdsToast).
//
// No step can hold the start-up for ever: each runs as a routine of its own under a bound of real
// time, so a service that never answers, or a step that fails with an error, is logged and left
// behind, and a missing component is logged and skipped. Only a player's own choice waits longer: the
// update panel, which a forced update keeps up on purpose, and the consent form, bounded by the
// consent component's own time-outs.
//
// The birth-year screen (AdsSplashBirthYear.cpp) belongs to the same component: accepting a year
// stops every routine of the component, the sequence included, and restarts the screen's count-down,
// which always ends in the closing step.
//
// The component sits on an object of its own, kept across scene loads and removed one second after
// the sequence ends; should it share the object of a lasting component (the ads facade), only the
// component itself is removed. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/AdsTypes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

class AdmobInterstitial;
class AdmobMrec;
class InAppUpdate;

class AdsSplash : public engine::MonoBehaviour {
 public:
  // The longest each step may take, in real seconds. The consent step's bound is the consent
  // component's own time-outs (its update and its form) and this margin.
  static constexpr float kDataLoadSeconds = 5.0f;
  static constexpr float kAttSeconds = 2.0f;
  static constexpr float kRemoteSeconds = 6.0f;
  static constexpr float kUpdateCheckSeconds = 15.0f;
  static constexpr float kConsentMarginSeconds = 2.0f;
  static constexpr float kAdsInitSeconds = 10.0f;
  static constexpr float kSceneLoadSeconds = 30.0f;
  static constexpr float kOpeningShowSeconds = 120.0f;
  // Every poll and pause of the sequence.
  static constexpr float kPollSeconds = 0.125f;
  static constexpr float kVolumeStep = 0.05f;
  static constexpr float kRemoveDelaySeconds = 1.0f;
  // The birth-year screen accepts ages from kMinAge to kMaxAge.
  static constexpr int kMinAge = 9;
  static constexpr int kMaxAge = 59;
  static constexpr int kDefaultAge = 16;

  // True from the start of the run until the sequence ends (or the component goes).
  static bool IsShowing();

  // Designer settings.
  int loadSceneMainIndex = 1;
  engine::LoadSceneMode loadSceneMainMode = engine::LoadSceneMode::Single;
  int loadSceneGameIndex = 3;
  engine::LoadSceneMode loadSceneGameMode = engine::LoadSceneMode::Additive;
  std::string TAG = "AD SPLASH ";
  std::string interOpenAdUnitId = "unexpected_platform";  // not consulted: the ids are the settings'
  engine::Ref<InAppUpdate> inAppUpdate;
  engine::Ref<AdmobInterstitial> interAd;  // taken from the same object when empty
  engine::Ref<AdmobMrec> mrecAd;           // taken from the same object when empty
  float timeOutLoadAd = 8.6f;
  engine::Ref<engine::GameObject> actionScreen;
  float autoCloseTime = 10.0f;

  // The birth-year screen's widgets; any may be missing.
  engine::Ref<engine::ui::Button> yearPrevButton;
  engine::Ref<engine::ui::Text> yearPrevButtonContent;
  engine::Ref<engine::ui::Button> yearNextButton;
  engine::Ref<engine::ui::Text> yearNextButtonContent;
  engine::Ref<engine::ui::Text> yearSelectContent;
  engine::Ref<engine::ui::Button> yearConfirmButton;
  engine::Ref<engine::GameObject> consentNotice;
  engine::Ref<engine::ui::Toggle> igreeToogle;
  engine::Ref<engine::ui::Button> privacyPolicyButton;
  int tempAge = 0;  // the age of the last year tried; 0 while none was

  AdsSplash();

  // The opening interstitial is still to be shown (its show count is below the configuration's).
  bool isShowInterstitial() const;
  void CountInterstitialShown();
  // No birth year has been confirmed yet.
  bool isShowBanner() const;
  void CountBirthYearConfirmed();
  int showInterstitial() const;

  int yearSelected() const { return yearSelected_; }
  // Tries a year: accepted for ages kMinAge to kMaxAge, refused (and logged) otherwise.
  void set_yearSelected(int value);
  bool consentIsOn();
  void set_consentIsOn(bool on);
  // The birth-year confirmation.
  void ConfirmYear();

  // The routines; the sequence runs each of the others to its end.
  engine::Routine DOLoad();
  engine::Routine IELoadMrecOpen();
  engine::Routine IELoadGameScene();
  engine::Routine IELoadInterOpen();
  engine::Routine IECheckToShowInterOpen();
  engine::Routine IEAutoClose(float seconds);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Runs `routine` as a routine of its own for at most `limitSeconds` of real time; one that runs
  // longer is stopped, one that fails ends early, and either is logged as skipped.
  engine::Routine Bounded(std::string step, engine::Routine routine, float limitSeconds);
  // One step of the sequence: its log line and its overlay line, then its routine under its bound.
  engine::Routine Step(const std::string& line, const std::string& overlay, float progress, engine::Routine routine,
                       float limitSeconds);
  engine::Routine UpdateStep();
  engine::Routine InitAds();
  engine::Routine LoadScene(int index, engine::LoadSceneMode mode, const char* overlay, float progress,
                            const char* event);
  bool AdsAllowed() const;
  void SetOpenAdTimeOut();
  void WireBirthYear();
  void ShowYearLabels(int year, bool chosen);
  void Remove();
  void Log(const std::string& text) const;
  void LogWarning(const std::string& text) const;
  void LogError(const std::string& text) const;

  int yearSelected_;
  bool consentIsOn_ = false;
  AdEvent mrecStatus_ = AdEvent::None;
  AdEvent interStatus_ = AdEvent::None;
};
