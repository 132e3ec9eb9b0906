// The AdMob adapter's rewarded interstitial: a state of its own beside the shared steps, retries
// after 15, 30 and 45 s, and a caller that hears only the outcome.
#include <utility>

#include "ads/AdUnitId.hpp"
#include "ads/AdsManager.hpp"
#include "ads/adapters/AdmobHelper.hpp"
#include "ads/adapters/OnMainThread.hpp"
#include "engine/text/NumberFormat.hpp"
#include "sdk/AdmobService.hpp"

using engine::text::ToString;

// Returns early on an unchanged status, so the manager hears changes only. The unit id is passed
// empty for this format.
void AdmobHelper::SetRewardInterStatus(AdEvent value) {
  if (rewardInterStatus_ == value) return;
  rewardInterStatus_ = value;
  AdsManager::SetStatus(AdMediation::ADMOB, AdType::RewardInter, value, rewardInterPlacementName, rewardInterItemName, "");
}

// A missing ad counts as not ready, so callers need no null check of their own.
bool AdmobHelper::RewardInterIsReady() { return rewardInterAd && rewardInterAd->CanShowAd(); }

void AdmobHelper::RewardInterInit() {
  // The unit ids are read once; a later call keeps the list and its index and just starts another
  // load.
  if (!isInitRewardInter_) {
    adRewardInterUnitIdList = PlatformIds().rewardInterIds;
    isInitRewardInter_ = true;
  }
  RewardInterLoad();
}

void AdmobHelper::RewardInterLoad() {
  // The outcome comes back through the lambdas: readiness only moves the status, while a failure
  // goes to RewardInterOnLoadFailed, which schedules the next call of this method.
  Load({sdk::AdmobFormat::RewardedInterstitial, "ReInterLoad", rewardInterAd, adRewardInterUnitIdIndex,
        adRewardInterUnitIdList, adRewardInterUnitId, true, rewardInterStatus_,
        [this](AdEvent e) { SetRewardInterStatus(e); }, [this] { RewardInterOnReady(); },
        [this](const AdsNetworkObject& error) { RewardInterOnLoadFailed(error); }});
}

void AdmobHelper::RewardInterOnReady() { SetRewardInterStatus(AdEvent::LoadAvaiable); }

// A failure resumes the game only while this format's own ad is up, as the shared steps do.
void AdmobHelper::RewardInterOnLoadFailed(const AdsNetworkObject& obj) {
  // The pointer form of any_cast gives null when the object holds another type. Such a failure is
  // not logged and leaves the index alone, so the retry keeps the same unit index.
  if (const auto* error = std::any_cast<sdk::AdmobLoadError>(&obj)) {
    LogError("RewardInterOnLoadFailed: " + error->message + " re-trying in 15 seconds " +
             ToString(rewardInterReloadCount) + "/" + ToString(rewardInterReloadMax) + " index " +
             ToString(adRewardInterUnitIdIndex));
    ++adRewardInterUnitIdIndex;
  }
  // Must be read before the next line overwrites the status, or the game would stay paused after a
  // failure during a show.
  const bool showing = rewardInterStatus_ == AdEvent::Show || rewardInterStatus_ == AdEvent::ShowSuccess;
  SetRewardInterStatus(AdEvent::LoadNotAvaiable);
  if (showing) AdsManager::PauseApp(false);
  // The member is emptied before the callback runs, so a callback that starts a new show does not
  // have its new registration wiped, and the old one is not told twice.
  CallResult(std::exchange(onRewardInterShowSuccess, nullptr), AdEvent::LoadNotAvaiable, AdType::RewardInter);
  if (rewardInterReloadCount >= rewardInterReloadMax) return;
  ++rewardInterReloadCount;
  // The count was raised just above, so the first retry waits one step and the second two. Once
  // the count reaches the maximum, the return above leaves no retry scheduled.
  Invoke("RewardInterLoad", kRewardInterRetryStepSeconds * static_cast<float>(rewardInterReloadCount),
         [this] { RewardInterLoad(); });
}

void AdmobHelper::RewardInterOnShowFailed(const AdsNetworkObject& obj) {
  const auto* error = std::any_cast<sdk::AdmobAdError>(&obj);
  // The network's own message is logged only in debug mode and only when the object really is an
  // AdmobAdError; otherwise the line says Unknown.
  LogError("RewardInterOnShowFailed: " + (error && AdsManager::IsDebug() ? error->message : std::string("Unknown")));
  SetRewardInterStatus(AdEvent::ShowFailed);
  AdsManager::PauseApp(false);
  CallResult(std::exchange(onRewardInterShowSuccess, nullptr), AdEvent::ShowFailed, AdType::RewardInter);
  // Loading comes after the caller is told, so the reload's status changes follow ShowFailed.
  RewardInterLoad();
}

