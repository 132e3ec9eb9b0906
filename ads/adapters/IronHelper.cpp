/*
 * Turns IronSource calls and events into the shared adapter steps for rewarded, interstitial and
 * banner ads. Init starts the network, and its completion event schedules InterInit and
 * RewardInit, which register a format's handlers once and then request a load. A show request runs
 * as a routine: without an ad it answers the caller and loads again; with one it awaits the shared
 * show step and then calls the network, whose later events finish the request. The stored
 * placement and item connect a request with the analytics of those later events. The banner has
 * its own cycle, in which BannerDestroy removes the handlers that BannerInit added.
 */
#include "ads/adapters/IronHelper.hpp"

#include <exception>
#include <vector>

#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/adapters/OnMainThread.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/Trim.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameSettings.hpp"
#include "sdk/IronSourceService.hpp"
#include "services/FirebaseManager.hpp"

using engine::text::ToString;
using sdk::IronAdInfo;
using sdk::IronError;

namespace {

// Both delays count from the completion event, so the first interstitial load and the first
// rewarded load start half a second apart.
constexpr float kInterSetUpSeconds = 0.5f;
constexpr float kRewardSetUpSeconds = 1.0f;
constexpr float kBannerMoveSeconds = 1.5f;
constexpr const char* kMediationName = "IRON";

sdk::IronSourceService& Network() { return sdk::IronSourceService::Current(); }

// The pointer form of any_cast gives null instead of throwing, so an empty object, or one that
// holds something other than an IronError, yields an empty text.
std::string Description(const AdsNetworkObject& obj) {
  const auto* error = std::any_cast<IronError>(&obj);
  return error ? error->description : std::string();
}

}  // namespace

IronHelper::IronHelper() { mediation_ = AdMediation::IRON; }

void IronHelper::Log(const std::string& text) const { AdsManager::Log(TAG() + text); }
void IronHelper::LogError(const std::string& text) const { AdsManager::LogError(TAG() + text); }

// ---- initialisation ----

void IronHelper::Init(bool isDebug) {
  // Once per run: a second start would register the handlers again and report every impression twice.
  if (started_) return Log("Init: already started --> RETURN");
  // Set before the try block: an Init that throws half-way still counts as started, so a later
  // call cannot add a second copy of the handlers already registered.
  started_ = true;
  try {
    AdsSettings& settings = AdsManager::SettingsAds();
    const bool iPhone = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    // Any platform other than IPhonePlayer takes the Android key.
    appKey = std::string(engine::text::Trim(iPhone ? settings.ironIOSAppKey : settings.ironAndroidAppKey));
    interReloadMax = rewardReloadMax = bannerReloadMax = settings.autoReLoadMax;
    sdk::IronSourceService& network = Network();
    if (isDebug) {
      network.ValidateIntegration();
      network.SetAdaptersDebug(true);
    }
    // Only the stored value 1 counts as consent; with any other value both calls are skipped. The
    // flags are set before network.Init below, so the network already has them when it starts.
    const bool consent = GameSettings::Get(SettingsKeys::CONSENT_IS_ON) == 1;
    if (consent) {
      network.SetMetaData("do_not_sell", "false");
      network.SetConsent(true);
    }
    network.ShouldTrackNetworkState(true);
    // The device's identifier stays out of the log.
    network.onSdkInitializationCompleted.Add(this, OnMainThread<>(this, [this, consent] {
      Invoke("InterInit", kInterSetUpSeconds, [this] { InterInit(); });
      Invoke("RewardInit", kRewardSetUpSeconds, [this] { RewardInit(); });
      Log("Init: DONE appKey: " + appKey + " consent: " + ToString(consent));
    }), this);
    // One handler serves the formats alike, with data.adUnit telling them apart. It needs no
    // adapter state, but the adapter passed to OnMainThread still decides whether queued work
    // runs.
    network.onImpressionDataReady.Add(this, OnMainThread<sdk::IronImpressionData>(this, [](const sdk::IronImpressionData& data) {
      AdsManager::LogImpressionData(AdMediation::IRON, data.instanceName, data.adUnit, data);
    }), this);
    // The banner unit is requested only when the settings give the banner to this network:
    // useBanner IRON starts three units, another value starts two.
    std::vector<sdk::IronAdUnit> units{sdk::IronAdUnit::RewardedVideo, sdk::IronAdUnit::Interstitial};
    if (settings.useBanner == AdMediation::IRON) units.push_back(sdk::IronAdUnit::Banner);
    // Comes after the handlers are registered, since a completion raised during this call would
    // otherwise find no listener and the two formats would not be scheduled.
    network.Init(appKey, units);
  } catch (const std::exception& e) {
    // The exception ends here. The caller sees a normal return, and the failure shows in the log
    // and in one analytics event.
    LogError(std::string("Init: ") + e.what());
    FirebaseManager::LogEvent(AnalyticsEvents::AD_INIT_EXCEPTION,
                              {{"errorDescription", std::string(e.what())}, {"mediation", kMediationName}});
  }
}

