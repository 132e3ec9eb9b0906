/*
 * Decides when the native ad is requested, drawn, replaced or given up, and keeps its status and
 * counters. LoadAd starts a request; the answer arrives in OnNativeAdLoaded or
 * OnNativeAdFailedToLoad, which set the status, tell onResult and, with isAutoReload, schedule the
 * next LoadAd. Once the ad is drawn, OnPaidEvent marks it ShowSuccess, which makes LoadAd keep it
 * until its period is over. The status, lastTimeLoaded and countShowSuccessToSwitch tie these
 * steps together. DestroyAd cancels the timed reload, so scheduling has to follow it.
 */
#include "ads/adapters/AdmobNativeUI.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads/AdsDataSource.hpp"
#include "ads/AdsManager.hpp"
#include "ads/adapters/OnMainThread.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/text/Trim.hpp"
#include "engine/ui/Text.hpp"
#include "framework/GameSettings.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateManager.hpp"
#include "sdk/AdmobNative.hpp"
#include "sdk/AdmobService.hpp"

using engine::text::ToString;

namespace {

// Chooses both the list of unit ids and the sample id, so the two agree on the platform.
bool Apple() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer;
}

// AdMob's published sample unit for native ads, per platform.
const std::string& SampleUnitId() {
  static const std::string android = "ca-app-pub-3940256099942544/2247696110";
  static const std::string ios = "ca-app-pub-3940256099942544/3986624511";
  return Apple() ? ios : android;
}

}  // namespace

// ---- names, status and counters ----

void AdmobNativeUI::Log(const std::string& text) const { AdsManager::Log(TAG + text); }
void AdmobNativeUI::LogWarning(const std::string& text) const { AdsManager::LogWarning(TAG + text); }
void AdmobNativeUI::LogError(const std::string& text) const { AdsManager::LogError(TAG + text); }

// Real time runs on while the game is paused, and a double keeps fractions of a second exact
// enough in long sessions.
double AdmobNativeUI::Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

const std::vector<std::string>& AdmobNativeUI::adUnitIdList() const {
  return Apple() ? _adUnitIdIPhoneList : _adUnitIdAndroidList;
}

const std::string& AdmobNativeUI::adUnitId() {
  if (isTest) return SampleUnitId();
  if (_adUnitId.empty() && !adUnitIdList().empty()) _adUnitId = adUnitIdList().front();
  return _adUnitId;
}

// The value is stored before it is reported, so a listener that asks for status() already sees the
// new one.
void AdmobNativeUI::set_status(AdEvent value) {
  if (value == status_) return;
  status_ = value;
  AdsManager::SetStatus(adMediation, adType, value, placementName, itemName, adUnitId());
}

// The key uses the names of the moment. As itemName follows the game state, the same unit reads
// another counter after a state change.
float AdmobNativeUI::totalClick() const { return GameSettings::Get(SettingsKeys::NativeAdClicks(placementName, itemName)); }
float AdmobNativeUI::totalShowSuccess() const {
  return GameSettings::Get(SettingsKeys::NativeAdShows(placementName, itemName));
}

void AdmobNativeUI::SetCounter(bool clicks, float value) {
  if (clicks) GameSettings::Set(SettingsKeys::NativeAdClicks(placementName, itemName), value);
  else GameSettings::Set(SettingsKeys::NativeAdShows(placementName, itemName), value);
  GameSettings::Save();
}

// The callback is moved or copied out before the call, so it may set a new onResult while it runs
// without being destroyed or having its choice overwritten. Set the status first: that is what the
// callback hears.
void AdmobNativeUI::TellResult(bool forget) {
  if (!onResult) return;
  const Result result = forget ? std::exchange(onResult, nullptr) : onResult;
  result(adType, status_);
}

// ---- lifecycle ----

void AdmobNativeUI::Awake() {
  // Built once: the item name in the tag stays the first one, though OnGameStateChanged changes
  // itemName later.
  TAG = engine::text::ToUpperInvariant(Name(adMediation)) + " " + engine::text::ToUpperInvariant(Name(adType)) + " " +
        placementName + " " + itemName + " ";
  if (!adUnitIdList().empty()) _adUnitId = adUnitIdList().front();
  UserDataBase::OnRemovedAdsChanged().Add(this, &AdmobNativeUI::OnRemovedAdsChanged);
  UserDataBase::OnVIPChanged().Add(this, &AdmobNativeUI::OnVIPChanged);
  GameStateManager::OnGameStateChanged().Add(this, &AdmobNativeUI::OnGameStateChanged);
}

