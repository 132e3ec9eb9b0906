// The facade's banner and medium rectangle, and the banner space of the interface.
#include <algorithm>
#include <vector>

#include "ads/AdsBannerArea.hpp"
#include "ads/AdsBannerObj.hpp"
#include "ads/AdsDataSource.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/adapters/IMrecAdapter.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/PerRuntime.hpp"
#include "ui/framework/UIAnimManager.hpp"

namespace {

constexpr float kBannerAreaStepSeconds = 0.125f;

struct BannerStatics {
  // HideMrec clears this flag alone; the position and offset of the latest ShowMrec stay readable,
  // so the rectangle can be put back where it stood.
  bool isShowMrecRequest = false;
  BannerPos lastMrecPos = BannerPos::None;
  AdPositionOffset lastOffsetPosition;
  // Plain pointers, not owned: a panel must leave the list before it is destroyed, or a later pass
  // would call into a dead object.
  std::vector<AdsBannerArea*> areas;
};

BannerStatics& statics() { return engine::PerRuntime<BannerStatics>::Get(); }

// No banner nor rectangle for a player who sees no ads, nor in a build under store review, which
// shows no ads the player did not ask for (and whose panels keep no room for a banner).
bool NoBannerAds() { return AdsManager::IsNotShowAds() || AdsDataSource::InReview(); }

// Needs a facade: the instance is used unchecked, so callers test instance() first. A network
// without a case here, NONE among them, gives null, and callers then skip the network call.
IAdsBase* BannerAdapter() {
  AdsManager* self = AdsManager::instance();
  switch (AdsManager::SettingsAds().useBanner) {
    case AdMediation::IRON: return self->iron.get();
    case AdMediation::MAX: return self->max.get();
    case AdMediation::ADMOB: return self->admob.get();
    default: return nullptr;
  }
}

// Needs a facade too. Any useMRec other than MAX, NONE included, ends at AdMob. With MAX, the cast
// gives null when the adapter is missing or does not implement IMrecAdapter, and no other network
// is tried.
IMrecAdapter* MrecAdapter() {
  AdsManager* self = AdsManager::instance();
  if (AdsManager::SettingsAds().useMRec == AdMediation::MAX) return dynamic_cast<IMrecAdapter*>(self->max.get());
  return self->admob.get();
}

// The interface root, remembered on the facade once found.
engine::ui::RectTransform* InterfaceRoot(AdsManager& facade) {
  // Each lookup runs only while the earlier ones found nothing. A failed cast leaves the reference
  // empty, so the next lookup still gets its turn, and the result may be null after all three.
  if (!facade.parentTransform) facade.parentTransform = UIAnimManager::RootRectTransform();
  if (!facade.parentTransform) {
    if (auto* manager = engine::FindObjectOfType<UIAnimManager>())
      facade.parentTransform = dynamic_cast<engine::ui::RectTransform*>(manager->transform());
  }
  if (!facade.parentTransform) {
    if (engine::GameObject* named = engine::GameObject::Find("UIManager"))
      facade.parentTransform = dynamic_cast<engine::ui::RectTransform*>(named->transform());
  }
  return facade.parentTransform.get();
}

}  // namespace

bool AdsManager::IsShowMrecRequest() { return statics().isShowMrecRequest; }
void AdsManager::SetIsShowMrecRequest(bool on) { statics().isShowMrecRequest = on; }
BannerPos AdsManager::lastMrecPos() { return statics().lastMrecPos; }
AdPositionOffset AdsManager::lastOffsetPosition() { return statics().lastOffsetPosition; }

const std::vector<AdsBannerArea*>& AdsManager::AdsBannerAreaList() { return statics().areas; }
void AdsManager::JoinBannerArea(AdsBannerArea* area) { statics().areas.push_back(area); }
void AdsManager::LeaveBannerArea(AdsBannerArea* area) { std::erase(statics().areas, area); }

