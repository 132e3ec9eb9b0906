/*
 * Gathers advertising consent from the platform and turns its answers into what ads may be
 * requested. DOGatherConsent starts a numbered run, asks for an update and then waits frame by
 * frame, while the callbacks OnUpdate and OnForm move the run on or end it. The callbacks, the
 * waiting routine and the queries share one Statics, in which the run number tells current answers
 * from stale ones and the deadline covers the phase in progress. AdRequests combines the
 * platform's answer, an earlier failure, the tracking status and the stored birth year.
 */
#include "ads/startup/UMP.hpp"

#include <cstdint>
#include <utility>

#include "ads/AdsManager.hpp"
#include "ads/AdsToast.hpp"
#include "ads/startup/ATTHelper.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/text/TextCase.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameSettings.hpp"
#include "sdk/ConsentPlatform.hpp"
#include "services/FirebaseManager.hpp"

namespace {

// The platform answer the run is waiting for; it decides which time-out event is reported.
enum class Waiting { Update, Form };

struct Statics {
  engine::Ref<UMP> instance;
  // Set by a failed run or a denied tracking status and not cleared by later runs. AdRequests then
  // gives at least NonPersonalised.
  bool hasError = false;
  bool isChecking = false;
  // The run whose answers count; a later or ended run makes earlier answers stale.
  std::uint64_t run = 0;
  Waiting waiting = Waiting::Update;
  // In seconds since start-up; set for the update and set afresh when the form is requested.
  double deadline = 0.0;
  // Copied when the run starts, so OnUpdate can set the form's deadline without needing the
  // component.
  float formTimeOut = 0.0f;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

constexpr float kResetNoticeSeconds = 3.0f;
constexpr const char* kResetNotice =
    "Ooop...! \"We\" want asks for your consent to improve the best experience!";
constexpr const char* kTimeOutMessage = "time-out";

sdk::ConsentPlatform& Platform() { return sdk::ConsentPlatform::Current(); }
std::string StatusName() { return std::string(sdk::ToString(Platform().consentStatus())); }
std::string Status() { return engine::text::ToUpperInvariant(StatusName()); }
double Now() { return engine::Runtime::Current().time().realtimeSinceStartup; }

void Log(const std::string& text) { AdsManager::Log(UMP::TAG + text); }
void LogError(const std::string& text) { AdsManager::LogError(UMP::TAG + text); }

AnalyticsParameters StepParameters(const std::string& error) {
  return {{"errordescription", error}, {"internet", AdsManager::InternetStatus()}, {"status", StatusName()}};
}

// Say run 4 times out: EndStep raises the number to 5, and a late answer still carrying 4 is
// logged and dropped.
bool Live(std::uint64_t run) {
  const Statics& s = statics();
  if (s.run == run && s.isChecking) return true;
  Log(Status() + " answer of an ended run --> IGNORED");
  return false;
}

// A birth year confirmed on the birth-year screen; an unreadable (future) year counts as under age.
bool UnderAgeOfConsent() {
  const int year = GameSettings::Get(SettingsKeys::YEAR_SELECTED);
  // A year of 0 means none is stored and does not count as under age. A future year gives a
  // negative age, which is below the limit.
  return year > 0 && engine::Clock::CurrentYear() - year < UMP::kAgeOfConsent;
}

bool TrackingRefused() {
  const ATTStatus status = ATTHelper::status();
  return status == ATTStatus::DENIED || status == ATTStatus::RESTRICTED;
}

// Ends the run in both senses: the waiting loop stops, and the raised number makes answers still
// on their way stale.
void EndStep() {
  Statics& s = statics();
  s.isChecking = false;
  ++s.run;
}

void Fail() {
  statics().hasError = true;
  EndStep();
}

void OnForm(std::uint64_t run, const sdk::ConsentError& error) {
  if (!Live(run)) return;
  if (error) {
    LogError(Status() + " " + error->message);
    FirebaseManager::LogEvent(AnalyticsEvents::UMP_LOADSHOW_ERROR, StepParameters(error->message));
    return Fail();
  }
  Log(Status() + " --> LOAD AND SHOW SUCCESS");
  FirebaseManager::LogEvent(AnalyticsEvents::UMP_LOADSHOW_SUCCESS);
  EndStep();
}

// The form is asked for whenever the platform does not allow ads, whatever an earlier run's failure
// lets through: a failure must never stand in for consent the platform can still gather.
void OnUpdate(std::uint64_t run, const sdk::ConsentError& error) {
  if (!Live(run)) return;
  if (error) {
    LogError(Status() + " " + error->message);
    FirebaseManager::LogEvent(AnalyticsEvents::ConsentUpdateErrorEvent(StatusName()), StepParameters(error->message));
    return Fail();
  }
  // Consent is already settled, so the run ends here without a form.
  if (Platform().CanRequestAds()) {
    Log("Update " + Status() + " -- Consent has already been gathered or not required");
    FirebaseManager::LogEvent(AnalyticsEvents::ConsentUpdateSuccessEvent(StatusName()));
    return EndStep();
  }
  Log(Status() + " --> LOAD AND SHOW ConsentForm If Required");
  FirebaseManager::LogEvent(AnalyticsEvents::UMP_LOADSHOW);
  Statics& s = statics();
  // Phase and deadline are set before the platform is called, so the form gets its full time and
  // an answer arriving during the call meets the right state.
  s.waiting = Waiting::Form;
  s.deadline = Now() + s.formTimeOut;
  Platform().LoadAndShowConsentFormIfRequired([run](const sdk::ConsentError& e) { OnForm(run, e); });
}

void TimeOut() {
  if (statics().waiting == Waiting::Update) {
    LogError(Status() + " UPDATE TIME-OUT");
    FirebaseManager::LogEvent(AnalyticsEvents::ConsentUpdateErrorEvent(StatusName()), StepParameters(kTimeOutMessage));
  } else {
    LogError(Status() + " FORM TIME-OUT");
    FirebaseManager::LogEvent(AnalyticsEvents::UMP_LOADSHOW_ERROR, StepParameters(kTimeOutMessage));
  }
  // Comes after the branch above, which must report the phase before the run is ended.
  Fail();
}

bool StillGathering() {
  const sdk::ConsentStatus status = Platform().consentStatus();
  // Stops waiting once a callback has ended the run or the platform holds a status other than
  // Required or Unknown, even if its answer has not come yet.
  return statics().isChecking && (status == sdk::ConsentStatus::Required || status == sdk::ConsentStatus::Unknown);
}

// Ends the run's checking when its routine ends first (stopped with its owner, or left early because
// the platform already held a status): answers of a run count only while its routine waits for them.
struct RunScope {
  std::uint64_t run;
  ~RunScope() {
    // The number is compared so that a scope closing late cannot end a newer run. The runtime is
    // checked first because the shared state belongs to it and a frame may be destroyed after it
    // has gone.
    if (engine::Runtime::HasCurrent() && statics().run == run && statics().isChecking) EndStep();
  }
};

}  // namespace

UMP* UMP::instance() { return statics().instance.get(); }
bool UMP::HasError() { return statics().hasError; }
bool UMP::isChecking() { return statics().isChecking; }

AdRequestConsent UMP::AdRequests() {
  const bool allowed = Platform().CanRequestAds();
  // Not allowed and no failure gives None; not allowed after a failure gives NonPersonalised.
  // Personalised needs the platform's permission for both requests and personalisation, tracking
  // not refused, and a player not under age.
  if (!allowed && !HasError()) return AdRequestConsent::None;
  const bool personalised = allowed && Platform().PersonalisedAdsAllowed() && !TrackingRefused() && !UnderAgeOfConsent();
  return personalised ? AdRequestConsent::Personalised : AdRequestConsent::NonPersonalised;
}

bool UMP::CanRequestAds() { return AdRequests() != AdRequestConsent::None; }
bool UMP::PersonalisedAds() { return AdRequests() == AdRequestConsent::Personalised; }

void UMP::Awake() {
  statics().instance = this;
  if (buttonReset) buttonReset->onClick.Bind([] { ResetConsentInformation(); }, this);
}

void UMP::OnDestroy() {
  // Only the registered component clears the reference, so an older one destroyed late does not
  // unregister its successor.
  if (statics().instance == this) statics().instance.reset();
}

// Without a live component the run is refused rather than raised, so the caller (the start-up) goes
// on, and without consent no ads are requested.
engine::Routine UMP::DOGatherConsent(bool reset) {
  UMP* live = instance();
  if (!live) {
    LogError(" NULL");
    co_return;
  }
  if (ATTHelper::status() == ATTStatus::DENIED) {
    LogError("ATT DENIED --> RETURN");
    // Set directly and not through Fail, because no run has started that would need ending.
    // RESTRICTED does not stop here; it only rules out personalised ads.
    statics().hasError = true;
    co_return;
  }
  // One run at a time: a second caller returns at once and leaves the first run's number and
  // deadline untouched.
  if (statics().isChecking) {
    LogError(Status() + " CHECKING --> RETURN");
    co_return;
  }
  Statics& s = statics();
  s.isChecking = true;
  const std::uint64_t run = ++s.run;
  // Lives in the routine's frame, so the run also ends when the start-up's bound stops this
  // routine midway.
  const RunScope scope{run};
  if (reset) {
    ResetConsentInformation();
    FirebaseManager::LogEvent(AnalyticsEvents::UMP_CHECK_AGAIN);
  } else {
    FirebaseManager::LogEvent(AnalyticsEvents::UMP_CHECK);
  }

  const sdk::ConsentRequest request{UnderAgeOfConsent(), {live->debugGeography, live->testDeviceIds}};
  // The run's state is complete before Update is called, as its answer may change the phase and
  // deadline at once.
  s.waiting = Waiting::Update;
  s.deadline = Now() + live->updateTimeOut;
  s.formTimeOut = live->formTimeOut;
  Log(Status() + " --> UPDATE");
  Platform().Update(request, [run](const sdk::ConsentError& error) { OnUpdate(run, error); });
  Log(Status() + " --> WAIT!");

  while (StillGathering()) {
    // Read from the shared state on each frame, because OnUpdate moves the deadline when it asks
    // for the form.
    if (Now() >= statics().deadline) {
      TimeOut();
      break;
    }
    co_await engine::NextFrame{};
  }

  // Reached after success, failure and time-out alike, so these events give the outcome of each
  // run that was not stopped from outside.
  FirebaseManager::LogEvent(AnalyticsEvents::ConsentStatusEvent(StatusName()));
  FirebaseManager::LogEvent(AnalyticsEvents::ConsentCanRequestEvent(CanRequestAds()),
                            {{"internet", AdsManager::InternetStatus()}, {"status", StatusName()}});
  Log(Status());
}

void UMP::ResetConsentInformation() {
  AdsToast::ShowNotice(kResetNotice, kResetNoticeSeconds);
  FirebaseManager::LogEvent(AnalyticsEvents::UMP_RESET);
  // Resets the platform's consent only; hasError and the stored birth year stay as they are.
  Platform().Reset();
}

void UMP::ShowPrivacyOptionsForm(engine::ui::Button* privacyButton, std::function<void(const std::string&)> onComplete) {
  Log("Showing privacy options form...");
  FirebaseManager::LogEvent(AnalyticsEvents::UMP_OPTION_SHOW);
  // Held as a reference that can be tested, since the button may be destroyed while the form is
  // open.
  const engine::Ref<engine::ui::Button> button = privacyButton;
  Platform().ShowPrivacyOptionsForm([button, onComplete = std::move(onComplete)](const sdk::ConsentError& error) {
    if (error) {
      LogError("Showing privacy options form - ERROR " + error->message);
      if (onComplete) onComplete(error->message);
      FirebaseManager::LogEvent(AnalyticsEvents::UMP_OPTION_SHOW_ERROR, {{"error", error->message}});
      return;
    }
    // The button stays usable only while the platform still requires privacy options to be
    // offered.
    if (button) button->set_interactable(Platform().PrivacyOptionsRequired());
    Log("Showing privacy options form - SUCCESS");
    if (onComplete) onComplete({});
    FirebaseManager::LogEvent(AnalyticsEvents::UMP_OPTION_SHOW_SUCCESS);
  });
}
