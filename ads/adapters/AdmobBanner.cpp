// The AdMob adapter's banner, the custom placement of its banner views and the hand-off of the
// facade's medium rectangle to the rectangle unit.
#include <exception>
#include <stdexcept>
#include <utility>

#include "ads/AdUnitId.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/adapters/AdmobHelper.hpp"
#include "ads/adapters/AdmobMrec.hpp"
#include "ads/adapters/AdmobPlacement.hpp"
#include "ads/adapters/OnMainThread.hpp"
#include "engine/device/Application.hpp"
#include "engine/device/Screen.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/Trim.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "sdk/AdmobService.hpp"

using engine::text::ToString;

namespace {

sdk::AdmobService& Network() { return sdk::AdmobService::Current(); }

bool IPhone() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

// Brings any index into 0..count-1, negative ones too: with 3 ids, 3 becomes 0 and -1 becomes 2.
// The count must not be 0, as it is the divisor.
std::int32_t Wrap(std::int32_t index, std::size_t count) {
  const auto n = static_cast<std::int32_t>(count);
  return ((index % n) + n) % n;
}

}  // namespace

// Fills the shared device values that custom placement works with. SetAdCustomPosition asks again
// for a value that is still 0 or less, so it does not depend on this having run.
void AdmobHelper::Start() {
  AdmobDeviceValues& device = AdmobDeviceValues::Shared();
  device.DeviceScalePixel = Network().DeviceScale();
  device.DeviceSafeWidthPixel = Network().DeviceSafeWidthDp();
}

// The banner is placed again on each return to the foreground, from the screen values of that
// moment.
void AdmobHelper::OnApplicationPause(bool paused) {
  if (!paused) UpdateBannerPos();
}

// ---- the banner ----

void AdmobHelper::BannerInit() {
  if (AdsManager::IsNotShowAds() || !isInit) return;
  // The ids are taken afresh at each call, while the index keeps its place and is wrapped by
  // BannerLoad.
  adBannerAdUnitIdList = PlatformIds().bannerIds;
  BannerLoad();
}

void AdmobHelper::BannerLoad() {
  if (AdsManager::IsNotShowAds()) return BannerDestroy();
  // The view under way stays: destroyed, it would never answer and the banner would be gone.
  if (StatusBanner() == AdEvent::LoadRequest) return LogWarning("BannerAd is LOADING --> RETURN");
  // The old view goes before the new unit id is known, so a load that stops for want of an id
  // leaves no banner at all.
  BannerDestroy();
  if (!adBannerAdUnitIdList.empty()) {
    // Failures, clicks and paid impressions only add 1 to the index; it is brought back into the
    // list here. With an empty list bannerAdUnitId keeps the value it had.
    adBannerAdUnitIdIndex = Wrap(adBannerAdUnitIdIndex, adBannerAdUnitIdList.size());
    bannerAdUnitId = adBannerAdUnitIdList[static_cast<std::size_t>(adBannerAdUnitIdIndex)];
  }
  const AdsSettings& settings = AdsManager::SettingsAds();
  if (settings.useAdmobTestAdUnitId)
    bannerAdUnitId = sdk::AdmobService::TestBannerUnitId(IPhone() ? sdk::AdmobPlatform::IOS : sdk::AdmobPlatform::Android);
  if (bannerAdUnitId.empty()) return LogWarning("BannerAd UnitId NULL or EMPTY --> RETURN");
  try {
    const sdk::AdmobAdSize size = settings.fixBannerSmallSize ? sdk::AdmobAdSize::Banner : sdk::AdmobAdSize::AdaptiveFullWidth;
    const sdk::AdmobAdPosition position =
        settings.bannerPosition == BannerPos::TopCenter ? sdk::AdmobAdPosition::Top : sdk::AdmobAdPosition::Bottom;
    // Only the id sent to the network is trimmed; logs and revenue reports use bannerAdUnitId as
    // configured.
    bannerView = Network().CreateBannerView(std::string(engine::text::Trim(bannerAdUnitId)), size, position);
    // The handlers are in place before LoadAd, so the first answer cannot be missed.
    bannerView->OnBannerAdLoaded.Add(this, OnMainThread<>(this, [this] { OnBannerAdLoaded(); }), this);
    bannerView->OnBannerAdLoadFailed.Add(
        this, OnMainThread<sdk::AdmobLoadError>(this, [this](const sdk::AdmobLoadError& e) { OnBannerAdLoadFailed(e); }),
        this);
    bannerView->OnAdClicked.Add(this, OnMainThread<>(this, [this] { OnBannerClicked(); }), this);
    bannerView->OnAdPaid.Add(
        this, OnMainThread<sdk::AdmobAdValue>(this, [this](const sdk::AdmobAdValue& v) { OnBannerPaid(v); }), this);
    SetStatusBanner(AdEvent::LoadRequest);
    sdk::AdmobAdRequest request;
    if (useCollapsible) request.extras["collapsible"] = "bottom";
    bannerView->LoadAd(request);
  } catch (const std::exception& e) {
    LogError(std::string("BannerLoad: ") + e.what());
  }
}

