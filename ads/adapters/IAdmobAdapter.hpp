#pragma once
// What the facade asks of the AdMob adapter beyond every adapter's operations: its initialisation,
// which the facade waits for before it starts the next network, the rewarded interstitial, the
// medium rectangle and the app-open ad. Its
// show entries start the matching show routine on the adapter's own component.
#include <functional>
#include <string>

#include "ads/adapters/IAdsBase.hpp"
#include "ads/adapters/IMrecAdapter.hpp"
#include "engine/core/Routine.hpp"

class IAdmobAdapter : public virtual IAdsBase, public IMrecAdapter {
 public:
  // Initialises the SDK; ends once it has answered, after calling `onInitDone` with the outcome.
  virtual engine::Routine DOInit(std::function<void(bool success)> onInitDone) = 0;

  virtual bool IsInitRewardInter() const = 0;
  virtual void RewardInterInit() = 0;
  virtual bool RewardInterIsReady() = 0;
  // Shows the rewarded interstitial; the caller hears ShowSuccess with type Reward when it rewards.
  virtual void ShowRewardedInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                        const std::string& itemName) = 0;
  // Runs the app-open unit's show: a load waited for at most `timeOutSeconds`, then the show. Ends at
  // once without an app-open unit.
  virtual engine::Routine DOShowAppOpen(AdResultCallback result, std::string placementName, std::string itemName,
                                        float timeOutSeconds) = 0;
};