void AdsManager::InitBanner() {
  if (!instance()) return CheckInstance();
  if (AdsDataSource::InReview()) return;
  SetIsShowBannerRequest(true);
  if (IAdsBase* adapter = BannerAdapter()) adapter->BannerInit();
}

void AdsManager::ShowBanner() {
  if (NoBannerAds()) return;
  if (!instance()) return CheckInstance();
  SetIsShowBannerRequest(true);
  if (IAdsBase* adapter = BannerAdapter()) adapter->BannerShow();
}

void AdsManager::HideBanner() {
  if (!instance()) return CheckInstance();
  // Whoever wants the banner back later must read IsShowBannerRequest before this call, as
  // IEShowAdOpen does.
  SetIsShowBannerRequest(false);
  if (IAdsBase* adapter = BannerAdapter()) adapter->BannerHide();
}

void AdsManager::DestroyBanner() {
  if (!instance()) return CheckInstance();
  if (IAdsBase* adapter = BannerAdapter()) adapter->BannerDestroy();
}

void AdsManager::ShowMrec(BannerPos position, AdPositionOffset offsetPosition) {
  if (NoBannerAds()) return;
  if (!instance()) return CheckInstance();
  BannerStatics& s = statics();
  // Stored before the adapter is looked up, so the request and its place are remembered even when
  // no network can show the rectangle.
  s.isShowMrecRequest = true;
  s.lastMrecPos = position;
  s.lastOffsetPosition = offsetPosition;
  if (IMrecAdapter* adapter = MrecAdapter()) adapter->MrecShow(position, offsetPosition, "default", "default");
}

void AdsManager::HideMrec() {
  if (!instance()) return CheckInstance();
  statics().isShowMrecRequest = false;
  if (IMrecAdapter* adapter = MrecAdapter()) adapter->MrecHide();
}

engine::Routine AdsManager::UpdateBannerArea() {
  if (!instance() || SettingsAds().useBanner == AdMediation::NONE) co_return;
  co_await engine::WaitForSeconds{kBannerAreaStepSeconds};
  const bool noAds = NoBannerAds();
  for (AdsBannerObj* placeholder : engine::FindObjectsOfType<AdsBannerObj>()) placeholder->SetActive(!noAds);

  // Read afresh, since the facade may have been destroyed during the wait.
  AdsManager* facade = instance();
  engine::ui::RectTransform* root = facade ? InterfaceRoot(*facade) : nullptr;
  if (root && !statics().areas.empty()) {
    const engine::Ref<engine::ui::RectTransform> held(root);
    float height = 0.0f;
    // The height is read before each wait and tested after it: a root already laid out costs one
    // step, one still at 0 is read again. The loop ends only on a non-zero height, which the
    // division below relies on.
    do {
      height = held->rect().height;
      co_await engine::WaitForSeconds{kBannerAreaStepSeconds};
      if (!held) co_return;  // the interface went with its scene
    } while (height == 0.0f);
    // A fraction of the root's height: a customSafeBannerArea of 192 on a root 1920 high gives
    // 0.1.
    const float newAnchor = static_cast<float>(SettingsAds().customSafeBannerArea) / height;
    // Asked again instead of reusing noAds, because the player's ad status may have changed during
    // the waits.
    const BannerPos position = NoBannerAds() ? BannerPos::None : SettingsAds().bannerPosition;
    // A panel's pass may create or destroy panels: walk a copy.
    const std::vector<AdsBannerArea*> areas = statics().areas;
    // The lookup in the live list skips panels that left during this walk; panels that joined
    // during it are not in the copy and wait for another pass.
    for (AdsBannerArea* area : areas) {
      if (std::find(statics().areas.begin(), statics().areas.end(), area) != statics().areas.end())
        area->SetArea(newAnchor, position);
    }
  }
  // Outside the block above, so the banner also goes when there is no interface root or no
  // registered panel.
  if (NoBannerAds()) DestroyBanner();
}