void AdmobHelper::OnBannerAdLoaded() {
  SetStatusBanner(AdEvent::LoadAvaiable);
  // A loaded view appears by itself, so it is hidden here unless the game has asked for the banner
  // in the meantime.
  const bool requested = AdsManager::IsShowBannerRequest();
  if (requested) UpdateBannerPos();
  else BannerHide();
  Log("OnBannerAdLoaded: IsShowBannerRequest: " + ToString(requested) +
      " bannerPosition: " + Name(AdsManager::SettingsAds().bannerPosition));
}

void AdmobHelper::OnBannerAdLoadFailed(const sdk::AdmobLoadError& error) {
  LogError("OnBannerAdLoadFailed: " + error.message + " reload " + ToString(bannerReloadCount) + "/" +
           ToString(bannerReloadMax) + " index " + ToString(adBannerAdUnitIdIndex) + " " + bannerAdUnitId);
  SetStatusBanner(AdEvent::LoadNotAvaiable);
  // The index moves even when no retry is left, so a load started later by other code begins with
  // the next id.
  ++adBannerAdUnitIdIndex;
  // The banner's retries are for the whole run: the count is never set back.
  if (bannerReloadCount >= bannerReloadMax) return;
  ++bannerReloadCount;
  // A load that is already scheduled is dropped first, so one failure does not leave two loads
  // waiting. The delay grows by one step per retry: the second waits twice kRetryStepSeconds, the
  // third three times.
  CancelInvoke(kBannerLoadName);
  Invoke(kBannerLoadName, kRetryStepSeconds * static_cast<float>(bannerReloadCount), [this] { BannerLoad(); });
}

void AdmobHelper::OnBannerClicked() {
  // A click starts the count of paid impressions anew, since the next unit is about to replace
  // this one.
  adUseBannerSwitchCount = 0;
  ReloadNextBanner(kBannerClickReloadSeconds);
}

void AdmobHelper::OnBannerPaid(const sdk::AdmobAdValue& value) {
  SetStatusBanner(AdEvent::ShowSuccess);
  AdsManager::LogImpressionData(AdMediation::ADMOB, useCollapsible ? "banner_collapsible" : "banner_smart",
                                bannerAdUnitId, AdmobPaidValue{value.valueMicros, value.currencyCode});
  ++adUseBannerSwitchCount;
  const std::int32_t threshold = AdsManager::GameConfig().adUseBannerSwitch();
  const std::int32_t reloadSeconds = AdsManager::GameConfig().adUseBannerTimeReLoad();
  // With a threshold of 3 and 30 seconds, the third paid impression sets the count to 0 and
  // schedules the next unit in 30 seconds. A reload time of 0 or less turns this switching off,
  // and the count then just grows.
  if (adUseBannerSwitchCount >= threshold && reloadSeconds > 0) {
    adUseBannerSwitchCount = 0;
    ReloadNextBanner(static_cast<float>(reloadSeconds));
  }
  Log("BannerAd ReLoad: " + bannerAdUnitId + " " + ToString(adUseBannerSwitchCount) + "/" + ToString(threshold) +
      " in " + ToString(reloadSeconds));
}

// Moves on to the next unit id and replaces any scheduled load, so the latest call decides when
// the banner reloads.
void AdmobHelper::ReloadNextBanner(float seconds) {
  ++adBannerAdUnitIdIndex;
  CancelInvoke(kBannerLoadName);
  Invoke(kBannerLoadName, seconds, [this] { BannerLoad(); });
}

