#pragma once
// The AdMob adapter: initialises the AdMob network once consent allows it, and serves the rewarded,
// interstitial and rewarded interstitial formats from the ads settings' lists of unit ids (this
// platform's AdUnitId). A failed load moves on to the next id of its list; a close, and for the
// rewarded format the reward, go back to the first. The rewarded and interstitial formats use the
// shared adapter steps (AdsBase); the rewarded interstitial keeps a state of its own and tells its
// caller only the outcome, ShowSuccess with the format Reward when the player earns the reward.
//
// A show request for a format that was never initialised initialises it (which loads) and tells the
// caller ShowNotAvailable, so no caller waits for an answer that cannot come.
//
// The network is asked to raise its events on the main thread; each handler also takes its
// arguments to the main thread itself (OnMainThread), so an event raised elsewhere changes nothing
// off it. Handlers are registered on each loaded ad just before it is shown.
//
// The banner (AdmobBanner.cpp): each load destroys the current view and creates a new one, the
// standard 320 x 50 banner or the adaptive banner of the full width, at the top for a TopCenter
// banner position and at the bottom otherwise. A loaded banner stays hidden unless the facade holds
// a banner request. The unit id moves on to the next of the list after a failed load (with three
// timed retries in the whole run, 5, 10 and 15 s after the failure), after a click (reloaded 1 s
// later) and after the configuration's number of paid impressions (reloaded after its reload time);
// every reload is the one named invocation "BannerLoad", so only the latest is pending.
//
// The medium rectangle is the unit `mRec` (AdmobMrec): shown when it has a view ready, else loaded
// from this platform's rectangle ids and shown as soon as it loads, with a time-out of 5 s.
//
// The app-open ad is the unit `appOpen` (AdmobAppOpen), which loads only when a show is asked for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/adapters/AdsBase.hpp"
#include "ads/adapters/IAdmobAdapter.hpp"
#include "engine/core/Ref.hpp"
#include "sdk/AdmobTypes.hpp"

namespace sdk {
class AdmobAd;
class AdmobBannerView;
}
class AdmobAppOpen;
class AdmobMrec;
struct AdUnitId;

class AdmobHelper : public AdsBase<AdmobHelper>, public IAdmobAdapter {
 public:
  static constexpr float kRewardInterRetryStepSeconds = 15.0f;
  static constexpr float kBannerClickReloadSeconds = 1.0f;
  static constexpr float kMrecTimeOutSeconds = 5.0f;
  static constexpr const char* kBannerLoadName = "BannerLoad";

  bool isInit = false;
  bool isInitializing = false;
  std::shared_ptr<sdk::AdmobAd> rewardedAd;
  std::int32_t adRewardUnitIdIndex = 0;
  std::vector<std::string> adRewardUnitIdList;
  std::shared_ptr<sdk::AdmobAd> interstitialAd;
  std::int32_t adInterAdUnitIdIndex = 0;
  std::vector<std::string> adInterAdUnitIdList;
  std::shared_ptr<sdk::AdmobAd> rewardInterAd;
  AdResultCallback onRewardInterShowSuccess;
  std::string rewardInterPlacementName = "DefaultRewardedVideo";
  std::string rewardInterItemName = "Default";
  std::int32_t rewardInterReloadMax = 3;
  std::int32_t rewardInterReloadCount = 0;
  std::string adRewardInterUnitId;
  std::int32_t adRewardInterUnitIdIndex = 0;
  std::vector<std::string> adRewardInterUnitIdList;

  std::shared_ptr<sdk::AdmobBannerView> bannerView;
  bool useCollapsible = false;
  std::int32_t adBannerAdUnitIdIndex = 0;
  std::int32_t adUseBannerSwitchCount = 0;  // paid impressions since the last switch of unit id
  std::vector<std::string> adBannerAdUnitIdList;
  engine::Ref<AdmobMrec> mRec;
  engine::Ref<AdmobAppOpen> appOpen;

  AdmobHelper();

  // Takes the device's scale and safe width from the network.
  void Start() override;
  // Places the banner again when the game comes back.
  void OnApplicationPause(bool paused) override;

  // Initialises the network once and tells `onInitDone` the outcome twice: when the network answers
  // and when the routine ends (false twice without consent, which also queues a consent run). A
  // request while one runs hears the current outcome (false) at once.
  engine::Routine DOInit(std::function<void(bool success)> onInitDone) override;
  // AdMob starts through DOInit; the facade never calls this.
  void Init(bool) override {}

  // A loaded ad of the format that the network says can be shown.
  bool RewardIsReady() override;
  bool InterIsReady() override;
  bool RewardInterIsReady() override;

