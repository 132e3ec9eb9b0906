/*
 * Records what a facade asks of a network and lets the test decide what the network says back. The
 * public flags feed the readiness and status getters directly, so a test changes them at any time
 * between requests. Show calls are written to the call list and park their callback, which stays
 * silent until Answer passes a result to it. Initialisation is a coroutine that spends a set
 * number of frames before it reports success or failure. Banner and rectangle calls go to a list
 * of their own, so checks on the order or the last entry of the main list are not disturbed by
 * them.
 */
#pragma once
// A scriptable network adapter for facade tests: readiness flags, a recorded call list, the last
// result callback it was handed (so a test plays the network's answers) and an initialisation that
// answers after a number of frames.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/adapters/IAdmobAdapter.hpp"
#include "engine/core/MonoBehaviour.hpp"

namespace tarmac::test {

class FakeAdsAdapter : public engine::MonoBehaviour, public IAdmobAdapter {
 public:
  // Has to be set by whoever creates the fake; until then it reports NONE.
  AdMediation network = AdMediation::NONE;
  bool interReady = false;
  bool rewardReady = false;
  bool rewardInterReady = false;
  // The answer DOInit gives at its end; false plays a network that fails to start.
  bool initSuccess = true;
  // These three flags are plain inputs. RewardInit, InterInit and RewardInterInit only record
  // themselves and do not set them.
  bool initReward = false;
  bool initInter = false;
  bool initRewardInter = false;
  // The only status a test can script; the rewarded and banner ones stay at None.
  AdEvent statusInter = AdEvent::None;
  int initFrames = 2;
  // Read by ShowVideoRewarded and ShowInterstitial. The call is recorded before the throw, so the
  // attempt can still be counted.
  bool throwOnShow = false;
  std::vector<std::string> calls;
  AdResultCallback pending;  // the callback of the last show entry

  // Answers the last request as the network would.
  void Answer(AdEvent event, AdType type) {
    // Works on a copy because the callback may lead to another show, which would replace the
    // pending one while it is still running. The pending callback is not cleared, so a test can
    // answer twice to play a network that repeats itself.
    AdResultCallback callback = pending;
    if (callback) callback(event, type);
  }

  AdMediation mediation() const override { return network; }
  void Init(bool isDebug) override { calls.push_back(std::string("Init:") + (isDebug ? "true" : "false")); }
  AdEvent StatusReward() const override { return AdEvent::None; }
  AdEvent StatusInter() const override { return statusInter; }
  AdEvent StatusBanner() const override { return AdEvent::None; }
  bool IsInitReward() const override { return initReward; }
  bool IsInitInter() const override { return initInter; }
  bool IsInitRewardInter() const override { return initRewardInter; }
  void RewardInit() override { calls.push_back("RewardInit"); }
  void InterInit() override { calls.push_back("InterInit"); }
  void RewardInterInit() override { calls.push_back("RewardInterInit"); }
  bool RewardIsReady() override { return rewardReady; }
  bool InterIsReady() override { return interReady; }
  bool RewardInterIsReady() override { return rewardInterReady; }
  void ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                         const std::string& itemName) override {
    calls.push_back("ShowVideoRewarded:" + placementName + "/" + itemName);
    if (throwOnShow) throw std::runtime_error("network failure");
    // Reached only without a throw: after a failing show, the callback of an earlier request is
    // still the pending one.
    pending = std::move(onSuccess);
  }
  void ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                        const std::string& itemName) override {
    calls.push_back("ShowInterstitial:" + placementName + "/" + itemName);
    if (throwOnShow) throw std::runtime_error("network failure");
    pending = std::move(onSuccess);
  }
  void ShowRewardedInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                const std::string& itemName) override {
    calls.push_back("ShowRewardedInterstitial:" + placementName + "/" + itemName);
    pending = std::move(onSuccess);
  }
  // Leaves two entries, "DOInit" at the start and "DOInit:done" after the wait, so a test can tell
  // a start under way from a finished one. With initFrames at 0 it does not suspend at all.
  engine::Routine DOInit(std::function<void(bool)> onInitDone) override {
    calls.push_back("DOInit");
    for (int i = 0; i < initFrames; ++i) co_await engine::NextFrame{};
    calls.push_back("DOInit:done");
    // An empty callback is allowed and skipped.
    if (onInitDone) onInitDone(initSuccess);
  }
  // The app-open show lasts `appOpenFrames` frames.
  int appOpenFrames = 0;
  // The strings are taken by value so that they outlive the suspensions of the coroutine. The
  // callback is ignored, and the time-out is recorded without its fraction: 4.5 becomes "4".
  engine::Routine DOShowAppOpen(AdResultCallback, std::string placement, std::string item, float timeOut) override {
    calls.push_back("DOShowAppOpen " + placement + " " + item + " " + std::to_string(static_cast<int>(timeOut)));
    for (int i = 0; i < appOpenFrames; ++i) co_await engine::NextFrame{};
  }
  void RewardOnReady(const AdsNetworkObject&) override {}
  void InterOnReady(const AdsNetworkObject&) override {}
  // The banner and rectangle calls, apart from `calls`.
  std::vector<std::string> bannerCalls;
  void BannerInit() override { bannerCalls.push_back("BannerInit"); }
  void BannerLoad() override { bannerCalls.push_back("BannerLoad"); }
  void BannerShow() override { bannerCalls.push_back("BannerShow"); }
  void BannerHide() override { bannerCalls.push_back("BannerHide"); }
  void BannerDestroy() override { bannerCalls.push_back("BannerDestroy"); }
  void MrecShow(BannerPos position, AdPositionOffset offset, const std::string& placementName,
                const std::string& itemName) override {
    // An entry reads position, offset and placement in turn, as in
    // "MrecShow:<position>:<x>,<y>:<placement>/<item>".
    bannerCalls.push_back("MrecShow:" + Name(position) + ":" + std::to_string(offset.x) + "," + std::to_string(offset.y) +
                          ":" + placementName + "/" + itemName);
  }
  void MrecHide() override { bannerCalls.push_back("MrecHide"); }
};

}  // namespace tarmac::test
