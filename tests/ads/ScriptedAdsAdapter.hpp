/*
 * Runs the shared show logic of the base without a real network behind it. A load only notes
 * itself and sets the status to LoadRequest; the test then calls RewardOnReady or InterOnReady to
 * make the ad available. A show request uses up that ad and hands the callback to the base's show
 * coroutine, or reports ShowNotAvailable at once when there is none. Loading again afterwards is
 * left to the base or the test, as the show entries here do not do it.
 */
#pragma once
// A network adapter on the shared base whose network the test plays: loads record themselves and
// wait for the test's answer, the show entries start the base's show when an ad is ready and tell
// ShowNotAvailable otherwise.
#include <string>
#include <vector>

#include "ads/adapters/AdsBase.hpp"

namespace tarmac::test {

class ScriptedAdsAdapter : public AdsBase<ScriptedAdsAdapter> {
 public:
  // Presents itself as IronSource unless SetMediation is called, which should happen before the
  // first request if the network matters to the test.
  ScriptedAdsAdapter() { mediation_ = AdMediation::IRON; }
  void SetMediation(AdMediation network) { mediation_ = network; }

  std::vector<std::string> loads;  // "Reward" or "Inter" at each load
  bool rewardLoaded = false;
  bool interLoaded = false;

  void Init(bool) override {}
  void RewardInit() override {
    // Marked as initialised before the load, so the flag is already true while the load is being
    // recorded.
    isInitReward_ = true;
    RewardLoad();
  }
  void InterInit() override {
    isInitInter_ = true;
    InterLoad();
  }
  void RewardLoad() override {
    loads.push_back("Reward");
    SetStatusReward(AdEvent::LoadRequest);
  }
  void InterLoad() override {
    loads.push_back("Inter");
    SetStatusInter(AdEvent::LoadRequest);
  }
  bool RewardIsReady() override { return rewardLoaded; }
  bool InterIsReady() override { return interLoaded; }
  // Plays the network's answer to a load. The ad data is ignored, and no earlier load is required.
  void RewardOnReady(const AdsNetworkObject&) override {
    rewardLoaded = true;
    SetStatusReward(AdEvent::LoadAvaiable);
  }
  void InterOnReady(const AdsNetworkObject&) override {
    interLoaded = true;
    SetStatusInter(AdEvent::LoadAvaiable);
  }
  void ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                         const std::string& itemName) override {
    // Stored before the readiness check, so a request that finds no ad still replaces the names of
    // the previous one.
    rewardPlacementName = placementName;
    rewardItemName = itemName;
    if (!rewardLoaded) return NotAvailable(onSuccess, AdType::Reward);
    // One load serves one show. Clearing the flag before the coroutine starts means that a second
    // request during the show is told ShowNotAvailable unless another ad has been made ready.
    rewardLoaded = false;
    StartCoroutine(RewardShow(std::move(onSuccess)));
  }
  void ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                        const std::string& itemName) override {
    interPlacemenetName = placementName;
    interItemName = itemName;
    if (!interLoaded) return NotAvailable(onSuccess, AdType::Inter);
    interLoaded = false;
    StartCoroutine(InterShow(std::move(onSuccess)));
  }
  void BannerInit() override {}
  void BannerLoad() override {}
  void BannerShow() override {}
  void BannerHide() override {}
  void BannerDestroy() override {}

 private:
  void NotAvailable(const AdResultCallback& onSuccess, AdType type) {
    // The status changes before the callback runs, so a caller that reads it from inside the
    // callback already sees ShowNotAvailable.
    if (type == AdType::Reward) SetStatusReward(AdEvent::ShowNotAvailable);
    else SetStatusInter(AdEvent::ShowNotAvailable);
    CallResult(onSuccess, AdEvent::ShowNotAvailable, type);
  }
};

}  // namespace tarmac::test
