#pragma once
// Banner space: the placeholder that measures the banner on this screen. Every frame, after the
// frame's updates, it spans the shorter side of its parent at the banner's aspect ratio and writes
// its height, in interface units, into the ads settings (customSafeBannerArea), which the banner
// space pass (AdsManager::UpdateBannerArea) turns into room for the banner. The pass hides it for a
// player who sees no ads.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/RectTransform.hpp"

class AdsBannerObj : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::AspectRatioFitter> aspectRatioFitter;  // its own when unset
  engine::Ref<engine::ui::RectTransform> rectTransform;          // its own
  engine::Ref<engine::ui::RectTransform> parent;  // the area watched; the parent's, taken on first use
  float defaultScreenWidth = 480.0f;
  float defaultAspectRatio = 6.8f;  // banner width over height
  float aspectRatio = 6.8f;         // the last scale worked out, for the log
  engine::Vector2 parentSizeDelta;  // the parent's size last seen
  bool isDebug = false;

  void SetActive(bool active);
  void CheckRatio();

  void Awake() override;
  void LateUpdate() override { CheckRatio(); }
};