void AdmobNativeUI::Start() {
  // Cut to whole seconds, so 15.9 becomes 15. This replaces the field's initial 30.
  timeToReload = static_cast<double>(static_cast<std::int32_t>(timeAutoReload));
  if (!autoLoadOnStart) return;
  // Real time, so a paused garage still loads its ad.
  StartCoroutine([](AdmobNativeUI* self) -> engine::Routine {
    // `self` is a parameter and not a capture, because the routine's frame keeps its parameters,
    // while the lambda object is gone before the wait ends.
    co_await engine::WaitForSecondsRealtime{self->timeAutoReloadDelay};
    self->LoadAd();
  }(this));
}

// These events outlive the object, so its handlers come off first. Routines and timers stop before
// the ad is dropped, so none can start another load.
void AdmobNativeUI::OnDestroy() {
  UserDataBase::OnRemovedAdsChanged().Remove(this, &AdmobNativeUI::OnRemovedAdsChanged);
  UserDataBase::OnVIPChanged().Remove(this, &AdmobNativeUI::OnVIPChanged);
  GameStateManager::OnGameStateChanged().Remove(this, &AdmobNativeUI::OnGameStateChanged);
  StopAllCoroutines();
  CancelInvoke();
  DestroyAd();
}

void AdmobNativeUI::OnGameStateChanged(GameState current, GameState, const GameStateData&) {
  itemName = ToString(current);
}

// Switching ads back on shows the container again but loads nothing; that is left to the next
// LoadAd.
void AdmobNativeUI::OnRemovedAdsChanged(bool on) {
  if (on) {
    DestroyAd();
    if (containter) containter->SetActive(false);
  } else if (containter) {
    containter->SetActive(true);
  }
}

void AdmobNativeUI::OnVIPChanged(bool on) { OnRemovedAdsChanged(on); }

// ---- loading ----

void AdmobNativeUI::Cancel() {
  DestroyAd();
  set_status(AdEvent::Cancel);
  TellResult(true);
}