  void RewardInit() override;
  void RewardLoad() override;
  void RewardOnReady(const AdsNetworkObject& obj) override;
  void RewardOnLoadFailed(const AdsNetworkObject& obj) override;
  void RewardOnShowFailed(const AdsNetworkObject& obj) override;
  void RewardOnShowSuscess(const AdsNetworkObject& obj) override;
  using AdsBaseSteps::RewardShow;
  engine::Routine RewardShow(AdResultCallback onSuccess, std::string placementName, std::string itemName);

  void InterInit() override;
  void InterLoad() override;
  void InterOnReady(const AdsNetworkObject& obj) override;
  void InterOnLoadFailed(const AdsNetworkObject& obj) override;
  void InterOnShowFailed(const AdsNetworkObject& obj) override;
  using AdsBaseSteps::InterShow;
  engine::Routine InterShow(AdResultCallback onSuccess, std::string placementName, std::string itemName);

  bool IsInitRewardInter() const override { return isInitRewardInter_; }
  AdEvent RewardInterStatus() const { return rewardInterStatus_; }
  // Stores a different status and reports it with the format's placement and item and no unit id.
  void SetRewardInterStatus(AdEvent value);
  void RewardInterInit() override;
  void RewardInterLoad();
  void RewardInterOnReady();
  void RewardInterOnLoadFailed(const AdsNetworkObject& obj);
  void RewardInterOnShowFailed(const AdsNetworkObject& obj);
  void RewardInterOnClose();
  engine::Routine RewardInterShow(AdResultCallback onSuccess, std::string placementName, std::string itemName);

  // Start the matching show routine on this component.
  void ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                         const std::string& itemName) override;
  void ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                        const std::string& itemName) override;
  void ShowRewardedInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                const std::string& itemName) override;

  // Nothing for a player who sees no ads or before the network is up; else takes this platform's
  // banner ids and loads.
  void BannerInit() override;
  void BannerLoad() override;
  void BannerShow() override;
  void BannerHide() override;
  void BannerDestroy() override;
  // Places the banner view by the ads settings.
  void UpdateBannerPos();
  // Places `view` at `position` plus `offset` (AdmobPlacement) at the main-thread dispatcher's next
  // pass; a missing view is an error there ("Ad NULL").
  static void SetAdCustomPosition(std::shared_ptr<sdk::AdmobBannerView> view, BannerPos position,
                                  AdPositionOffset offset);

  void MrecShow(BannerPos position, AdPositionOffset offset, const std::string& placementName,
                const std::string& itemName) override;
  void MrecHide() override;

  engine::Routine DOShowAppOpen(AdResultCallback result, std::string placementName, std::string itemName,
                                float timeOutSeconds) override;

 private:
  // One format's load: the parts that differ between the three formats.
  struct LoadSteps {
    sdk::AdmobFormat format;
    const char* name;
    std::shared_ptr<sdk::AdmobAd>& ad;
    std::int32_t& index;
    const std::vector<std::string>& list;
    std::string& unitId;
    bool trim;
    AdEvent status;
    std::function<void(AdEvent)> setStatus;
    std::function<void()> ready;
    std::function<void(const AdsNetworkObject&)> failed;
  };
  void Load(const LoadSteps& steps);
  // One full-screen format's show (rewarded or interstitial): the parts that differ.
  struct ShowSteps {
    AdType type;
    const char* readyLine;
    bool isInit;
    std::shared_ptr<sdk::AdmobAd>& ad;
    std::string& placement;
    std::string& item;
    std::string& unitId;
    std::int32_t& index;
    std::int32_t& reloadCount;
    AdResultCallback& pending;
    std::function<void(AdEvent)> setStatus;
    std::function<void()> init;
    std::function<void()> load;
    std::function<engine::Routine(AdResultCallback)> start;
    std::function<void(const AdsNetworkObject&)> showFailed;
    std::function<void(std::function<void()>)> close;
  };
  engine::Routine ShowFormat(ShowSteps steps, AdResultCallback onSuccess, std::string placementName,
                             std::string itemName);
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const sdk::AdmobLoadError& error);
  void OnBannerClicked();
  void OnBannerPaid(const sdk::AdmobAdValue& value);
  // Moves on to the next banner id and replaces the pending "BannerLoad" with one `seconds` away.
  void ReloadNextBanner(float seconds);

  // The unit-id list of this platform in the ads settings.
  static const AdUnitId& PlatformIds();
  void Log(const std::string& text) const;
  void LogWarning(const std::string& text) const;
  void LogError(const std::string& text) const;

  AdEvent rewardInterStatus_ = AdEvent::None;
  bool isInitRewardInter_ = false;
};