// ---- rewarded ----

bool IronHelper::RewardIsReady() { return Network().IsRewardedVideoAvailable(); }

// The flag guards the registration, not the load. If a show request arrives 0.2 s after
// completion, it registers the handlers at once, and the scheduled call at 1.0 s finds the flag
// set and goes straight to RewardLoad.
void IronHelper::RewardInit() {
  if (!isInitReward_) {
    sdk::IronSourceService& network = Network();
    network.onRewardedVideoAdAvailable.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      RewardOnReady(info);
    }), this);
    // The IronError converts to the std::any that the step takes, which is how Description can get
    // its text back.
    network.onRewardedVideoAdLoadFailed.Add(this, OnMainThread<IronError>(this, [this](const IronError& error) {
      RewardOnLoadFailed(error);
    }), this);
    // The string the event carries is ignored; the placement of the request was stored in
    // rewardPlacementName by the show routine.
    network.onRewardedVideoAdRewarded.Add(this, OnMainThread<std::string, IronAdInfo>(this, [this](const std::string&, const IronAdInfo& info) {
      RewardOnShowSuscess(info);
    }), this);
    network.onRewardedVideoAdShowFailed.Add(this, OnMainThread<IronError, IronAdInfo>(this, [this](const IronError& error, const IronAdInfo&) {
      RewardOnShowFailed(error);
    }), this);
    network.onRewardedVideoAdClosed.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      RewardOnClose(info, {});
    }), this);
    network.onRewardedVideoAdOpened.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      LogAdEvent(AdType::Reward, true, info);
    }), this);
    // Feeds analytics alone. The rewarded status moves through RewardOnReady, while the
    // interstitial ready handler does both jobs.
    network.onRewardedVideoAdReady.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      LogAdEvent(AdType::Reward, false, info);
    }), this);
    network.LoadRewardedVideo();
    isInitReward_ = true;
    Log("InitVideoRewarded " + appKey);
  }
  RewardLoad();
}

// An ad already held takes the short way: the status passes through LoadRequest to LoadAvaiable
// within this call, and nothing is requested. Otherwise the outcome arrives later through the
// handlers that RewardInit registered.
void IronHelper::RewardLoad() {
  SetStatusReward(AdEvent::LoadRequest);
  if (Network().IsRewardedVideoAvailable()) return RewardOnReady({});
  Network().LoadRewardedVideo();
}

// Reached from the network's event and, with an empty object, from RewardLoad, so the argument is
// not read. Clearing the count makes later load failures count from zero again.
void IronHelper::RewardOnReady(const AdsNetworkObject&) {
  SetStatusReward(AdEvent::LoadAvaiable);
  rewardReloadCount = 0;
  Log("RewardOnReady: available");
}

void IronHelper::ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                                   const std::string& itemName) {
  StartCoroutine(ShowVideoRewardedRoutine(std::move(onSuccess), placementName, itemName));
}

