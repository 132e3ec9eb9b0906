/*
 * Carries one app-open request through the choice of unit id, load, wait, show and close, in
 * coroutines that look at status_ once a frame. The network answers in callbacks that move status_
 * on, and that change is what ends the waiting loops of WaitUntilShow and IEShowAd. The request's
 * callback is kept in onResult_ until an end is reported through TellAndForget. OnClose and
 * OnShowFailed both lift the pause and drop the ad before the caller hears of the end.
 */
#include "ads/adapters/AdmobAppOpen.hpp"

#include <exception>
#include <optional>
#include <utility>

#include "ads/AdUnitId.hpp"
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

bool Apple() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer;
}

}  // namespace

void AdmobAppOpen::Log(const std::string& text) const { AdsManager::Log(TAG + text); }
void AdmobAppOpen::LogError(const std::string& text) const { AdsManager::LogError(TAG + text); }

// The value is stored before it is reported, so code reached from the report already reads the new
// status.
void AdmobAppOpen::set_status(AdEvent value) {
  if (value == status_) return;
  status_ = value;
  AdsManager::SetStatus(mediation, type, value, placementName, itemName, appOpenAdUnitId);
}

bool AdmobAppOpen::isReady() const { return OpenAd && OpenAd->CanShowAd(); }

// onResult_ is emptied before the call, so a callback that starts another request does not have
// its new callback wiped afterwards.
void AdmobAppOpen::TellAndForget(AdEvent event) { CallResult(std::exchange(onResult_, nullptr), event, type); }

