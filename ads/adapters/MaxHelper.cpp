/*
 * Answers the adapter interface from the configured unit ids and its own fields. Init has to run
 * first, because the ids are empty until then and the methods that check them would log errors.
 * The two show entries store the placement and item and start a routine that gives the callback
 * its one answer. The rectangle keeps a separate status, changed and reported through
 * SetStatusRectangle.
 */
#include "ads/adapters/MaxHelper.hpp"

#include <exception>
#include <utility>

#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/Trim.hpp"

namespace {

constexpr const char* kRewardIdMissing = "Reward Id is NULL or EMPTY --> return";
constexpr const char* kInterIdMissing = "Inter Id is NULL or EMPTY --> return";
constexpr const char* kBannerIdMissing = "Banner Id is NULL or EMPTY --> return";

std::string Trimmed(const std::string& text) { return std::string(engine::text::Trim(text)); }

}  // namespace

MaxHelper::MaxHelper() { mediation_ = AdMediation::MAX; }

// Some callers use the answer to stop early; others, such as RewardInit and BannerDestroy, call it
// for the log line alone.
bool MaxHelper::Missing(const std::string& id, const char* message) const {
  if (!id.empty()) return false;
  AdsManager::LogError(TAG() + message);
  return true;
}

void MaxHelper::Init(bool) {
  try {
    const AdsSettings& settings = AdsManager::SettingsAds();
    const engine::RuntimePlatform platform = engine::Application::platform();
    // The macOS player shares the iOS ids; any other platform except the iPhone takes the Android
    // ones.
    const bool apple = platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer;
    const AdUnitIdBase& ids = apple ? settings.MAX_iOS : settings.MAX_Android;
    // Trimming comes before the checks, so an id made up of blanks becomes empty and is caught by
    // Missing.
    bannerId = Trimmed(ids.bannerUnitId);
    interId = Trimmed(ids.interUnitId);
    rewardId = Trimmed(ids.rewaredUnitId);
    appOpenUnitId = Trimmed(ids.appOpenUnitId);
    mrecUnitId = Trimmed(ids.mrecUnitId);
  } catch (const std::exception& e) {
    AdsManager::LogException(e);
  }
}

void MaxHelper::RewardInit() { Missing(rewardId, kRewardIdMissing); }
void MaxHelper::RewardLoad() { Missing(rewardId, kRewardIdMissing); }
void MaxHelper::InterInit() { Missing(interId, kInterIdMissing); }

// Nothing answers a MAX load, so the status stays LoadRequest.
void MaxHelper::InterLoad() {
  if (Missing(interId, kInterIdMissing)) return;
  SetStatusInter(AdEvent::LoadRequest);
  AdsManager::LogError(TAG() + "InterLoad");
}

void MaxHelper::InterOnReady(const AdsNetworkObject&) {
  SetStatusInter(AdEvent::LoadAvaiable);
  interReloadCount = 0;
}

void MaxHelper::ShowVideoRewarded(AdResultCallback onSuccess, const std::string& placementName,
                                  const std::string& itemName) {
  if (!isInitReward_) RewardInit();
  rewardPlacementName = placementName;
  rewardItemName = itemName;
  StartCoroutine(ShowFailedRoutine(std::move(onSuccess), AdType::Reward));
}

void MaxHelper::ShowInterstitial(AdResultCallback onSuccess, const std::string& placementName,
                                 const std::string& itemName) {
  if (!isInitInter_) InterInit();
  interPlacemenetName = placementName;
  interItemName = itemName;
  StartCoroutine(ShowFailedRoutine(std::move(onSuccess), AdType::Inter));
}

// The callback runs before the wait, so the caller's answer does not depend on the frame ending.
// The co_await is also what makes this function a coroutine.
engine::Routine MaxHelper::ShowFailedRoutine(AdResultCallback onSuccess, AdType type) {
  CallResult(onSuccess, AdEvent::ShowFailed, type);
  co_await engine::WaitForEndOfFrame{};
}

void MaxHelper::BannerInit() {
  if (Missing(bannerId, kBannerIdMissing)) return;
  const bool off = AdsManager::IsNotShowAds();
  AdsManager::Log(TAG() + "Init Banner Id" + bannerId + " IsNotShowAds: " + engine::text::ToString(off));
  // With ads off, BannerIsInit is left as it was and no load is logged.
  if (off) return;
  BannerIsInit = true;
  BannerLoad();
}

void MaxHelper::BannerLoad() {
  if (Missing(bannerId, kBannerIdMissing)) return;
  AdsManager::Log(TAG() + "LoadBanner: " + Name(AdsManager::SettingsAds().bannerPosition));
}

void MaxHelper::BannerDestroy() { Missing(bannerId, kBannerIdMissing); }

// A repeated value is dropped, so the bus hears changes only. The new value is stored before the
// report, so a listener that reads StatusRectangle sees it.
void MaxHelper::SetStatusRectangle(AdEvent value) {
  if (rectangleStatus_ == value) return;
  rectangleStatus_ = value;
  AdsManager::SetStatus(AdMediation::MAX, AdType::Mrec, value, rectanglePlacementName, rectanglePlacementName, "");
}

// With an id configured and no rectangle ready, a first call moves the status None, LoadRequest,
// ShowRequest, ShowNotAvailable. With an empty id MRecLoad returns early and the LoadRequest step
// is missing.
void MaxHelper::MrecShow() {
  MRecInit();
  MRecLoad();
  SetStatusRectangle(AdEvent::ShowRequest);
  SetStatusRectangle(rectangleIsReady ? AdEvent::Show : AdEvent::ShowNotAvailable);
}

void MaxHelper::MRecInit() {
  if (!MRecIsInit) {
    if (mrecUnitId.empty()) return AdsManager::LogError(TAG() + "MRec Id is NULL or EMPTY");
    MRecIsInit = true;
  }
  AdsManager::Log(TAG() + "MRec: " + mrecUnitId);
}

void MaxHelper::MRecLoad() {
  if (mrecUnitId.empty()) return AdsManager::Log(TAG() + "MRec: adUnitId NULL or EMPTY --> return");
  if (rectangleStatus_ == AdEvent::LoadRequest) return AdsManager::Log(TAG() + "MRec: is loading --> return");
  // No network call lies between the two statuses: rectangleIsReady alone decides whether
  // LoadAvaiable follows.
  SetStatusRectangle(AdEvent::LoadRequest);
  if (rectangleIsReady) SetStatusRectangle(AdEvent::LoadAvaiable);
}
