#pragma once
// The IronSource adapter: starts the IronSource network (consent pass-through, network-state
// tracking, its ad units), turns the network's rewarded, interstitial, banner and impression events
// into the shared adapter steps (AdsBase), answers the waterfalls' readiness questions, starts shows
// and reports two analytics events of its own per format ("ad_<type>_open", "ad_<type>_ready").
// The interstitials are set up half a second and the rewarded videos one second after the network
// has completed its initialisation.
//
// The network may raise its events on any thread: each handler takes its arguments to the main
// thread first (OnMainThread), so the adapter's state, its routines and the callers' callbacks are
// only ever touched there. The network is started once per run; a second Init only logs.
#include <string>

#include "ads/adapters/AdsBase.hpp"
#include "sdk/IronSourceTypes.hpp"

class IronHelper : public AdsBase<IronHelper> {
 public:
  // The app key of this platform, set by Init.
  std::string appKey = "UnSupport";
  // True while the three banner handlers are registered.
  bool BannerIsInit = false;
  // Set by the first banner load failure of the run, which loads once more.
  bool tryLoadBanner = false;

  IronHelper();

  void Init(bool isDebug) override;

  bool RewardIsReady() override;
  bool InterIsReady() override;
  void ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                         const std::string& itemName) override;
  void ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                        const std::string& itemName) override;

  void RewardInit() override;
  void RewardLoad() override;
  void RewardOnLoadFailed(const AdsNetworkObject& obj) override;
  void RewardOnShowFailed(const AdsNetworkObject& obj) override;
  void InterInit() override;
  void InterLoad() override;
  void InterOnLoadFailed(const AdsNetworkObject& obj) override;
  void InterOnShowFailed(const AdsNetworkObject& obj) override;
  void RewardOnReady(const AdsNetworkObject& obj) override;
  void InterOnReady(const AdsNetworkObject& obj) override;

  void BannerInit() override;
  void BannerLoad() override;
  void BannerShow() override;
  void BannerHide() override;
  void BannerDestroy() override;
  // Moves the banner: destroys it, stores the position in the ads settings and sets it up again
  // 1.5 s later.
  void BannerPosition(BannerPos pos);

 private:
  engine::Routine ShowVideoRewardedRoutine(AdResultCallback onSuccess, std::string placementName, std::string itemName);
  engine::Routine ShowInterstitialRoutine(AdResultCallback onSuccess, std::string placementName, std::string itemName);
  void OnBannerAdLoaded(const sdk::IronAdInfo& info);
  void OnBannerAdLoadFailed(const sdk::IronError& error);
  void OnBannerAdShowSuccess(const sdk::IronAdInfo& info);
  // "ad_<type>_<step>" with the format's standard ad parameters and the network that served.
  void LogAdEvent(AdType type, bool opened, const sdk::IronAdInfo& info);
  void Log(const std::string& text) const;
  void LogError(const std::string& text) const;

  bool started_ = false;
};
