#pragma once
// The shared part of every network adapter (AdMob, IronSource, MAX): per format (rewarded,
// interstitial, banner) its status, the placement and item of the current request, the unit id,
// the pending result callback and the load retries, and the steps that must look the same on every
// network: the start of a show, a show success, a show failure, a load failure with timed retries
// and the close of a full-screen ad. An adapter derives from AdsBase<itself>, sets `mediation` when
// it is created, implements its network's loads, show entries, readiness and banner, and calls these
// steps from its network's events.
//
// What a caller's result callback receives (type Reward or Inter):
//   shown and completed             Show, ShowSuccess
//   shown, closed before success    Show, Close (kLateRewardSeconds after the close)
//   shown, success after the close  Show, ShowSuccess (when it comes within kLateRewardSeconds)
//   shown, the network fails it     Show, ShowFailed
//   a load fails while pending      LoadNotAvaiable
// After the final event the callback is forgotten; a new show of the format tells a callback still
// waiting for a late reward Close first. Every status change is reported once to the status bus;
// writing the status it holds reports nothing. A late success is reported to the bus as ShowSuccess
// (so the ad counts) without moving the format's status, which has gone on to its reload.
//
// The game is resumed at the start of a show (so the 0.5 s wait runs on the game clock), paused once
// the ad goes up unless it has failed or closed in the wait, and resumed by a show failure and by the
// close; a success leaves it paused. Failures and closes resume it only while the format's own show is
// under way: a background load failing must not let the game run under another ad or out of the
// player's pause.
//
// Load retries are named delayed invocations ("RewardLoad", "InterLoad") on game time, after 5, 10 and
// 15 s with the default maximum of 3; once spent, the format loads again only when something calls its
// load (a show, a close, a show failure, an initialisation). The start of a show sets the count back.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/adapters/IAdsBase.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"

class AdsBaseSteps : public engine::MonoBehaviour, public virtual IAdsBase {
 public:
  static constexpr float kShowWaitSeconds = 0.5f;
  static constexpr float kRetryStepSeconds = 5.0f;
  // Real seconds a close without success waits for the network's late reward.
  static constexpr float kLateRewardSeconds = 1.0f;

  AdResultCallback onRewardShowSuccess;
  std::string rewardPlacementName = "default";
  std::string rewardItemName = "default";
  std::string adRewardUnitId;
  std::int32_t rewardReloadMax = 3;
  std::int32_t rewardReloadCount = 0;

  AdResultCallback onInterShowSuccess;
  std::string interPlacemenetName = "default";
  std::string interItemName = "default";
  std::string adInterAdUnitId;
  std::int32_t interReloadMax = 3;
  std::int32_t interReloadCount = 0;

  std::string bannerPlacemenetName = "default";
  std::string bannerItemName = "default";
  std::string bannerAdUnitId;
  std::int32_t bannerReloadMax = 3;
  std::int32_t bannerReloadCount = 0;

  // The prefix of the adapter's log lines: the network's name and a blank ("IRON ").
  std::string TAG() const;

  AdMediation mediation() const override { return mediation_; }
  AdEvent StatusReward() const override { return rewardStatus_; }
  AdEvent StatusInter() const override { return interStatus_; }
  AdEvent StatusBanner() const override { return bannerStatus_; }
  bool IsInitReward() const override { return isInitReward_; }
  bool IsInitInter() const override { return isInitInter_; }
  // Store a different status and report it with the format's placement, item and unit id.
  void SetStatusReward(AdEvent value);
  void SetStatusInter(AdEvent value);
  void SetStatusBanner(AdEvent value);

  virtual void RewardLoad() = 0;
  virtual void InterLoad() = 0;
  // The shared steps; `obj` is the network's error or reward object, which they ignore.
  virtual void RewardOnLoadFailed(const AdsNetworkObject& obj);
  virtual void RewardOnShowFailed(const AdsNetworkObject& obj);
  virtual void RewardOnClose(const AdsNetworkObject& obj, std::function<void()> actionOnClose);
  virtual void RewardOnShowSuscess(const AdsNetworkObject& obj);
  virtual void InterOnLoadFailed(const AdsNetworkObject& obj);
  virtual void InterOnShowFailed(const AdsNetworkObject& obj);
  virtual void InterOnShowSuscess(const AdsNetworkObject& obj);
  virtual void InterOnClose(const AdsNetworkObject& obj, std::function<void()> actionOnClose);

  // The start of a show, for the adapter to run once it has an ad to show and before it shows it.
  engine::Routine RewardShow(AdResultCallback result);
  engine::Routine InterShow(AdResultCallback status);
  // The show started for the format (Reward or Inter) did not go on screen after all: the game runs
  // again. The adapter tells its caller itself.
  void AbandonShow(AdType type);

 protected:
  // Set by the adapter when it is created.
  AdMediation mediation_ = AdMediation::NONE;
  bool isInitReward_ = false;
  bool isInitInter_ = false;

 private:
  // One full-screen format's parts, so the rewarded and interstitial steps are written once.
  struct Format {
    AdType type;
    AdEvent AdsBaseSteps::*status;
    AdResultCallback AdsBaseSteps::*callback;
    AdResultCallback AdsBaseSteps::*closedCallback;  // waits for a late reward after the close
    std::uint64_t AdsBaseSteps::*closes;
    bool AdsBaseSteps::*onScreen;
    std::int32_t AdsBaseSteps::*reloadCount;
    std::int32_t AdsBaseSteps::*reloadMax;
    void (AdsBaseSteps::*setStatus)(AdEvent);
    void (AdsBaseSteps::*report)(AdEvent);  // to the bus, leaving the stored status alone
    void (AdsBaseSteps::*load)();
    const char* loadName;
  };
  static const Format kReward;
  static const Format kInter;

  void SetStatus(AdType type, AdEvent* stored, AdEvent value, const std::string& placement, const std::string& item,
                 const std::string& unitId);
  void ReportReward(AdEvent value);
  void ReportInter(AdEvent value);
  // Calls the pending callback once with `event` and forgets it; a callback may start a new request.
  void Tell(const Format& f, AdEvent event);
  void TellClosed(const Format& f, AdEvent event);
  // The format's own ad is on screen (or starting): from the start of its show to its close or
  // show failure, whatever loads do to the status meanwhile.
  bool ShowRunning(const Format& f) const;
  engine::Routine AwaitLateReward(const Format& f, std::uint64_t close);
  engine::Routine Show(const Format& f, AdResultCallback result);
  void OnShowSuccess(const Format& f);
  void OnShowFailed(const Format& f);
  void OnLoadFailed(const Format& f);
  void OnClose(const Format& f, const std::function<void()>& actionOnClose);

  AdEvent rewardStatus_ = AdEvent::None;
  AdEvent interStatus_ = AdEvent::None;
  AdEvent bannerStatus_ = AdEvent::None;
  AdResultCallback rewardClosedCallback_;
  AdResultCallback interClosedCallback_;
  std::uint64_t rewardCloses_ = 0;
  std::uint64_t interCloses_ = 0;
  bool rewardOnScreen_ = false;
  bool interOnScreen_ = false;
};

// The base an adapter derives from; `T` is the adapter itself and adds nothing to the shared steps.
template <class T>
class AdsBase : public AdsBaseSteps {};