// Takes its strings by value because a coroutine keeps its parameters in its own frame, while
// references to the caller's strings could dangle once the routine outlives the call.
engine::Routine IronHelper::ShowVideoRewardedRoutine(AdResultCallback onSuccess, std::string placementName,
                                                     std::string itemName) {
  if (!isInitReward_) RewardInit();
  rewardPlacementName = std::move(placementName);
  rewardItemName = std::move(itemName);
  // The caller gets its final answer before the new load starts, and the count is cleared so that
  // this load begins from zero. The status therefore goes to ShowNotAvailable and then on to
  // LoadRequest.
  if (!Network().IsRewardedVideoAvailable()) {
    SetStatusReward(AdEvent::ShowNotAvailable);
    CallResult(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
    rewardReloadCount = 0;
    RewardLoad();
    co_return;
  }
  Log("ShowRewarded -> Ready");
  // The shared step takes over the callback and must finish before the network is asked to show,
  // because the network's show, failure and close events rely on what it has set up.
  co_await RewardShow(std::move(onSuccess));
  Network().ShowRewardedVideo(rewardPlacementName);
}

// Adds the log line and leaves the work to the shared step. The qualified name is needed: an
// unqualified call would reach this override again and never end.
void IronHelper::RewardOnLoadFailed(const AdsNetworkObject& obj) {
  LogError("RewardOnLoadFailed: " + Description(obj));
  AdsBaseSteps::RewardOnLoadFailed(obj);
}

// The shared step sets ShowFailed and tells the caller once; the game it resumes is the one its own
// show paused.
void IronHelper::RewardOnShowFailed(const AdsNetworkObject& obj) {
  LogError("RewardOnShowFailed: " + Description(obj));
  AdsBaseSteps::RewardOnShowFailed(obj);
}

// ---- interstitial ----

bool IronHelper::InterIsReady() { return Network().IsInterstitialReady(); }

void IronHelper::InterInit() {
  if (!isInitInter_) {
    sdk::IronSourceService& network = Network();
    network.onInterstitialAdReady.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      InterOnReady(info);
      LogAdEvent(AdType::Inter, false, info);
    }), this);
    network.onInterstitialAdLoadFailed.Add(this, OnMainThread<IronError>(this, [this](const IronError& error) {
      InterOnLoadFailed(error);
    }), this);
    // A successful show already counts as success for an interstitial, whereas a rewarded video
    // has to wait for its reward event.
    network.onInterstitialAdShowSucceeded.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      InterOnShowSuscess(info);
    }), this);
    network.onInterstitialAdShowFailed.Add(this, OnMainThread<IronError, IronAdInfo>(this, [this](const IronError& error, const IronAdInfo&) {
      InterOnShowFailed(error);
    }), this);
    network.onInterstitialAdClosed.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      InterOnClose(info, {});
    }), this);
    network.onInterstitialAdOpened.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      LogAdEvent(AdType::Inter, true, info);
    }), this);
    isInitInter_ = true;
    Log("InitInterstitial " + appKey);
  }
  InterLoad();
}

void IronHelper::InterLoad() {
  SetStatusInter(AdEvent::LoadRequest);
  if (Network().IsInterstitialReady()) return InterOnReady({});
  Network().LoadInterstitial();
}

void IronHelper::InterOnReady(const AdsNetworkObject&) {
  SetStatusInter(AdEvent::LoadAvaiable);
  interReloadCount = 0;
}

void IronHelper::ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                  const std::string& itemName) {
  StartCoroutine(ShowInterstitialRoutine(std::move(onSuccess), placementName, itemName));
}

engine::Routine IronHelper::ShowInterstitialRoutine(AdResultCallback onSuccess, std::string placementName,
                                                    std::string itemName) {
  // Stored before InterInit, so a ready event handled during that call is logged under this
  // request's placement and item.
  interPlacemenetName = std::move(placementName);
  interItemName = std::move(itemName);
  if (!isInitInter_) InterInit();
  // As with rewarded videos, the caller is answered first and the load that follows serves a later
  // request.
  if (!Network().IsInterstitialReady()) {
    SetStatusInter(AdEvent::ShowNotAvailable);
    CallResult(onSuccess, AdEvent::ShowNotAvailable, AdType::Inter);
    InterLoad();
    co_return;
  }
  Log("ShowInterstitial -> Ready");
  co_await InterShow(std::move(onSuccess));
  Network().ShowInterstitial(interPlacemenetName);
}

void IronHelper::InterOnLoadFailed(const AdsNetworkObject& obj) {
  const auto* error = std::any_cast<IronError>(&obj);
  // The code precedes the description: code 7 with the text "no fill" is logged as "7 no fill".
  LogError("InterOnLoadFailed: " + (error ? ToString(error->code) + " " + error->description : std::string()));
  AdsBaseSteps::InterOnLoadFailed(obj);
}

void IronHelper::InterOnShowFailed(const AdsNetworkObject& obj) {
  LogError("InterOnShowFailed: " + Description(obj));
  AdsBaseSteps::InterOnShowFailed(obj);
}

// ---- adapter events ----

void IronHelper::LogAdEvent(AdType type, bool opened, const IronAdInfo& info) {
  // Placement and item come from the last stored request, not from the event, so a ready event for
  // the next ad still carries the previous request's values. Exceptions stop here so that a failed
  // report does not escape into the network's event handling.
  try {
    const bool reward = type == AdType::Reward;
    AnalyticsParameters params =
        AdsManager::ParamsBase(type, reward ? rewardPlacementName : interPlacemenetName,
                               reward ? rewardItemName : interItemName, AdMediation::IRON, "none");
    params.emplace_back("ad_network", info.adNetwork);
    const std::string name = opened ? AnalyticsEvents::AdOpenEvent(Name(type)) : AnalyticsEvents::AdReadyEvent(Name(type));
    AdsManager::LogEvent(type, name, &params);
  } catch (const std::exception& e) {
    AdsManager::LogException(e);
  }
}

