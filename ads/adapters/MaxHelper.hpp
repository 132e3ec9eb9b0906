#pragma once
// The MAX adapter. The game carries no SDK for this network: the adapter keeps the shape of a full
// adapter so that the facade and the waterfalls treat the three networks alike, but it never has an
// ad ready, answers every show with ShowFailed (without moving the format's status, so the status
// bus hears nothing of it), requests nothing from any network and only checks that its unit ids are
// configured, logging an error for each missing one. Its medium rectangle reports a load request, a
// show request and ShowNotAvailable.
#include <string>

#include "ads/adapters/AdsBase.hpp"
#include "ads/adapters/IMrecAdapter.hpp"

class MaxHelper : public AdsBase<MaxHelper>, public IMrecAdapter {
 public:
  std::string SDK_KEY;  // not consulted
  std::string interId;
  std::string rewardId;
  std::string bannerId;
  std::string appOpenUnitId;
  std::string mrecUnitId;
  bool BannerIsInit = false;
  bool tryLoadBanner = false;  // not consulted
  std::string rectanglePlacementName = "default";
  bool MRecIsInit = false;
  bool rectangleIsReady = false;  // never set

  MaxHelper();

  // Takes this platform's unit ids from the ads settings.
  void Init(bool isDebug) override;

  bool RewardIsReady() override { return false; }
  bool InterIsReady() override { return false; }
  void ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                         const std::string& itemName) override;
  void ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                        const std::string& itemName) override;

  void RewardInit() override;
  void RewardLoad() override;
  void InterInit() override;
  void InterLoad() override;
  void RewardOnReady(const AdsNetworkObject&) override {}
  void InterOnReady(const AdsNetworkObject& obj) override;

  void BannerInit() override;
  void BannerLoad() override;
  void BannerShow() override {}
  void BannerHide() override {}
  void BannerDestroy() override;

  AdEvent StatusRectangle() const { return rectangleStatus_; }
  // Stores a different status and reports it (network MAX, format Mrec, the rectangle's placement
  // as placement and item, no unit id).
  void SetStatusRectangle(AdEvent value);
  void MrecShow();
  // The network places its rectangle itself: the position is not used.
  void MrecShow(BannerPos, AdPositionOffset, const std::string&, const std::string&) override { MrecShow(); }
  void MrecHide() override {}

 private:
  engine::Routine ShowFailedRoutine(AdResultCallback onSuccess, AdType type);
  void MRecInit();
  void MRecLoad();
  // Logs the error and answers true when `id` is empty.
  bool Missing(const std::string& id, const char* message) const;

  AdEvent rectangleStatus_ = AdEvent::None;
};
