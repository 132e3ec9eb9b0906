#pragma once
// Banner space: a panel of the interface that keeps clear of the banner. Its anchors as designed are
// taken when it is created; the banner space pass (AdsManager::UpdateBannerArea) lifts its lower
// anchor above a bottom banner, or lowers its upper anchor below a top one, by the banner's height
// as a fraction of the interface root's height, and puts both back when no banner is shown. It joins
// the facade's registry when created, runs a pass when enabled and leaves when destroyed.
#include "ads/AdsTypes.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/ui/RectTransform.hpp"

class AdsBannerArea : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> rectTransform;  // its own when unset
  engine::Vector2 anchorMin;  // as designed
  engine::Vector2 anchorMax;  // as designed

  // `newAnchor` is the banner's height over the root's; BottomCenter moves the lower anchor up,
  // TopCenter the upper anchor down, anything else puts both back. Nothing with no banner network.
  void SetArea(float newAnchor, BannerPos bannerPos);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::ui::RectTransform* Rect();
};
