/*
 * Starts the network once consent allows it, then loads and shows rewarded ads and interstitials
 * through two shared routines, Load and ShowFormat. Each format hands them a bundle of references
 * to its own fields and of callbacks to its own steps, so the shared code writes straight into
 * this component's state. A failed load moves the format's unit index before the base class's step
 * runs, and the next Load wraps that index into the list. The app-open ad is left to its own unit.
 */
#include "ads/adapters/AdmobHelper.hpp"

#include <exception>
#include <utility>

#include "ads/AdUnitId.hpp"
#include "ads/AdsBackup.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/adapters/AdmobAppOpen.hpp"
#include "ads/adapters/OnMainThread.hpp"
#include "ads/startup/UMP.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/CompositeFormat.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/text/Trim.hpp"
#include "sdk/AdmobService.hpp"
#include "sdk/ConsentPlatform.hpp"

using engine::text::ToString;

namespace {

sdk::AdmobService& Network() { return sdk::AdmobService::Current(); }

bool Apple() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer;
}

// The published test unit of the format for this platform: the iPhone's on an iPhone (and, for the
// interstitial, on macOS too), else Android's.
const std::string& TestUnitId(sdk::AdmobFormat format) {
  const engine::RuntimePlatform platform = engine::Application::platform();
  const bool ios = platform == engine::RuntimePlatform::IPhonePlayer ||
                   (format == sdk::AdmobFormat::Interstitial && platform == engine::RuntimePlatform::OSXPlayer);
  return sdk::AdmobService::TestUnitId(format, ios ? sdk::AdmobPlatform::IOS : sdk::AdmobPlatform::Android);
}

// Covers both a missing ad and a held one that the network no longer accepts for showing.
bool Showable(const std::shared_ptr<sdk::AdmobAd>& ad) { return ad && ad->CanShowAd(); }

}  // namespace

AdmobHelper::AdmobHelper() { mediation_ = AdMediation::ADMOB; }

void AdmobHelper::Log(const std::string& text) const { AdsManager::Log(TAG() + text); }
void AdmobHelper::LogWarning(const std::string& text) const { AdsManager::LogWarning(TAG() + text); }
void AdmobHelper::LogError(const std::string& text) const { AdsManager::LogError(TAG() + text); }

const AdUnitId& AdmobHelper::PlatformIds() {
  const AdsSettings& settings = AdsManager::SettingsAds();
  return Apple() ? settings.ADMOB_iOS : settings.ADMOB_Android;
}

// ---- initialisation ----

engine::Routine AdmobHelper::DOInit(std::function<void(bool)> onInitDone) {
  const auto done = [&onInitDone](bool success) {
    if (onInitDone) onInitDone(success);
  };
  // A second call does not wait for a start under way: it is told false at once, or true when the
  // network is already up.
  if (isInit || isInitializing) {
    done(isInit);
    co_return;
  }
  isInitializing = true;
  // Consent is checked before any call to the network. The flag is taken back on refusal, so a
  // later DOInit can try again once consent has changed.
  if (!UMP::CanRequestAds()) {
    isInitializing = false;
    LogError(std::string(sdk::ToString(sdk::ConsentPlatform::Current().consentStatus())) + " " +
             engine::text::ToUpperInvariant(ToString(false)) + " --> NOT INIT");
    done(false);
    AdsBackup::QueueConsentReset();
  } else {
    sdk::AdmobService& network = Network();
    network.SetRaiseAdEventsOnMainThread(true);
    network.SetIosAppPauseOnBackground(true);
    // The answer comes later, on the main thread. A missing status leaves isInit false, but
    // isInitializing is cleared either way, and that is what ends the waiting loop below.
    network.Initialize(OnMainThread<std::optional<sdk::AdmobInitStatus>>(
        this, [this, onInitDone](const std::optional<sdk::AdmobInitStatus>& status) {
          std::string text = "NULL";
          if (status) {
            Log("Initialize: START");
            for (const auto& [name, adapter] : *status)
              Log(engine::text::Format(" Adapter {0} is {1}", name, std::string(sdk::ToString(adapter.initializationState))));
            Log("Initialize: END");
            isInit = true;
            text = ToString(status->size()) + " adapters";
          }
          // isInitializing is still set here, so a DOInit called from the callback returns at the
          // guard instead of starting the network twice.
          if (onInitDone) onInitDone(isInit);
          Log("Initialize: DONE " + text);
          isInitializing = false;
        }));
    while (isInitializing) co_await engine::NextFrame{};
  }
  done(isInit);
}

// ---- unit ids and loads ----

