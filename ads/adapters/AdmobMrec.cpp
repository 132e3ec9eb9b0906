/*
 * Loads a medium rectangle as an AdMob banner view and keeps it hidden or on screen. IELoadAd
 * picks a unit id, creates the view, attaches its handlers and waits on `status_`; OnLoaded,
 * OnLoadFailed or the time-out, whichever is first, takes the caller out of `pending_`. Answers
 * that carry an older number than `load_` are ignored. A failed load moves the id index on and a
 * paid impression sets it back to the first, which takes effect at the next load.
 */
#include "ads/adapters/AdmobMrec.hpp"

#include <exception>
#include <utility>

#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/adapters/AdmobHelper.hpp"
#include "ads/adapters/OnMainThread.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/Trim.hpp"
#include "sdk/AdmobService.hpp"

using engine::text::ToString;

namespace {

std::string Seconds(double seconds) { return ToString(seconds, "#0.00"); }

// The rectangle is a banner view of another size, so it uses the banner's test id.
const std::string& TestUnitId() {
  const bool ios = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
  return sdk::AdmobService::TestBannerUnitId(ios ? sdk::AdmobPlatform::IOS : sdk::AdmobPlatform::Android);
}

}  // namespace

void AdmobMrec::Log(const std::string& text) const { AdsManager::Log(TAG + text); }
void AdmobMrec::LogWarning(const std::string& text) const { AdsManager::LogWarning(TAG + text); }
void AdmobMrec::LogError(const std::string& text) const { AdsManager::LogError(TAG + text); }

// Repeated values are dropped here, so code that wants a status reported again must pass through a
// different one first.
void AdmobMrec::set_status(AdEvent value) {
  if (status_ == value) return;
  status_ = value;
  AdsManager::SetStatus(mediation, type, value, placementName, itemName, adUnitId);
}

// The view exists from the start of a load, so its presence alone does not mean it has content;
// OnLoaded sets the flag.
bool AdmobMrec::isCanShowAd() const { return isReady_ && ad != nullptr; }

void AdmobMrec::InitAd(const std::vector<std::string>& list) {
  // For a player without ads the list stays as it was, and no id is taken from it.
  if (AdsManager::IsNotShowAds()) return;
  mrecAdUnitIdList = list;
  if (adUnitId.empty() && !list.empty()) adUnitId = list.front();
}

engine::Routine AdmobMrec::IELoadAd(LoadResult result, std::string unitId, std::string placement, std::string item,
                                    float timeOutSeconds) {
  // Loads at the position and offset stored by the last load or show.
  co_await IELoadAd(std::move(result), adPosition, adPositionOffset, std::move(unitId), std::move(placement),
                    std::move(item), timeOutSeconds);
}