// ---- banner ----

void IronHelper::BannerInit() {
  Log("BannerInit: " + Name(AdsManager::SettingsAds().bannerPosition));
  // Tested before registration: with ads off, no handler is added and nothing is loaded.
  if (AdsManager::IsNotShowAds()) return;
  if (!BannerIsInit) {
    sdk::IronSourceService& network = Network();
    network.onBannerAdLoaded.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      OnBannerAdLoaded(info);
    }), this);
    network.onBannerAdLoadFailed.Add(this, OnMainThread<IronError>(this, [this](const IronError& error) {
      OnBannerAdLoadFailed(error);
    }), this);
    network.onBannerAdScreenPresented.Add(this, OnMainThread<IronAdInfo>(this, [this](const IronAdInfo& info) {
      OnBannerAdShowSuccess(info);
    }), this);
    BannerIsInit = true;
  }
  BannerLoad();
}

void IronHelper::BannerLoad() {
  Log("BannerLoad");
  try {
    SetStatusBanner(AdEvent::LoadRequest);
    const AdsSettings& settings = AdsManager::SettingsAds();
    const sdk::IronBannerSize size = settings.fixBannerSmallSize ? sdk::IronBannerSize::Standard : sdk::IronBannerSize::Smart;
    if (settings.bannerPosition == BannerPos::BottomCenter) Network().LoadBanner(size, sdk::IronBannerPosition::Bottom);
    else if (settings.bannerPosition == BannerPos::TopCenter) Network().LoadBanner(size, sdk::IronBannerPosition::Top);
  } catch (const std::exception& e) {
    LogError(std::string("BannerLoad: ") + e.what());
  }
}

// Changes no status itself; ShowSuccess is set when the network raises onBannerAdScreenPresented.
void IronHelper::BannerShow() {
  Log("BannerShow");
  Network().DisplayBanner();
}

void IronHelper::BannerHide() {
  Log("BannerHide");
  Network().HideBanner();
}

void IronHelper::BannerDestroy() {
  Log("BannerDestroy");
  if (!BannerIsInit) return;
  try {
    sdk::IronSourceService& network = Network();
    network.DestroyBanner();
    // The handlers go together with the flag. If they stayed registered while the flag was
    // cleared, the next BannerInit would add them again and one event would be handled twice.
    network.onBannerAdLoaded.Remove(this);
    network.onBannerAdLoadFailed.Remove(this);
    network.onBannerAdScreenPresented.Remove(this);
    BannerIsInit = false;
  } catch (const std::exception& e) {
    LogError(std::string("BannerDestroy: ") + e.what());
  }
}

// BannerLoad reads the position from the settings when the delayed setup runs, so if a second move
// comes within the 1.5 s, the load uses the newer position.
void IronHelper::BannerPosition(BannerPos pos) {
  Log("BannerPosition: " + Name(pos));
  BannerDestroy();
  AdsManager::SettingsAds().bannerPosition = pos;
  Invoke("BannerInit", kBannerMoveSeconds, [this] { BannerInit(); });
}

void IronHelper::OnBannerAdLoaded(const IronAdInfo&) {
  SetStatusBanner(AdEvent::LoadAvaiable);
  // Asked when the load completes, not when it starts, because the game may have shown or hidden
  // the banner in the meantime.
  const bool requested = AdsManager::IsShowBannerRequest();
  if (requested) Network().DisplayBanner();
  else Network().HideBanner();
  Log("OnBannerAdLoaded: IsShowBannerRequest: " + ToString(requested) +
      " bannerPosition: " + Name(AdsManager::SettingsAds().bannerPosition));
}

void IronHelper::OnBannerAdLoadFailed(const IronError& error) {
  LogError("OnBannerAdLoadFailed: " + error.description);
  SetStatusBanner(AdEvent::LoadNotAvaiable);
  // The flag is set before the retry, so a failure raised inside BannerLoad cannot loop. First
  // failure: LoadNotAvaiable, then LoadRequest again; second failure: the status stays at
  // LoadNotAvaiable.
  if (tryLoadBanner) return;
  tryLoadBanner = true;
  BannerLoad();
}

void IronHelper::OnBannerAdShowSuccess(const IronAdInfo&) { SetStatusBanner(AdEvent::ShowSuccess); }