// The checks run in order: player and configuration, a loaded ad waiting to be drawn, then the age
// of the current ad or request. Only a call that passes them all drops the old ad and asks the
// network.
void AdmobNativeUI::LoadAd() {
  const UserData& user = AdsManager::UserData();
  if (user.isVIP() || user.isRemovedAds() || AdsDataSource::InReview()) {
    LogWarning("LoadAd BUT isVIP " + ToString(user.isVIP()) + " or " + ToString(user.isRemovedAds()) + " --> RETURN");
    Cancel();
    engine::Destroy(gameObject());
    return;
  }
  const bool useNative = AdsManager::GameConfig().adUseNative();
  if (!useNative) {
    LogWarning("LoadAd BUT adUseNative " + ToString(useNative) + " --> RETURN");
    return Cancel();
  }
  if (gameObject()->isDestroyed()) {
    LogWarning("LoadAd BUT gameObject NULL or DESTROYED");
    return Cancel();
  }
  // This comes before the age test, so a waiting ad is drawn however old it is.
  if (status_ == AdEvent::LoadAvaiable) {
    Log("LoadAd Avaiable --> ShowAd");
    CancelReloadAd();
    return StartRendering();
  }
  // A request under way is due only once it is older than the period itself, so a second call
  // neither doubles it nor waits for it for ever.
  const double since = status_ == AdEvent::LoadRequest ? std::max(lastTimeLoaded, timeStartLoad) : lastTimeLoaded;
  // With an ad loaded at 100 s and a period of 15 s, a call at 110 s finds it not yet due and one
  // at 115 s replaces it. The initial kLongAgo makes the first call due at once.
  const double due = since + timeToReload;
  if (due <= Now()) {
    LogWarning("LoadAd TIME to reload " + ToString(due, "#0.00") + " " + ToString(Now(), "#0.00"));
    // None lifts the ShowSuccess or LoadRequest that would stop the call just below.
    set_status(AdEvent::None);
  }
  // Only these two statuses hold back a call that is not due. After LoadNotAvaiable, for example,
  // the call goes on, which the retries rely on.
  if (status_ == AdEvent::ShowSuccess || status_ == AdEvent::LoadRequest)
    return LogWarning("LoadAd NOTTIME to reload " + Name(status_));

  DestroyAd();
  showSuccessToSwitch = AdsManager::GameConfig().adUseNativeBannerSwitch();
  const std::vector<std::string>& list = adUnitIdList();
  // kForceSwitch in the counter meets this test for any configured value up to 9999. A configured
  // 0 moves on at every load.
  if ((countShowSuccessToSwitch >= static_cast<float>(showSuccessToSwitch) || adUnitId().empty()) && !list.empty()) {
    countShowSuccessToSwitch = 0.0f;
    const auto count = static_cast<std::int32_t>(list.size());
    // Wraps round and stays in range even for a negative index: with three ids, 2 leads to 0 and
    // -5 leads to 2.
    adUnitIdIndex = (((adUnitIdIndex + 1) % count) + count) % count;
    _adUnitId = list[static_cast<std::size_t>(adUnitIdIndex)];
  }
  if (adUnitId().empty()) return LogError("LoadAd ID NULL");

  _adUnitId = std::string(engine::text::Trim(adUnitId()));
  // Status and start time are set before the request, because the handlers and the age test depend
  // on both.
  set_status(AdEvent::LoadRequest);
  timeStartLoad = Now();
  try {
    adLoader = sdk::AdmobService::Current().CreateNativeLoader(adUnitId());
    // All handlers are in place before the loader's LoadAd, so an early answer is not missed.
    adLoader->OnNativeAdLoaded.Add(this, OnMainThread<std::shared_ptr<sdk::AdmobNativeAd>>(this, [this](const auto& ad) {
      OnNativeAdLoaded(ad);
    }), this);
    adLoader->OnAdFailedToLoad.Add(this, OnMainThread<sdk::AdmobLoadError>(this, [this](const sdk::AdmobLoadError& e) {
      OnNativeAdFailedToLoad(&e);
    }), this);
    adLoader->OnNativeAdClicked.Add(this, OnMainThread<>(this, [this] { OnNativeAdClicked(); }), this);
    adLoader->LoadAd({});
  } catch (const std::exception& e) {
    LogError("LoadAd " + std::string(e.what()));
    // An exception counts as a failed load and takes the same retry path; null means there is no
    // network message to show.
    OnNativeAdFailedToLoad(nullptr);
  }
}

void AdmobNativeUI::DelayReloadAd(float seconds) { Invoke(kReloadName, seconds, [this] { LoadAd(); }); }
void AdmobNativeUI::CancelReloadAd() { CancelInvoke(kReloadName); }

void AdmobNativeUI::OnNativeAdLoaded(const std::shared_ptr<sdk::AdmobNativeAd>& ad) {
  try {
    // An inactive widget does not take the ad. The status is left as it was, so after a
    // LoadRequest a new call waits until that request is due.
    if (!isActiveAndEnabled()) {
      LogWarning("OnNativeAdLoaded BUT gameObject NULL or DESTROYED");
      return DestroyAd();
    }
    Log("OnNativeAdLoaded in " + ToString(Now() - timeStartLoad, "#0.00") + " seconds");
    set_status(AdEvent::LoadAvaiable);
    lastTimeLoaded = Now();
    reloadCount = 0;
    if (!ad) return DestroyAd();
    nativeAd = ad;
    // Told before the drawing starts, and the callback is kept, so later automatic reloads report
    // to it too.
    TellResult(false);
    if (isShowOnLoaded) StartRendering();
    CancelReloadAd();
    if (isAutoReload) {
      const float period = AdsManager::GameConfig().adUseNativeTimeReLoad();
      if (period > 0.0f) timeAutoReload = period;
      timeToReload = static_cast<double>(static_cast<std::int32_t>(timeAutoReload));
      // The extra second puts the reload past the due time; with a period of 30 it comes after 31
      // s, when LoadAd no longer turns away a ShowSuccess.
      DelayReloadAd(static_cast<float>(timeToReload) + 1.0f);
    }
  } catch (const std::exception& e) {
    LogError("OnNativeAdLoaded " + std::string(e.what()));
  }
}

