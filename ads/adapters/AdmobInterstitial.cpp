/*
 * Runs one interstitial through two coroutines, LoadAd and ShowAd, which start a network request
 * and then wait frame by frame on `status_`. The network's events change that status on the main
 * thread, and this is what ends the waits. A load's caller waits in `pending_`, and whichever
 * comes first, OnLoaded or the time-out, takes it out. `load_` numbers the requests, so that an
 * answer can be matched to the load that asked for it. A load that finds a showable ad still held
 * passes straight on to ShowAd.
 */
#include "ads/adapters/AdmobInterstitial.hpp"

#include <exception>
#include <utility>

#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/adapters/OnMainThread.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/Trim.hpp"
#include "sdk/AdmobService.hpp"

using engine::text::ToString;

namespace {

// The published test interstitial of this platform: the iPhone's on iPhone and macOS, else Android's.
const std::string& TestUnitId() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  const bool apple = platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer;
  return sdk::AdmobService::TestUnitId(sdk::AdmobFormat::Interstitial,
                                       apple ? sdk::AdmobPlatform::IOS : sdk::AdmobPlatform::Android);
}

// Real seconds, like the time-out, so the duration in the failure log does not depend on the time
// scale.
double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

}  // namespace

void AdmobInterstitial::Log(const std::string& text) const { AdsManager::Log(TAG + text); }
void AdmobInterstitial::LogError(const std::string& text) const { AdsManager::LogError(TAG + text); }

// The report reads the names and the unit id as they are at this moment, so LoadAd and ShowAd
// assign them before they change the status.
void AdmobInterstitial::set_status(AdEvent value) {
  if (value == status_) return;
  status_ = value;
  AdsManager::SetStatus(mediation, type, value, placementName, itemName, adUnitId);
}

bool AdmobInterstitial::isCanShowAd() const { return ad && ad->CanShowAd(); }