void AdmobHelper::RewardInterOnClose() {
  Log("RewardInterOnClose: Status: " + Name(rewardInterStatus_));
  AdsManager::PauseApp(false);
  // Decided before the status becomes Close below. After a reward the callback member has already
  // been emptied by the reward handler, so the pending caller gets Close only when no reward came.
  const AdEvent told = rewardInterStatus_ == AdEvent::ShowSuccess ? AdEvent::ShowSuccess : AdEvent::Close;
  CallResult(std::exchange(onRewardInterShowSuccess, nullptr), told, AdType::RewardInter);
  SetRewardInterStatus(AdEvent::Close);
  RewardInterLoad();
}

void AdmobHelper::ShowRewardedInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                           const std::string& itemName) {
  StartCoroutine(RewardInterShow(std::move(onSuccess), placementName, itemName));
}

// The strings are taken by value because the routine suspends: the references given to
// ShowRewardedInterstitial may be gone by the time it resumes.
engine::Routine AdmobHelper::RewardInterShow(AdResultCallback onSuccess, std::string placementName,
                                             std::string itemName) {
  // A show before initialisation is refused at once, but it starts the initialisation and its
  // load, so a later show can find an ad.
  if (!isInitRewardInter_) {
    SetRewardInterStatus(AdEvent::ShowNotAvailable);
    CallResult(onSuccess, AdEvent::ShowNotAvailable, AdType::RewardInter);
    RewardInterInit();
    co_return;
  }
  rewardInterPlacementName = std::move(placementName);
  rewardInterItemName = std::move(itemName);
  if (RewardInterIsReady()) {
    AdsManager::PauseApp(false);
    Log("RewardInterShow -> Ready");
    SetRewardInterStatus(AdEvent::Show);
    rewardInterReloadCount = 0;
    // Stored as a copy: the events use the member, while the fallback at the end still needs
    // onSuccess.
    onRewardInterShowSuccess = onSuccess;
    co_await engine::WaitForSeconds{kShowWaitSeconds};
    // Fetched again because the ad may have been replaced or expired during the wait; the local
    // pointer keeps it alive through the calls below.
    const std::shared_ptr<sdk::AdmobAd> ad = rewardInterAd;
    if (ad && ad->CanShowAd()) {
      // The handlers are attached before Show, so a failure or close that comes early still
      // reaches them.
      ad->OnAdFullScreenContentFailed.Add(this, OnMainThread<sdk::AdmobAdError>(this, [this](const sdk::AdmobAdError& e) {
        RewardInterOnShowFailed(e);
      }), this);
      ad->OnAdFullScreenContentClosed.Add(this, OnMainThread<>(this, [this] {
        RewardInterOnClose();
        adRewardInterUnitIdIndex = 0;
      }), this);
      ad->OnAdPaid.Add(this, OnMainThread<sdk::AdmobAdValue>(this, [this](const sdk::AdmobAdValue& value) {
        // The value goes on in micros, undivided: 2500 micros are 0.0025 of the currency unit.
        AdsManager::LogImpressionData(AdMediation::ADMOB, rewardInterPlacementName, adRewardInterUnitId,
                                      AdmobPaidValue{value.valueMicros, value.currencyCode});
      }), this);
      AdsManager::PauseApp(true);
      ad->Show(OnMainThread<sdk::AdmobReward>(this, [this](const sdk::AdmobReward& reward) {
        Log("RewardInterShow: reward " + reward.type + " " + ToString(reward.amount));
        // RewardInterOnClose reads this status later. The game stays paused here, since the ad is
        // still up until it closes.
        SetRewardInterStatus(AdEvent::ShowSuccess);
        CallResult(std::exchange(onRewardInterShowSuccess, nullptr), AdEvent::ShowSuccess, AdType::Reward);
      }));
      co_return;
    }
  }
  // Reached when no ad was ready or when it was lost during the wait. The game is running in both
  // cases, because the pause comes only right before Show.
  SetRewardInterStatus(AdEvent::ShowNotAvailable);
  CallResult(onSuccess, AdEvent::ShowNotAvailable, AdType::RewardInter);
  // Clears the copy stored before the wait, so a failure of the load started below does not call
  // it again. The count is set back so that load has its full set of retries.
  onRewardInterShowSuccess = nullptr;
  rewardInterReloadCount = 0;
  RewardInterLoad();
}