void AdmobHelper::Load(const LoadSteps& s) {
  try {
    Log(std::string(s.name) + ": Status: " + Name(s.status));
    // One request per format at a time: while it is unanswered, further calls change nothing.
    if (s.status == AdEvent::LoadRequest) return LogWarning(std::string(s.name) + ": is loading --> RETURN");
    if (!s.list.empty()) {
      const auto count = static_cast<std::int32_t>(s.list.size());
      // The wrapped index is written back to the format's field. With 3 ids, a failure on the last
      // one leaves 3, which becomes 0 here, and -1 would become 2.
      s.index = ((s.index % count) + count) % count;
      s.unitId = s.list[static_cast<std::size_t>(s.index)];
    } else {
      s.unitId.clear();
    }
    const bool useTest = AdsManager::SettingsAds().useAdmobTestAdUnitId;
    // The test id replaces the configured one only after the index has been wrapped, so the index
    // is kept in range in test mode as well.
    if (useTest) s.unitId = TestUnitId(s.format);
    if (s.trim) s.unitId = std::string(engine::text::Trim(s.unitId));
    Log(std::string(s.name) + ": " + s.unitId + " useAdmobTestAdUnitId: " + ToString(useTest));
    if (s.unitId.empty()) return LogWarning(std::string(s.name) + ": UnitId NULL or EMPTY --> RETURN");
    if (s.ad) {
      // A held ad that can still be shown is reported as ready without a new request; one that
      // cannot is destroyed and replaced.
      if (s.ad->CanShowAd()) return s.ready();
      try {
        s.ad->Destroy();
      } catch (const std::exception& e) {
        LogError(std::string(s.name) + ": Destroy: " + e.what());
      }
      s.ad.reset();
    }
    // Set before the request, so that a repeated call is stopped by the status check above.
    s.setStatus(AdEvent::LoadRequest);
    // The bundle `s` is a temporary that is gone by the time the network answers, so the callback
    // takes the address of the field itself and copies of the name and the two handlers.
    std::shared_ptr<sdk::AdmobAd>* held = &s.ad;
    Network().Load(s.format, s.unitId, {},
                   OnMainThread<std::shared_ptr<sdk::AdmobAd>, std::optional<sdk::AdmobLoadError>>(
                       this, [this, held, name = s.name, ready = s.ready, failed = s.failed](
                                 const std::shared_ptr<sdk::AdmobAd>& ad, const std::optional<sdk::AdmobLoadError>& error) {
                         if (ad && !error) {
                           *held = ad;
                           Log(std::string(name) + ": loaded " + ad->ResponseInfo());
                           return ready();
                         }
                         // Without an error from the network the handler gets an empty object. The
                         // cast in it then finds nothing, so the unit index stays and only the
                         // base step runs.
                         failed(error ? AdsNetworkObject(*error) : AdsNetworkObject());
                       }));
  } catch (const std::exception& e) {
    LogError(std::string(s.name) + ": " + e.what());
  }
}

// ---- rewarded ----

bool AdmobHelper::RewardIsReady() { return Showable(rewardedAd); }

void AdmobHelper::RewardInit() {
  // The id list is copied once; later calls only load. ShowFormat uses the same flag to tell
  // whether the format was ever set up.
  if (!isInitReward_) {
    adRewardUnitIdList = PlatformIds().rewardIds;
    isInitReward_ = true;
  }
  RewardLoad();
}

void AdmobHelper::RewardLoad() {
  // The `false` leaves the unit id untrimmed, unlike the interstitial's.
  Load({sdk::AdmobFormat::Rewarded, "RewardLoad", rewardedAd, adRewardUnitIdIndex, adRewardUnitIdList, adRewardUnitId,
        false, StatusReward(), [this](AdEvent e) { SetStatusReward(e); }, [this] { RewardOnReady({}); },
        [this](const AdsNetworkObject& error) { RewardOnLoadFailed(error); }});
}

// A loaded ad gives the format its full number of reloads back.
void AdmobHelper::RewardOnReady(const AdsNetworkObject&) {
  SetStatusReward(AdEvent::LoadAvaiable);
  rewardReloadCount = 0;
}

void AdmobHelper::RewardOnLoadFailed(const AdsNetworkObject& obj) {
  if (const auto* error = std::any_cast<sdk::AdmobLoadError>(&obj)) {
    LogError("RewardOnLoadFailed: " + error->message + " reload " + ToString(rewardReloadCount) + "/" +
             ToString(rewardReloadMax) + " index " + ToString(adRewardUnitIdIndex) + " " + adRewardUnitId);
    // The index moves before the base step, so any load that follows asks for the next id in the
    // list.
    ++adRewardUnitIdIndex;
  }
  AdsBaseSteps::RewardOnLoadFailed(obj);
}

