#pragma once
// What the ads facade asks of a network adapter (IronSource, MAX, AdMob). Each adapter is a component
// on the facade's template; the facade holds one per network and game code never reaches one.
//
// Result callbacks: an adapter that takes a request calls the callback with Show when the ad goes on
// screen and then with one final status (ShowSuccess, ShowFailed, LoadNotAvaiable, or Close for a
// close without success), or, when it has no ad, with its not-available status alone; then it
// forgets the callback. The format passed is the format actually shown. Every change of a format's
// status is reported to the facade's status bus (AdsManager::SetStatus).
#include <any>
#include <string>

#include "ads/AdsTypes.hpp"

// The network's own error or reward object that an adapter's steps receive; the shared steps ignore
// it, an adapter may inspect it.
using AdsNetworkObject = std::any;

class IAdsBase {
 public:
  virtual ~IAdsBase() = default;

  virtual AdMediation mediation() const = 0;

  // Starts the network (IronSource, MAX) with its debug output on or off. The AdMob adapter is
  // started through IAdmobAdapter::DOInit instead.
  virtual void Init(bool isDebug) = 0;

  // Each format's status, and whether the adapter has prepared the format.
  virtual AdEvent StatusReward() const = 0;
  virtual AdEvent StatusInter() const = 0;
  virtual AdEvent StatusBanner() const = 0;
  virtual bool IsInitReward() const = 0;
  virtual bool IsInitInter() const = 0;

  // Prepares the format once and, where the network can load, loads; a later call only loads.
  virtual void RewardInit() = 0;
  virtual void InterInit() = 0;
  virtual bool RewardIsReady() = 0;
  virtual bool InterIsReady() = 0;

  // The show entries: store the placement and item, and show when an ad is ready.
  virtual void ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                                 const std::string& itemName) = 0;
  virtual void ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                const std::string& itemName) = 0;

  // The network has a loaded ad of the format (status LoadAvaiable).
  virtual void RewardOnReady(const AdsNetworkObject& obj) = 0;
  virtual void InterOnReady(const AdsNetworkObject& obj) = 0;

  // The banner on the adapter's network, driven by the facade's banner control.
  virtual void BannerInit() = 0;
  virtual void BannerLoad() = 0;
  virtual void BannerShow() = 0;
  virtual void BannerHide() = 0;
  virtual void BannerDestroy() = 0;
};
