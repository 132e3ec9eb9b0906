#pragma once
// The opening interstitial: a stand-alone AdMob interstitial with a load time-out, used only by the
// start-up, which loads it in tiers of unit ids and shows it once at its end. It keeps its own ad,
// status and callbacks apart from the AdMob adapter's interstitial, reports every status change to
// the status bus and every paid impression to revenue reporting. It reports itself as the format
// AppOpen, so the bus counts its success as a full-screen success without a thank-you notice.
//
// A load tells its caller exactly once: LoadAvaiable, LoadNotAvaiable, or LoadTimeOut once the
// time-out (real seconds, so a paused game cannot hold it) has run out; an answer after that only
// sets the status and holds the ad, which the next LoadAd then shows at once. A show tells its caller
// ShowSuccess when the ad opens and Close when it is dismissed, ShowFailed when the network cannot
// show it, or ShowNotAvailable without a showable ad.
//
// Main thread only; the ad's events are taken to the main thread.
#include <memory>
#include <string>

#include "ads/AdsTypes.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"

namespace sdk {
class AdmobAd;
}

class AdmobInterstitial : public engine::MonoBehaviour {
 public:
  // The time-out of the load that a show without an ad starts when asked to reload.
  static constexpr float kAutoReloadTimeOutSeconds = 8.6f;
  // The pause before a held ad is shown in place of a load.
  static constexpr float kHeldAdShowDelaySeconds = 0.25f;

  std::string TAG = "ADMOB INTER ";
  std::string placementName = "default";
  std::string itemName = "default";
  std::string adUnitId;
  bool onCloseDestroyAd = false;
  AdType type = AdType::AppOpen;
  AdMediation mediation = AdMediation::ADMOB;
  std::shared_ptr<sdk::AdmobAd> ad;

  AdEvent status() const { return status_; }
  // A different status is stored and reported to the status bus with this unit's names.
  void set_status(AdEvent value);
  // An ad is held and the network says it can be shown.
  bool isCanShowAd() const;

  engine::Routine LoadAd(AdResultCallback result, std::string unitId, std::string placement, std::string item,
                         float timeOutSeconds, bool closeDestroysAd);
  // Runs until the ad is closed or fails; `delayShowSeconds` is real time.
  engine::Routine ShowAd(AdResultCallback result, std::string placement, std::string item, float delayShowSeconds,
                         bool autoReload);
  void DestroyAd();

  void OnDestroy() override;

 private:
  void OnLoaded(std::uint64_t load, const std::shared_ptr<sdk::AdmobAd>& loaded, const std::string& error);
  void Log(const std::string& text) const;
  void LogError(const std::string& text) const;

  AdEvent status_ = AdEvent::None;
  // The running load's caller, dropped once told.
  AdResultCallback pending_;
  std::uint64_t load_ = 0;
  double requestedAt_ = 0.0;
  float timeOut_ = 0.0f;
};
