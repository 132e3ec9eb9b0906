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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/adapters/AdsBase.hpp"
#include "ads/adapters/IAdmobAdapter.hpp"
#include "sdk/AdmobTypes.hpp"

namespace sdk {
class AdmobAd;
}
struct AdUnitId;

class AdmobHelper : public AdsBase<AdmobHelper>, public IAdmobAdapter {
 public:
  static constexpr float kRewardInterRetryStepSeconds = 15.0f;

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

  AdmobHelper();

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

  // The banner is not built yet: nothing is shown.
  void BannerInit() override {}
  void BannerLoad() override {}
  void BannerShow() override {}
  void BannerHide() override {}
  void BannerDestroy() override {}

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
  // The unit-id list of this platform in the ads settings.
  static const AdUnitId& PlatformIds();
  void Log(const std::string& text) const;
  void LogWarning(const std::string& text) const;
  void LogError(const std::string& text) const;

  AdEvent rewardInterStatus_ = AdEvent::None;
  bool isInitRewardInter_ = false;
};