engine::Routine AdmobMrec::IELoadAd(LoadResult result, BannerPos position, AdPositionOffset offset, std::string unitId,
                                    std::string placement, std::string item, float timeOutSeconds) {
  // Every outcome reaches the caller at least one frame after the start. The parameters are taken
  // by value, so they survive this wait.
  co_await engine::NextFrame{};
  adPosition = position;
  adPositionOffset = offset;
  placementName = std::move(placement);
  itemName = std::move(item);
  // The second caller hears LoadRequest at once and not the final outcome, which stays with the
  // first caller in `pending_`. The running load does adopt the new position and names, because
  // OnLoaded reads them from the members.
  if (status_ == AdEvent::LoadRequest) {
    LogWarning("is loading --> return");
    if (result) result(ad, AdEvent::LoadRequest);
    co_return;
  }
  // A view that was loaded and then hidden has the status Close but is still ready, so it is
  // reused. The detour through LoadRequest makes set_status report LoadAvaiable even if that was
  // already the status.
  if (status_ == AdEvent::LoadAvaiable || isCanShowAd()) {
    set_status(AdEvent::LoadRequest);
    set_status(AdEvent::LoadAvaiable);
    LogWarning("is ready --> return");
    if (result) result(ad, AdEvent::LoadAvaiable);
    co_return;
  }
  // Also removes a view left over from a load that timed out.
  DestroyAd();
  if (!mrecAdUnitIdList.empty()) {
    const auto n = static_cast<std::int32_t>(mrecAdUnitIdList.size());
    // Wraps the index into the list: with 3 ids, 3 becomes 0 and -1 becomes 2. The failure handler
    // can therefore simply count up.
    adUnitIdIndex = ((adUnitIdIndex % n) + n) % n;
    adUnitId = mrecAdUnitIdList[static_cast<std::size_t>(adUnitIdIndex)];
  }
  const bool useTest = AdsManager::SettingsAds().useAdmobTestAdUnitId;
  // The last assignment wins: the list's id, then the test id, then an id passed by the caller.
  // Unlike the interstitial, the choice is stored in `adUnitId`, so reports carry the id really
  // requested.
  if (useTest) adUnitId = TestUnitId();
  if (!unitId.empty()) adUnitId = std::move(unitId);
  if (adUnitId.empty()) {
    LogError("load FAILED: UnitId NULL or Empty --> RETURN!!!");
    if (result) result(ad, AdEvent::LoadNotAvaiable);
    co_return;
  }
  isReady_ = false;
  Log("Load: " + adUnitId + " Settings.useAdmobTestAdUnitId: " + ToString(useTest));
  float elapsed = 0.0f;
  loadStart_ = engine::Time::timeAsDouble();
  loadTimeOut_ = timeOutSeconds;
  // The caller and the load number must be in place before the request, since the handlers below
  // depend on both.
  pending_ = std::move(result);
  const std::uint64_t load = ++load_;
  try {
    ad = sdk::AdmobService::Current().CreateBannerView(std::string(engine::text::Trim(adUnitId)),
                                                      sdk::AdmobAdSize::MediumRectangle, sdk::AdmobAdPosition::Center);
    AdmobHelper::SetAdCustomPosition(ad, adPosition, adPositionOffset);
    // Handlers are attached before LoadAd, so no event of this load can be missed.
    ad->OnBannerAdLoaded.Add(this, OnMainThread<>(this, [this, load] { OnLoaded(load); }), this);
    ad->OnBannerAdLoadFailed.Add(
        this,
        OnMainThread<sdk::AdmobLoadError>(this, [this, load](const sdk::AdmobLoadError& e) { OnLoadFailed(load, e.message); }),
        this);
    ad->OnAdPaid.Add(
        this,
        OnMainThread<sdk::AdmobAdValue>(this, [this](const sdk::AdmobAdValue& v) { OnPaid(v.valueMicros, v.currencyCode); }),
        this);
    // Set before the request; afterwards it could overwrite the status of an answer that came at
    // once, and the wait below would run on to a time-out.
    set_status(AdEvent::LoadRequest);
    ad->LoadAd({});
  } catch (const std::exception& e) {
    AdsManager::LogException(e);
    // Treated as a failed load: the view is dropped, the index moves on and the caller is told.
    OnLoadFailed(load, e.what());
    co_return;
  }
  while (status_ == AdEvent::LoadRequest && load == load_) {
    // Counts frame time that follows the time scale, unlike the interstitial's real-time wait.
    // With a time-out of 0 the first check already reports LoadTimeOut.
    if (elapsed < timeOutSeconds) {
      elapsed += engine::Time::deltaTime();
      co_await engine::NextFrame{};
      continue;
    }
    // The new status ends the loop. View and load number stay valid, so a late answer can still
    // make the rectangle ready, though this caller is not told again.
    set_status(AdEvent::LoadTimeOut);
    LogError("AdRequest : TIME OUT in " + Seconds(elapsed));
    if (LoadResult told = std::exchange(pending_, nullptr)) told(ad, AdEvent::LoadTimeOut);
  }
}