void AdmobHelper::BannerShow() {
  Log("BannerShow: " + bannerAdUnitId + " " + Name(AdsManager::SettingsAds().bannerPosition));
  // Without a view nothing is shown and the status stays as it is; OnBannerAdLoaded decides the
  // visibility of a view that loads later.
  if (!bannerView) return;
  SetStatusBanner(AdEvent::ShowRequest);
  bannerView->Show();
  UpdateBannerPos();
  SetStatusBanner(AdEvent::Show);
}

// Hiding keeps the view and its ad, so BannerShow can bring it back without a load.
void AdmobHelper::BannerHide() {
  Log("BannerHide");
  if (bannerView) bannerView->Hide();
}

void AdmobHelper::BannerDestroy() {
  if (!bannerView) return;
  try {
    bannerView->Destroy();
  } catch (const std::exception& e) {
    LogError(std::string("BannerDestroy: ") + e.what());
  }
  // The view is dropped even when Destroy throws, so the next load starts without one.
  bannerView.reset();
}

void AdmobHelper::UpdateBannerPos() {
  if (!bannerView) return;
  const AdsSettings& settings = AdsManager::SettingsAds();
  const bool top = settings.bannerPosition == BannerPos::TopCenter;
  // The small banner and any banner at the top use the network's own anchors. The full-width
  // banner at the bottom is placed by computed coordinates on an iPhone, where the safe area
  // enters the calculation, and by the bottom anchor elsewhere.
  if (settings.fixBannerSmallSize || top) {
    bannerView->SetPosition(top ? sdk::AdmobAdPosition::Top : sdk::AdmobAdPosition::Bottom);
  } else if (IPhone()) {
    SetAdCustomPosition(bannerView, BannerPos::BottomCenter, {});
  } else {
    bannerView->SetPosition(sdk::AdmobAdPosition::Bottom);
  }
}

void AdmobHelper::SetAdCustomPosition(std::shared_ptr<sdk::AdmobBannerView> view, BannerPos position,
                                      AdPositionOffset offset) {
  // The queued work owns a share of the view, so the view object outlives a BannerDestroy that
  // comes in between. Screen and view sizes are read when the work runs, not when it is queued,
  // and a null view throws there rather than in the caller.
  engine::MainThreadDispatcher::Enqueue([view = std::move(view), position, offset] {
    if (!view) throw std::invalid_argument("Ad NULL");
    AdmobDeviceValues& device = AdmobDeviceValues::Shared();
    if (device.DeviceScalePixel <= 0.0f) device.DeviceScalePixel = Network().DeviceScale();
    if (device.DeviceSafeWidthPixel <= 0.0f) device.DeviceSafeWidthPixel = Network().DeviceSafeWidthDp();
    const AdmobPlacementInput input{static_cast<float>(engine::Screen::width()),
                                    static_cast<float>(engine::Screen::height()), engine::Screen::safeArea(),
                                    view->GetWidthInPixels(), view->GetHeightInPixels()};
    const AdmobPlacementResult place = PlaceAdmobView(device, input, position, offset);
    AdsManager::Log("ADMOB SetAdCustomPosition " + Name(position) + " " + place.report + " -> " + ToString(place.x) +
                    "," + ToString(place.y));
    view->SetPosition(place.x, place.y);
  });
}

// ---- the medium rectangle ----

void AdmobHelper::MrecShow(BannerPos position, AdPositionOffset offset, const std::string& placementName,
                           const std::string& itemName) {
  if (!mRec || !isInit) return;
  // A ready rectangle is shown at once; the placement and item names go along only when a load is
  // needed first.
  if (mRec->isCanShowAd()) return mRec->ShowAd(position, offset);
  mRec->InitAd(PlatformIds().mrecIds);
  // The unit runs its own load, so the load ends with the unit.
  mRec->StartCoroutine(mRec->IELoadAd(nullptr, position, offset, "", placementName, itemName, kMrecTimeOutSeconds));
}

// The unit is only hidden, so its loaded ad is not given up here.
void AdmobHelper::MrecHide() {
  if (mRec) mRec->HideAd();
}