void AdmobHelper::RewardOnShowFailed(const AdsNetworkObject& obj) {
  // The network's own message is logged only in developer mode; otherwise the line says "Unknown".
  if (const auto* error = std::any_cast<sdk::AdmobAdError>(&obj))
    LogError("RewardOnShowFailed: " + (AdsManager::IsDebug() ? error->message : std::string("Unknown")));
  AdsBaseSteps::RewardOnShowFailed(obj);
}

void AdmobHelper::RewardOnShowSuscess(const AdsNetworkObject& obj) {
  AdsBaseSteps::RewardOnShowSuscess(obj);
  rewardReloadCount = 0;
  // An earned reward sends the next load back to the first id of the list, whichever id served
  // this time.
  adRewardUnitIdIndex = 0;
}

void AdmobHelper::ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                                    const std::string& itemName) {
  StartCoroutine(RewardShow(std::move(onSuccess), placementName, itemName));
}

engine::Routine AdmobHelper::RewardShow(AdResultCallback onSuccess, std::string placementName, std::string itemName) {
  // The bundle refers to fields of this component, and its callbacks capture `this`, so the
  // routine must not outlive the component.
  return ShowFormat({AdType::Reward, "ShowRewarded -> Ready", isInitReward_, rewardedAd, rewardPlacementName,
                     rewardItemName, adRewardUnitId, adRewardUnitIdIndex, rewardReloadCount, onRewardShowSuccess,
                     [this](AdEvent e) { SetStatusReward(e); }, [this] { RewardInit(); }, [this] { RewardLoad(); },
                     [this](AdResultCallback r) { return AdsBaseSteps::RewardShow(std::move(r)); },
                     [this](const AdsNetworkObject& e) { RewardOnShowFailed(e); },
                     [this](std::function<void()> action) { RewardOnClose({}, std::move(action)); }},
                    std::move(onSuccess), std::move(placementName), std::move(itemName));
}

// The show of a rewarded ad or an interstitial: the format's own parts in `f`.
engine::Routine AdmobHelper::ShowFormat(ShowSteps f, AdResultCallback onSuccess, std::string placementName,
                                        std::string itemName) {
  // Ends a request that has nothing to show. The caller is told first; then the reload count
  // starts from 0 and a new load is begun for a later request.
  const auto notAvailable = [&f](const AdResultCallback& callback) {
    f.setStatus(AdEvent::ShowNotAvailable);
    CallResult(callback, AdEvent::ShowNotAvailable, f.type);
    f.reloadCount = 0;
    f.load();
  };
  // The format has never been set up, so this request fails at once, while init() reads the ids
  // and starts the first load for the next one.
  if (!f.isInit) {
    f.setStatus(AdEvent::ShowNotAvailable);
    CallResult(onSuccess, AdEvent::ShowNotAvailable, f.type);
    f.init();
    co_return;
  }
  // The names go into the component's fields because the paid handler below reads them from there,
  // long after this routine's parameters are gone.
  f.placement = std::move(placementName);
  f.item = std::move(itemName);
  if (!Showable(f.ad)) {
    notAvailable(onSuccess);
    co_return;
  }
  Log(f.readyLine);
  co_await f.start(std::move(onSuccess));
  // The start step is awaited and may take time, so the ad is read from the field again and
  // checked a second time. The local copy keeps it alive while the handlers are attached and it is
  // shown.
  const std::shared_ptr<sdk::AdmobAd> ad = f.ad;
  if (!Showable(ad)) {
    AbandonShow(f.type);
    // The callback was handed to the start step, so it is taken back from the pending field.
    // Emptying that field keeps it from being called again for this request.
    notAvailable(std::exchange(f.pending, nullptr));
    co_return;
  }
  // The handlers run after this routine and `f` are gone. They therefore copy the callbacks, and
  // bind to the fields behind `index`, `placement` and `unitId` instead of to `f` itself.
  ad->OnAdFullScreenContentFailed.Add(this, OnMainThread<sdk::AdmobAdError>(this, [showFailed = f.showFailed](const sdk::AdmobAdError& e) {
    showFailed(e);
  }), this);
  ad->OnAdFullScreenContentClosed.Add(this, OnMainThread<>(this, [close = f.close, &index = f.index] {
    // The return to the first unit id is handed over as an action, so the close step decides when
    // it runs.
    close([&index] { index = 0; });
  }), this);
  ad->OnAdPaid.Add(this, OnMainThread<sdk::AdmobAdValue>(this, [&placement = f.placement, &unitId = f.unitId](const sdk::AdmobAdValue& value) {
    AdsManager::LogImpressionData(AdMediation::ADMOB, placement, unitId, AdmobPaidValue{value.valueMicros, value.currencyCode});
  }), this);
  if (f.type == AdType::Inter) {
    // An interstitial counts once its impression is recorded.
    ad->OnAdImpressionRecorded.Add(this, OnMainThread<>(this, [this] { InterOnShowSuscess({}); }), this);
    // The routine ends once the show has begun; what follows arrives through the handlers.
    co_return ad->Show();
  }
  // A rewarded ad succeeds only when the network grants the reward, so one closed early reaches
  // the close handler without a success.
  ad->Show(OnMainThread<sdk::AdmobReward>(this, [this](const sdk::AdmobReward& reward) {
    Log("RewardShow: reward " + reward.type + " " + ToString(reward.amount));
    RewardOnShowSuscess(reward);
  }));
}

