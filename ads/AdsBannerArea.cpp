/*
 * Shifts one anchor of a panel by the banner's share of the height. SetArea starts from the
 * anchors saved in Awake, not from the current ones, so repeated passes do not add up.
 */
#include "ads/AdsBannerArea.hpp"

#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

engine::ui::RectTransform* AdsBannerArea::Rect() {
  if (!rectTransform) rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
  return rectTransform.get();
}

void AdsBannerArea::Awake() {
  if (engine::ui::RectTransform* rect = Rect()) {
    anchorMin = rect->anchorMin();
    anchorMax = rect->anchorMax();
  }
  AdsManager::JoinBannerArea(this);
}

void AdsBannerArea::OnEnable() { StartCoroutine(AdsManager::UpdateBannerArea()); }

void AdsBannerArea::OnDestroy() { AdsManager::LeaveBannerArea(this); }

void AdsBannerArea::SetArea(float newAnchor, BannerPos bannerPos) {
  if (AdsManager::SettingsAds().useBanner == AdMediation::NONE) return;
  engine::ui::RectTransform* rect = Rect();
  if (!rect) return engine::Debug::LogError(gameObject()->name() + " AdsBannerArea rectTransform NULL");
  switch (bannerPos) {
    // A designed lower anchor of 0 and a newAnchor of 0.1 give 0.1 however often the pass runs;
    // the upper anchor is left alone.
    case BannerPos::BottomCenter: rect->set_anchorMin({anchorMin.x, anchorMin.y + newAnchor}); break;
    case BannerPos::TopCenter: rect->set_anchorMax({anchorMax.x, anchorMax.y - newAnchor}); break;
    default:
      rect->set_anchorMin(anchorMin);
      rect->set_anchorMax(anchorMax);
      break;
  }
}
