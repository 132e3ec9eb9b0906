#pragma once
// The AdMob app-open unit: one app-open ad, loaded only when a show is asked for and no showable ad
// is held, waited for a bounded time, shown, and destroyed at its close, so every return to the game
// that wants an app-open ad loads a fresh one. A load that outlasts the wait tells the caller
// LoadTimeOut and goes on: the late ad is held and shown at once by the next request.
//
// The caller hears LoadTimeOut or LoadNotAvaiable for the load, then Show when the ad is about to go
// on screen and Close at its end, or ShowFailed / ShowNotAvailable. Every status change goes to the
// status bus, every paid impression to revenue reporting.
//
// Waits count real time, so a paused game (the time scale at 0 on a return to the foreground)
// cannot hold them; a show whose close never comes is given up after kShowGiveUpSeconds.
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

class AdmobAppOpen : public engine::MonoBehaviour {
 public:
  // The pause between telling the caller Show and putting the ad on screen.
  static constexpr float kShowDelaySeconds = 0.25f;
  static constexpr float kShowGiveUpSeconds = 120.0f;

  std::string TAG = "ADMOB APPOPEN ";
  AdType type = AdType::AppOpen;
  AdMediation mediation = AdMediation::ADMOB;
  std::string appOpenAdUnitId;
  std::string placementName = "app_open";
  std::string itemName = "default";
  std::shared_ptr<sdk::AdmobAd> OpenAd;

  AdEvent status() const { return status_; }
  // A different status is stored and reported to the status bus with this unit's names.
  void set_status(AdEvent value);
  // An ad is held and the network says it can be shown.
  bool isReady() const;

  // Loads when no showable ad is held, waits for the load at most `timeOutSeconds`, then tries to
  // show. Ends when the show is over, or without a show after a time-out.
  engine::Routine WaitUntilShow(AdResultCallback result, std::string placement, std::string item,
                                float timeOutSeconds);
  // Chooses the unit id: this platform's first app-open id, or AdMob's test id when asked.
  engine::Routine DOInitAd();
  void DOLoadAd();
  // Shows the held ad and ends once it is closed or failed.
  engine::Routine IEShowAd(AdResultCallback result, std::string placement, std::string item);

  void OnDestroy() override;

 private:
  void OnLoaded(const std::shared_ptr<sdk::AdmobAd>& loaded, const std::string& error);
  void OnClose();
  void OnShowFailed(const std::string& message);
  void OnSuccess();
  void OnAdPaid(long long valueMicros, const std::string& currency);
  void DestroyAd();
  // Tells the pending caller `event` and forgets it.
  void TellAndForget(AdEvent event);
  void Log(const std::string& text) const;
  void LogError(const std::string& text) const;

  AdEvent status_ = AdEvent::None;
  AdResultCallback onResult_;
};
