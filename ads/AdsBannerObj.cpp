/*
 * Sizes the banner placeholder from its parent and stores the resulting height in the ads
 * settings, doing the work only when the parent's size has changed.
 */
#include "ads/AdsBannerObj.hpp"

#include <cmath>
#include <cstdint>

#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/NumberFormat.hpp"

using engine::text::ToString;

void AdsBannerObj::Awake() {
  if (!aspectRatioFitter) aspectRatioFitter = GetComponent<engine::ui::AspectRatioFitter>();
  rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
}

void AdsBannerObj::SetActive(bool active) { gameObject()->SetActive(active); }

void AdsBannerObj::CheckRatio() {
  if (!parent && aspectRatioFitter) {
    if (engine::GameObject* up = gameObject()->parent()) parent = dynamic_cast<engine::ui::RectTransform*>(up->transform());
  }
  if (!parent || !rectTransform) return;
  const engine::Vector2 size = parent->sizeDelta();
  // The squared length is compared, so a change of less than 0.00001 units counts as none.
  if ((size - parentSizeDelta).sqrMagnitude() < 1e-10f) return;
  parentSizeDelta = size;
  const float side = size.x < size.y ? size.x : size.y;
  aspectRatio = side / defaultScreenWidth;
  // A parent of 1080 by 1920 gives a side of 1080 and a height of 1080 / 6.8 = 158.8, stored as
  // 158.
  rectTransform->set_sizeDelta({side, side / defaultAspectRatio});
  const auto height = static_cast<std::int32_t>(std::trunc(rectTransform->sizeDelta().y));
  if (!AdsSettings::Instance()) return;  // a game without ads settings has no banner to make room for
  AdsManager::SettingsAds().customSafeBannerArea = height;
  if (isDebug)
    engine::Debug::Log("customSafeBannerArea Changed: " + ToString(height) + " aspectRatio: " + ToString(aspectRatio, "#0.000"));
}
