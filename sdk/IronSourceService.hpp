#pragma once
// The IronSource network stand-in: set-up (integration check, consent pass-through, network-state
// tracking, initialisation with its ad units), rewarded videos, interstitials and the banner, and
// the impression records of paid impressions. Loads answer after the script's delay: a rewarded load
// that fills raises "ready" and then "available"; nothing loads before the initialisation has
// completed. A shown ad is used up; its events follow the script (opened, the success or reward,
// the impression record, the close; or a show failure). A load while one of the same unit is under
// way is taken as the same load. Events are raised where the script says: on the main thread, or on
// the stand-ins' worker thread. What the game asked is recorded for tests.
//
// The game subscribes to the events below (and takes its banner handlers off again); handlers bound
// to a component are skipped once it is destroyed.
//
// One per runtime; main thread only (events raised on the worker aside).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Runtime.hpp"
#include "sdk/AdEventQueue.hpp"
#include "sdk/IronSourceTypes.hpp"

namespace sdk {

class IronSourceService : public engine::RuntimeService {
 public:
  static IronSourceService& Current();

  void ValidateIntegration();
  void SetAdaptersDebug(bool on);
  void SetMetaData(const std::string& key, const std::string& value);
  void SetConsent(bool consent);
  void ShouldTrackNetworkState(bool on);
  void Init(const std::string& appKey, const std::vector<IronAdUnit>& units);

  void LoadRewardedVideo();
  bool IsRewardedVideoAvailable() const { return rewarded_.available; }
  void ShowRewardedVideo(const std::string& placementName);
  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitial_.available; }
  void ShowInterstitial(const std::string& placementName);
  void LoadBanner(IronBannerSize size, IronBannerPosition position);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();
  // The player taps the banner and its screen opens.
  void TapBanner();

  engine::Event<> onSdkInitializationCompleted;
  engine::Event<const IronImpressionData&> onImpressionDataReady;

  engine::Event<const IronAdInfo&> onRewardedVideoAdAvailable;
  engine::Event<const IronAdInfo&> onRewardedVideoAdReady;
  engine::Event<const IronError&> onRewardedVideoAdLoadFailed;
  engine::Event<const IronAdInfo&> onRewardedVideoAdOpened;
  engine::Event<const std::string&, const IronAdInfo&> onRewardedVideoAdRewarded;  // (placement, info)
  engine::Event<const IronError&, const IronAdInfo&> onRewardedVideoAdShowFailed;
  engine::Event<const IronAdInfo&> onRewardedVideoAdClosed;

  engine::Event<const IronAdInfo&> onInterstitialAdReady;
  engine::Event<const IronError&> onInterstitialAdLoadFailed;
  engine::Event<const IronAdInfo&> onInterstitialAdOpened;
  engine::Event<const IronAdInfo&> onInterstitialAdShowSucceeded;
  engine::Event<const IronError&, const IronAdInfo&> onInterstitialAdShowFailed;
  engine::Event<const IronAdInfo&> onInterstitialAdClosed;

  engine::Event<const IronAdInfo&> onBannerAdLoaded;
  engine::Event<const IronError&> onBannerAdLoadFailed;
  engine::Event<const IronAdInfo&> onBannerAdScreenPresented;

  IronSourceScript script;

  // What the SDK was asked, one line a call ("Init RewardedVideo,Interstitial", "LoadRewardedVideo",
  // "ShowInterstitial <placement>", "SetMetaData do_not_sell=false", "SetConsent true", ...). The
  // app key is kept apart.
  const std::vector<std::string>& calls() const { return calls_; }
  const std::string& appKey() const { return appKey_; }
  bool initialised() const { return initialised_; }
  bool bannerVisible() const { return bannerVisible_; }

 private:
  // One full-screen unit: a loaded ad and a load under way.
  struct Unit {
    bool available = false;
    bool loading = false;
  };
  void Record(std::string call);
  void ThrowIfScripted(IronCall call, const char* what) const;
  void At(float seconds, std::function<AdEventQueue::Raise()> prepare);
  // A full-screen unit's load and show; the unit's events are picked by the caller.
  struct UnitEvents;
  void Load(Unit& unit, AdLoadScript load, const UnitEvents& events);
  void Show(Unit& unit, AdShowScript show, const std::string& placement, const UnitEvents& events);
  IronAdInfo Info(IronAdUnit unit, const std::string& placement = {}) const;

  std::vector<std::string> calls_;
  std::string appKey_;
  bool initialised_ = false;
  Unit rewarded_;
  Unit interstitial_;
  bool bannerLoading_ = false;
  bool bannerLoaded_ = false;
  bool bannerVisible_ = false;
  AdEventQueue events_;
};

}  // namespace sdk
