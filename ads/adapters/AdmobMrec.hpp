#pragma once
// One AdMob medium rectangle (a 300 x 250 banner view): the AdMob adapter's rectangle, and the
// start-up's opening rectangle beside the birth-year screen, each a unit of its own. The unit rotates
// through its list of unit ids, loads with a time-out, places its view at a BannerPos anchor plus an
// offset (AdmobHelper::SetAdCustomPosition), shows the view as soon as it loads while the facade holds
// a rectangle request (AdsManager::IsShowMrecRequest) and hides it otherwise, and reports its statuses
// and paid impressions. It never retries by itself: a failed load moves the list on to the next id,
// a paid impression back to the first, and the caller decides whether to ask again.
//
// Main thread only; the view's events are taken to the main thread (OnMainThread).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTypes.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Routine.hpp"

namespace sdk {
class AdmobBannerView;
}

class AdmobMrec : public engine::MonoBehaviour {
 public:
  using View = std::shared_ptr<sdk::AdmobBannerView>;
  // The outcome of a load: the view (none after a failure) and LoadAvaiable, LoadRequest (a load is
  // already under way), LoadNotAvaiable or LoadTimeOut.
  using LoadResult = std::function<void(const View& view, AdEvent event)>;

  std::string TAG = "ADMOB MREC";
  BannerPos adPosition = BannerPos::TopCenter;
  AdPositionOffset adPositionOffset;
  AdType type = AdType::Mrec;
  AdMediation mediation = AdMediation::ADMOB;
  std::string adUnitId;
  std::int32_t adUnitIdIndex = 0;  // the next id of the list to use
  std::vector<std::string> mrecAdUnitIdList;
  std::int32_t reloadMax = 3;    // not consulted: the unit does not retry
  std::int32_t reloadCount = 0;  // not consulted
  std::string placementName = "default";
  std::string itemName = "default";
  View ad;

  // Setting a different status stores it and reports it to the status bus (AdsManager::SetStatus)
  // with this unit's network, format, placement, item and unit id; the same status reports nothing.
  AdEvent status() const { return status_; }
  void set_status(AdEvent value);
  // A view has loaded and not failed since, and is still held.
  bool isCanShowAd() const;
  void set_isCanShowAd(bool ready) { isReady_ = ready; }

  // Takes the list of unit ids (and the first as the unit id when it has none), unless the player
  // sees no ads.
  void InitAd(const std::vector<std::string>& list);

  // Loads a view and places it at `position` plus `offset`; a non-empty `unitId` is used in place of
  // the list's. `result` (may be empty) hears the outcome once; a load that outlasts `timeOutSeconds`
  // (game time) answers LoadTimeOut but goes on, and a view that loads late is still shown or hidden
  // as the facade's request says.
  engine::Routine IELoadAd(LoadResult result, BannerPos position, AdPositionOffset offset, std::string unitId,
                           std::string placement, std::string item, float timeOutSeconds);
  // The same at the stored position and offset.
  engine::Routine IELoadAd(LoadResult result, std::string unitId, std::string placement, std::string item,
                           float timeOutSeconds);

  // Places the view (stored as the new position and offset), reports Show and shows it; nothing
  // without a view.
  void ShowAd(BannerPos position, AdPositionOffset offset);
  void ShowAd();
  // Reports Close and hides the view; nothing without a view.
  void HideAd();
  // Destroys and forgets the view, then reports None to the bus with "default" names and no unit id;
  // the unit's own status stays as it was.
  void DestroyAd();

  void OnDestroy() override;

 private:
  void OnLoaded(std::uint64_t load);
  void OnLoadFailed(std::uint64_t load, const std::string& message);
  void OnPaid(long long valueMicros, const std::string& currency);
  void Log(const std::string& text) const;
  void LogWarning(const std::string& text) const;
  void LogError(const std::string& text) const;

  AdEvent status_ = AdEvent::None;
  bool isReady_ = false;
  LoadResult pending_;  // the running load's result, dropped once told
  std::uint64_t load_ = 0;
  float loadTimeOut_ = 0.0f;
  double loadStart_ = 0.0;
};