void AdmobMrec::OnLoaded(std::uint64_t load) {
  // Drops the answer of a replaced load, or one that arrives after the view was destroyed.
  if (load != load_ || !ad) return;
  isReady_ = true;
  set_status(AdEvent::LoadAvaiable);
  Log("AdRequest: " + Name(status_) + " in " + Seconds(engine::Time::timeAsDouble() - loadStart_) + "/" +
      Seconds(loadTimeOut_));
  if (LoadResult told = std::exchange(pending_, nullptr)) told(ad, AdEvent::LoadAvaiable);
  if (!ad) return;  // the result handler may have destroyed it
  AdmobHelper::SetAdCustomPosition(ad, adPosition, adPositionOffset);
  // Asked only now, so a request made or withdrawn during the load counts. ShowRequest comes first
  // so that the bus sees both steps.
  if (AdsManager::IsShowMrecRequest()) {
    set_status(AdEvent::ShowRequest);
    set_status(AdEvent::Show);
    ad->Show();
  } else {
    // A loaded AdMob banner view appears by itself, so without a request it has to be hidden. The
    // status stays LoadAvaiable.
    ad->Hide();
  }
}

void AdmobMrec::OnLoadFailed(std::uint64_t load, const std::string& message) {
  if (load != load_) return;
  set_status(AdEvent::LoadNotAvaiable);
  LogError("AdRequest loaded: " + (message.empty() ? std::string("Unknown Error") : message) + " " + adUnitId + " in " +
           Seconds(engine::Time::timeAsDouble() - loadStart_) + "/" + Seconds(loadTimeOut_));
  if (ad) {
    // An exception from Destroy must not keep the steps below from running, or the caller would
    // never be told.
    try {
      ad->Destroy();
    } catch (const std::exception& e) {
      AdsManager::LogException(e);
    }
    ad.reset();
  }
  isReady_ = false;
  // No retry starts here; the next IELoadAd uses the new index. With 3 ids, a failure at index 2
  // gives 3, which wraps to 0.
  ++adUnitIdIndex;
  if (LoadResult told = std::exchange(pending_, nullptr)) told(nullptr, AdEvent::LoadNotAvaiable);
}

// A paid impression, not the call to Show, is what counts as ShowSuccess.
void AdmobMrec::OnPaid(long long valueMicros, const std::string& currency) {
  set_status(AdEvent::ShowSuccess);
  AdsManager::LogImpressionData(AdMediation::ADMOB, placementName, adUnitId, AdmobPaidValue{valueMicros, currency});
  adUnitIdIndex = 0;
}

void AdmobMrec::ShowAd(BannerPos position, AdPositionOffset offset) {
  if (!ad) return;
  // Stored as well as used, so later loads and shows without a position of their own return to
  // this place.
  adPosition = position;
  adPositionOffset = offset;
  ShowAd();
}

void AdmobMrec::ShowAd() {
  if (!ad) return;
  AdmobHelper::SetAdCustomPosition(ad, adPosition, adPositionOffset);
  set_status(AdEvent::Show);
  ad->Show();
}

// The view is kept and stays ready, so ShowAd can bring it back without a new load.
void AdmobMrec::HideAd() {
  if (!ad) return;
  set_status(AdEvent::Close);
  ad->Hide();
}

void AdmobMrec::DestroyAd() {
  try {
    if (ad) {
      ad->Destroy();
      ad.reset();
    }
    // Goes to the bus directly, past the check for repeated values, so None is reported even when
    // there was no view to destroy.
    AdsManager::SetStatus(mediation, type, AdEvent::None, "default", "default", "");
  } catch (const std::exception& e) {
    // Whether or not Destroy throws, `ad` ends up null.
    ad.reset();
    AdsManager::LogException(e);
  }
}

void AdmobMrec::OnDestroy() {
  // Stopped first, so that a waiting load cannot resume and report a time-out for a destroyed
  // view.
  StopAllCoroutines();
  DestroyAd();
}