engine::Routine AdmobInterstitial::LoadAd(AdResultCallback result, std::string unitId, std::string placement,
                                          std::string item, float timeOutSeconds, bool closeDestroysAd) {
  Log("LoadAd: START");
  // An empty argument keeps the value of the previous call, here and for the two names below.
  if (!unitId.empty()) adUnitId = std::move(unitId);
  if (!placement.empty()) placementName = std::move(placement);
  if (!item.empty()) itemName = std::move(item);
  onCloseDestroyAd = closeDestroysAd;

  const AdsSettings* settings = AdsSettings::Instance();
  const bool useTest = settings && settings->useAdmobTestAdUnitId;
  // The test id goes only into the request. `adUnitId` keeps the configured id, which the status
  // and revenue reports go on using.
  const std::string request(engine::text::Trim(useTest ? TestUnitId() : adUnitId));
  // An id of blanks alone also ends here. The status has not changed yet, so the caller hears of
  // the refusal but the status bus does not.
  if (request.empty()) {
    LogError("load FAILED: UnitId NULL or Empty --> RETURN!!!");
    CallResult(result, AdEvent::LoadNotAvaiable, type);
    co_return;
  }
  Log("LoadAd: " + request + " useAdmobTestAdUnitId: " + ToString(useTest) + " timeOut: " + ToString(timeOutSeconds));
  set_status(AdEvent::LoadRequest);

  // On this path the caller hears the show's outcomes instead of a load outcome. The status has
  // just been LoadRequest, so LoadAvaiable is reported again even if it was the status before this
  // call.
  if (ad) {
    if (ad->CanShowAd()) {
      set_status(AdEvent::LoadAvaiable);
      co_await ShowAd(std::move(result), placementName, itemName, kHeldAdShowDelaySeconds, false);
      co_return;
    }
    // A held ad that can no longer be shown is released before its replacement is requested.
    DestroyAd();
  }

  // The handler captures this number. If load 1 times out and load 2 is running, a late answer to
  // load 1 finds 1 != 2 and leaves load 2's caller waiting. The caller is stored before the
  // request goes out, so even an immediate answer finds it.
  const std::uint64_t load = ++load_;
  pending_ = std::move(result);
  requestedAt_ = Now();
  timeOut_ = timeOutSeconds;
  try {
    sdk::AdmobService::Current().Load(
        sdk::AdmobFormat::Interstitial, request, {},
        OnMainThread<std::shared_ptr<sdk::AdmobAd>, std::optional<sdk::AdmobLoadError>>(
            this, [this, load](const std::shared_ptr<sdk::AdmobAd>& loaded, const std::optional<sdk::AdmobLoadError>& error) {
              // An error outweighs an ad: if both arrive, the load counts as failed.
              OnLoaded(load, error ? nullptr : loaded, error ? error->message : std::string());
            }));
  } catch (const std::exception& e) {
    // A request that throws takes the same path as a failed load, so the caller still gets its
    // LoadNotAvaiable.
    OnLoaded(load, nullptr, e.what());
  }

  // Real time, and `>=`, so the wait ends at any time scale and even with a time-out of 0.
  float elapsed = 0.0f;
  while (status_ == AdEvent::LoadRequest && elapsed < timeOutSeconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
  // Only a load that is still unanswered and still the latest may report the time-out; otherwise
  // OnLoaded has already dealt with it or a newer load owns `pending_`.
  if (status_ != AdEvent::LoadRequest || load != load_) co_return;
  set_status(AdEvent::LoadTimeOut);
  LogError("load TIMEOUT after " + ToString(elapsed) + "s --> " + adUnitId);
  CallResult(std::exchange(pending_, nullptr), AdEvent::LoadTimeOut, type);
}

void AdmobInterstitial::OnLoaded(std::uint64_t load, const std::shared_ptr<sdk::AdmobAd>& loaded,
                                 const std::string& error) {
  if (loaded) {
    ad = loaded;
    set_status(AdEvent::LoadAvaiable);
    Log("loaded " + adUnitId + " " + loaded->ResponseInfo());
  } else {
    LogError("load FAILED: " + (error.empty() ? std::string("Unknown Error") : error) + " " + adUnitId + " after " +
             ToString(static_cast<float>(Now() - requestedAt_)) + "s timeOut: " + ToString(timeOut_));
    set_status(AdEvent::LoadNotAvaiable);
  }
  // `status_` was set just above, so it is the outcome of this answer. After a time-out `pending_`
  // is empty and nobody is told a second time. The exchange empties it before the call, so a
  // callback that starts another load does not have its new entry wiped.
  if (load == load_ && pending_) CallResult(std::exchange(pending_, nullptr), status_, type);
}

engine::Routine AdmobInterstitial::ShowAd(AdResultCallback result, std::string placement, std::string item,
                                          float delayShowSeconds, bool autoReload) {
  if (!isCanShowAd()) {
    // The same callback goes to the background load, so the caller gets that load's outcome as
    // well as the ShowNotAvailable below.
    if (autoReload) StartCoroutine(LoadAd(result, adUnitId, placement, item, kAutoReloadTimeOutSeconds, false));
    CallResult(result, AdEvent::ShowNotAvailable, type);
    co_return;
  }
  if (!placement.empty()) placementName = std::move(placement);
  if (!item.empty()) itemName = std::move(item);
  set_status(AdEvent::Show);

  // The caller stays told through the whole show: ShowSuccess on opening, then Close.
  const std::shared_ptr<sdk::AdmobAd> shown = ad;
  // The handlers hold copies of `result`, because the caller may be told more than once. They are
  // attached to `shown`, whose shared ownership keeps the ad alive in this routine even after the
  // close handler has emptied `ad`.
  shown->OnAdFullScreenContentOpened.Add(this, OnMainThread<>(this, [this, result] {
    set_status(AdEvent::ShowSuccess);
    CallResult(result, AdEvent::ShowSuccess, type);
  }), this);
  shown->OnAdFullScreenContentClosed.Add(this, OnMainThread<>(this, [this, result] {
    AdsManager::PauseApp(false);
    set_status(AdEvent::Close);
    CallResult(result, AdEvent::Close, type);
    // Comes last, after the caller has heard Close. The flag is the one given to the latest
    // LoadAd.
    if (onCloseDestroyAd) DestroyAd();
  }), this);
  shown->OnAdFullScreenContentFailed.Add(this, OnMainThread<sdk::AdmobAdError>(this, [this, result](const sdk::AdmobAdError& e) {
    AdsManager::PauseApp(false);
    set_status(AdEvent::ShowFailed);
    LogError("show FAILED: " + e.message);
    CallResult(result, AdEvent::ShowFailed, type);
  }), this);
  shown->OnAdPaid.Add(this, OnMainThread<sdk::AdmobAdValue>(this, [this](const sdk::AdmobAdValue& value) {
    Log("paid " + ToString(value.valueMicros) + " " + value.currencyCode);
    // AdMob gives the value in millionths of the currency unit, so 5000 micros is 0.005.
    AdsManager::LogImpressionData(AdMediation::ADMOB, placementName, adUnitId,
                                  AdmobPaidValue{value.valueMicros, value.currencyCode});
  }), this);

  if (delayShowSeconds > 0.0f) co_await engine::WaitForSecondsRealtime{delayShowSeconds};
  // The pause starts only after the delay, right before the ad opens. Each way out (closed, failed
  // to show, exception) must undo it with PauseApp(false), or the game stays paused.
  AdsManager::PauseApp(true);
  try {
    shown->Show();
  } catch (const std::exception& e) {
    AdsManager::PauseApp(false);
    // ShowFailed also ends the frame-by-frame wait below, so the routine finishes after an
    // exception.
    set_status(AdEvent::ShowFailed);
    LogError("show FAILED: " + std::string(e.what()));
    CallResult(result, AdEvent::ShowFailed, type);
  }
  while (status_ == AdEvent::Show || status_ == AdEvent::ShowSuccess) co_await engine::NextFrame{};
}

void AdmobInterstitial::DestroyAd() {
  if (!ad) return;
  // The member is emptied before Destroy runs, so code called from there sees no ad, and an
  // exception cannot leave a half-destroyed one behind.
  const std::shared_ptr<sdk::AdmobAd> held = std::exchange(ad, nullptr);
  try {
    held->Destroy();
  } catch (const std::exception& e) {
    LogError("destroy FAILED: " + std::string(e.what()));
  }
}

void AdmobInterstitial::OnDestroy() {
  // Stopped first, so that no waiting load or show resumes after the ad is gone.
  StopAllCoroutines();
  DestroyAd();
  AdsManager::LogWarning(TAG + "OnDestroy");
}