engine::Routine AdmobAppOpen::WaitUntilShow(AdResultCallback result, std::string placement, std::string item,
                                            float timeOutSeconds) {
  // The names are set before the load because set_status sends them with each change, the load's
  // included.
  placementName = placement;
  itemName = item;
  onResult_ = result;
  if (isReady()) {
    co_await IEShowAd(std::move(result), std::move(placement), std::move(item));
    co_return;
  }
  co_await DOInitAd();
  DOLoadAd();

  // Real time, and `>=`, so the wait ends at any time scale and even with a time-out of 0.
  float elapsed = 0.0f;
  // The loop is skipped when the load has already been answered or never began, as with an empty
  // unit id. IEShowAd then finds no showable ad and reports ShowNotAvailable.
  while (status_ == AdEvent::LoadRequest && elapsed < timeOutSeconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
  if (status_ == AdEvent::LoadRequest) {
    set_status(AdEvent::LoadTimeOut);
    LogError("Load: TIMEOUT after " + ToString(elapsed) + "s --> " + appOpenAdUnitId);
    TellAndForget(AdEvent::LoadTimeOut);
    co_return;
  }
  co_await IEShowAd(std::move(result), std::move(placement), std::move(item));
}

engine::Routine AdmobAppOpen::DOInitAd() {
  const AdsSettings& settings = AdsManager::SettingsAds();
  const bool apple = Apple();
  const bool useTest = settings.useAdmobTestAdUnitId;
  if (useTest) {
    appOpenAdUnitId = sdk::AdmobService::TestUnitId(sdk::AdmobFormat::AppOpen,
                                                    apple ? sdk::AdmobPlatform::IOS : sdk::AdmobPlatform::Android);
  } else {
    // A platform without an app-open id yields an empty text, which DOLoadAd takes as a reason not
    // to load.
    appOpenAdUnitId = (apple ? settings.ADMOB_iOS : settings.ADMOB_Android).appOpenId().value_or(std::string());
  }
  Log("DOInitAd: " + appOpenAdUnitId + " useAdmobTestAdUnitId: " + ToString(useTest));
  co_await engine::NextFrame{};
}

void AdmobAppOpen::DOLoadAd() {
  if (appOpenAdUnitId.empty()) return Log("Load: adUnitId NULL or EMPTY --> return");
  if (status_ == AdEvent::LoadRequest) return Log("Load: is loading --> return");
  if (OpenAd) {
    if (OpenAd->CanShowAd()) return set_status(AdEvent::LoadAvaiable);
    // A held ad that can no longer be shown is released before its replacement is requested.
    DestroyAd();
  }
  // The status is set before the request, so an answer or an exception from Load has the last word
  // and the waiting loop can end.
  set_status(AdEvent::LoadRequest);
  const std::string unitId(engine::text::Trim(appOpenAdUnitId));
  try {
    sdk::AdmobService::Current().Load(
        sdk::AdmobFormat::AppOpen, unitId, {},
        OnMainThread<std::shared_ptr<sdk::AdmobAd>, std::optional<sdk::AdmobLoadError>>(
            this, [this](const std::shared_ptr<sdk::AdmobAd>& loaded, const std::optional<sdk::AdmobLoadError>& error) {
              // An error outweighs an ad that comes with it.
              OnLoaded(error ? nullptr : loaded, error ? error->message : std::string());
            }));
  } catch (const std::exception& e) {
    OnLoaded(nullptr, e.what());
  }
}

void AdmobAppOpen::OnLoaded(const std::shared_ptr<sdk::AdmobAd>& loaded, const std::string& error) {
  if (loaded) {
    OpenAd = loaded;
    set_status(AdEvent::LoadAvaiable);
    Log(" isLoaded " + appOpenAdUnitId);
    return;
  }
  LogError("Load: " + appOpenAdUnitId + " FAILED: " + (error.empty() ? std::string("Unknown Error") : error));
  set_status(AdEvent::LoadNotAvaiable);
  TellAndForget(AdEvent::LoadNotAvaiable);
}

engine::Routine AdmobAppOpen::IEShowAd(AdResultCallback result, std::string placement, std::string item) {
  placementName = std::move(placement);
  itemName = std::move(item);
  onResult_ = std::move(result);
  set_status(AdEvent::ShowRequest);
  if (!isReady()) {
    set_status(AdEvent::ShowNotAvailable);
    DestroyAd();
    TellAndForget(AdEvent::ShowNotAvailable);
    co_return;
  }
  AdsManager::PauseApp(false);
  set_status(AdEvent::Show);
  // This copy keeps the ad alive through the delay and the show, even after DestroyAd has emptied
  // OpenAd.
  const std::shared_ptr<sdk::AdmobAd> shown = OpenAd;
  // The handlers are added before Show, so an early failure or close is not missed.
  shown->OnAdFullScreenContentClosed.Add(this, OnMainThread<>(this, [this] { OnClose(); }), this);
  shown->OnAdFullScreenContentFailed.Add(
      this, OnMainThread<sdk::AdmobAdError>(this, [this](const sdk::AdmobAdError& e) { OnShowFailed(e.message); }), this);
  shown->OnAdImpressionRecorded.Add(this, OnMainThread<>(this, [this] { OnSuccess(); }), this);
  shown->OnAdPaid.Add(this, OnMainThread<sdk::AdmobAdValue>(this, [this](const sdk::AdmobAdValue& value) {
    OnAdPaid(value.valueMicros, value.currencyCode);
  }), this);
  // The callback is told Show but stays in onResult_, because it still has to hear Close or
  // ShowFailed.
  CallResult(onResult_, AdEvent::Show, type);

  co_await engine::WaitForSecondsRealtime{kShowDelaySeconds};
  AdsManager::PauseApp(true);
  try {
    shown->Show();
  } catch (const std::exception& e) {
    OnShowFailed(e.what());
  }
  // A close that never comes must not keep the game paused behind the overlay.
  const double giveUpAt = engine::Time::realtimeSinceStartupAsDouble() + kShowGiveUpSeconds;
  // A recorded impression only moves the status from Show to ShowSuccess, so both mean the ad is
  // still up. OnClose leaves None and OnShowFailed leaves ShowFailed, and either ends the loop.
  while (status_ == AdEvent::Show || status_ == AdEvent::ShowSuccess) {
    if (engine::Time::realtimeSinceStartupAsDouble() >= giveUpAt) {
      LogError("Show: no close after " + ToString(kShowGiveUpSeconds) + "s --> give up");
      OnClose();
      break;
    }
    co_await engine::NextFrame{};
  }
}

void AdmobAppOpen::OnClose() {
  AdsManager::PauseApp(false);
  set_status(AdEvent::Close);
  DestroyAd();
  TellAndForget(AdEvent::Close);
  set_status(AdEvent::None);
}

void AdmobAppOpen::OnShowFailed(const std::string& message) {
  AdsManager::PauseApp(false);
  set_status(AdEvent::ShowFailed);
  LogError("OnShowFailed: " + appOpenAdUnitId + " with error: " + message);
  DestroyAd();
  TellAndForget(AdEvent::ShowFailed);
}

void AdmobAppOpen::OnSuccess() { set_status(AdEvent::ShowSuccess); }

// The value is in millionths of the currency unit: 12000 stands for 0.012.
void AdmobAppOpen::OnAdPaid(long long valueMicros, const std::string& currency) {
  AdsManager::LogImpressionData(AdMediation::ADMOB, placementName, appOpenAdUnitId,
                                AdmobPaidValue{valueMicros, currency});
}

void AdmobAppOpen::DestroyAd() {
  if (!OpenAd) return;
  // OpenAd is emptied first, so a Destroy that throws leaves no dead ad behind for isReady to
  // find.
  const std::shared_ptr<sdk::AdmobAd> held = std::exchange(OpenAd, nullptr);
  try {
    held->Destroy();
  } catch (const std::exception& e) {
    LogError("Destroy: " + std::string(e.what()));
  }
}

void AdmobAppOpen::OnDestroy() {
  // The coroutines stop before the ad goes, so none of them resumes on a destroyed component.
  StopAllCoroutines();
  DestroyAd();
}