void AdmobNativeUI::OnNativeAdFailedToLoad(const sdk::AdmobLoadError* error) {
  try {
    if (!isActiveAndEnabled()) {
      LogWarning("OnNativeAdFailedToLoad BUT gameObject NULL or DESTROYED");
      return DestroyAd();
    }
    LogWarning("OnNativeAdFailedToLoad in " + ToString(Now() - timeStartLoad, "#0.00") + " seconds");
    set_status(AdEvent::LoadNotAvaiable);
    if (error) {
      LogError("OnNativeAdFailedToLoad " + error->message);
      if (adBody && !error->message.empty()) adBody->set_text(Shorten(error->message, adBodyMaxLenght));
    }
    // With reloadMax 3, the fourth failure in a row takes the other branch: the count starts again
    // and the next load moves to another id.
    if (reloadCount < reloadMax) {
      if (isAutoReload) {
        ++reloadCount;
        // The count is raised first, so the first retry waits one full step and not zero.
        const float delay = kRetryStepSeconds * static_cast<float>(reloadCount);
        LogWarning("re-load in " + ToString(delay) + " seconds");
        CancelReloadAd();
        DelayReloadAd(delay);
      }
    } else if (isAutoReload) {
      LogWarning("switch and re-load in second");
      reloadCount = 0;
      countShowSuccessToSwitch = kForceSwitch;
      CancelReloadAd();
      DelayReloadAd(kSwitchReloadSeconds);
    }
    TellResult(false);
  } catch (const std::exception& e) {
    LogError("OnNativeAdFailedToLoad " + std::string(e.what()));
  }
}

void AdmobNativeUI::OnNativeAdClicked() {
  SetCounter(true, totalClick() + 1.0f);
  countShowSuccessToSwitch = kForceSwitch;
  Log("OnNativeAdClicked!!! " + ToString(clickRate() * 100.0f, "0.0") + "%");
  if (onClick) onClick();
  set_status(AdEvent::Click);
  if (onClickReload) {
    // An old load time and the status None let the coming LoadAd through, though the clicked ad
    // may be well within its period.
    lastTimeLoaded = kLongAgo;
    set_status(AdEvent::None);
    reloadCount = 0;
    DelayReloadAd(kClickReloadSeconds);
  }
}

void AdmobNativeUI::OnPaidEvent(const sdk::AdmobAdValue& value) {
  try {
    SetCounter(false, totalShowSuccess() + 1.0f);
    // With showSuccessToSwitch 3, the third paid impression makes the next load use the next id.
    countShowSuccessToSwitch += 1.0f;
    set_status(AdEvent::ShowSuccess);
    AdsManager::LogImpressionData(adMediation, placementName, adUnitId(),
                                  AdmobPaidValue{value.valueMicros, value.currencyCode});
  } catch (const std::exception& e) {
    LogError("OnPaidEvent " + std::string(e.what()));
  }
}

// The arguments are taken by value because the routine outlives the call that started it. Names
// and flags stay in the members and apply to later reloads as well.
engine::Routine AdmobNativeUI::DOLoadAd(Result result, std::string id, std::string placement, std::string item,
                                        float timeOut, bool showOnLoaded, bool autoReload) {
  Log("Loading Native... with timeout " + ToString(timeOut));
  if (!id.empty()) _adUnitId = std::move(id);
  placementName = std::move(placement);
  itemName = std::move(item);
  // Must be set before LoadAd, which may cancel and tell the result before it returns.
  onResult = std::move(result);
  isShowOnLoaded = showOnLoaded;
  isAutoReload = autoReload;
  LoadAd();
  const auto waiting = [this] { return status_ == AdEvent::None || status_ == AdEvent::LoadRequest; };
  // Unscaled time, so the limit also runs out in a paused game. A time-out of 0 skips the wait and
  // ends at once if nothing is decided.
  float left = timeOut;
  while (left > 0.0f && waiting()) {
    co_await engine::NextFrame{};
    left -= engine::Time::unscaledDeltaTime();
  }
  // Any other status means the outcome is settled, so no time-out is reported on top of it.
  if (!waiting()) co_return;
  Log("Loading Native... TIMEOUT with " + ToString(timeOut));
  // The request itself is not dropped: an ad that arrives late still reaches OnNativeAdLoaded, but
  // this caller's result is forgotten and hears no more.
  set_status(AdEvent::LoadTimeOut);
  TellResult(true);
}