// ---- interstitial ----

bool AdmobHelper::InterIsReady() { return Showable(interstitialAd); }

void AdmobHelper::InterInit() {
  if (!isInitInter_) {
    adInterAdUnitIdList = PlatformIds().interIds;
    isInitInter_ = true;
  }
  InterLoad();
}

void AdmobHelper::InterLoad() {
  // The `true` has the unit id trimmed. The status is passed by value, as it stands at the moment
  // of this call.
  Load({sdk::AdmobFormat::Interstitial, "InterLoad", interstitialAd, adInterAdUnitIdIndex, adInterAdUnitIdList,
        adInterAdUnitId, true, StatusInter(), [this](AdEvent e) { SetStatusInter(e); }, [this] { InterOnReady({}); },
        [this](const AdsNetworkObject& error) { InterOnLoadFailed(error); }});
}

void AdmobHelper::InterOnReady(const AdsNetworkObject&) {
  SetStatusInter(AdEvent::LoadAvaiable);
  interReloadCount = 0;
}

void AdmobHelper::InterOnLoadFailed(const AdsNetworkObject& obj) {
  if (const auto* error = std::any_cast<sdk::AdmobLoadError>(&obj)) {
    LogError("InterOnLoadFailed: " + error->message + " reload " + ToString(interReloadCount) + "/" +
             ToString(interReloadMax) + " index " + ToString(adInterAdUnitIdIndex) + " " + adInterAdUnitId);
    // As with rewarded ads, the next id is chosen before the base step runs, and only when the
    // network gave a reason for the failure.
    ++adInterAdUnitIdIndex;
  }
  AdsBaseSteps::InterOnLoadFailed(obj);
}

void AdmobHelper::InterOnShowFailed(const AdsNetworkObject& obj) {
  if (const auto* error = std::any_cast<sdk::AdmobAdError>(&obj))
    LogError("InterOnShowFailed: " + (AdsManager::IsDebug() ? error->message : std::string("Unknown")));
  AdsBaseSteps::InterOnShowFailed(obj);
}

void AdmobHelper::ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                   const std::string& itemName) {
  // The show runs as a coroutine of this component, so the call returns before its outcome is
  // known.
  StartCoroutine(InterShow(std::move(onSuccess), placementName, itemName));
}

engine::Routine AdmobHelper::InterShow(AdResultCallback onSuccess, std::string placementName, std::string itemName) {
  // Only the fields and steps differ from RewardShow. The type AdType::Inter also makes ShowFormat
  // count success by the recorded impression.
  return ShowFormat({AdType::Inter, "ShowInterstitial -> Ready", isInitInter_, interstitialAd, interPlacemenetName,
                     interItemName, adInterAdUnitId, adInterAdUnitIdIndex, interReloadCount, onInterShowSuccess,
                     [this](AdEvent e) { SetStatusInter(e); }, [this] { InterInit(); }, [this] { InterLoad(); },
                     [this](AdResultCallback r) { return AdsBaseSteps::InterShow(std::move(r)); },
                     [this](const AdsNetworkObject& e) { InterOnShowFailed(e); },
                     [this](std::function<void()> action) { InterOnClose({}, std::move(action)); }},
                    std::move(onSuccess), std::move(placementName), std::move(itemName));
}

// ---- app-open ad ----

engine::Routine AdmobHelper::DOShowAppOpen(AdResultCallback result, std::string placementName, std::string itemName,
                                           float timeOutSeconds) {
  if (!appOpen) co_return;
  // The unit's routine is awaited, so this one ends when the ad has closed or failed, or when the
  // load has timed out.
  co_await appOpen->WaitUntilShow(std::move(result), std::move(placementName), std::move(itemName), timeOutSeconds);
}
